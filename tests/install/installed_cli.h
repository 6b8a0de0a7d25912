#pragma once
// velorith-cli as installed, started from a folder of a user's own: the
// install test and the package test run it the same way.

#include "run_program_qt.h"
#include "velorith_config.h"

#include <QTest>

using velorith::test::QtProgramRun;
using velorith::test::RunProgram;

// The rows: the arguments and the first line they must print.
inline void InstalledCliData()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("firstLine");
    QTest::newRow("--number Анна Иванова")
        << QStringList{QStringLiteral("--number"), QStringLiteral("Анна"), QStringLiteral("Иванова")}
        << QByteArray("10");
    QTest::newRow("Анна Иванова") << QStringList{QStringLiteral("Анна"), QStringLiteral("Иванова")}
                                  << QByteArray("10");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << QByteArray(VELORITH_TITLE);
}

// One row: `program` run in `folder` ends well and prints the row's first line.
inline void CheckInstalledCli(const QString &program, const QString &folder)
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, firstLine);
    const QtProgramRun run = RunProgram(program, arguments, folder);
    QVERIFY2(run.finished, run.err.constData());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(run.out.split('\n').value(0), firstLine);
}
