/*
 * Converts Qt's strings to the path and byte strings the plain RunProgram takes, and its result
 * back to QByteArray. The overload taking a QStringList encodes each argument as UTF-8 and passes
 * it to the one taking byte arrays, which makes the blocking call.
 */
#pragma once
// run_program.h for the QtTest programs: Qt's strings in, QByteArray out.

#include "run_program.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace velorith::test {

struct QtProgramRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline std::filesystem::path FromQt(const QString &path)
{
    // Going through UTF-16 lets the path class do the conversion, so on Windows the name does not
    // pass through the ANSI code page.
    return std::filesystem::path(path.toStdU16String());
}

// Arguments as bytes, UTF-8 or not.
inline QtProgramRun RunProgram(const QString &program, const QList<QByteArray> &arguments,
                               const RunOptions &options = {})
{
    std::vector<std::string> bytes;
    for (const QByteArray &argument : arguments)
        bytes.push_back(argument.toStdString());
    // The path and std::string arguments select the plain overload, so this does not call itself.
    const ProgramRun run = RunProgram(FromQt(program), bytes, options);
    return {run.finished, run.exitCode, QByteArray::fromStdString(run.out), QByteArray::fromStdString(run.err)};
}

inline QtProgramRun RunProgram(const QString &program, const QStringList &arguments,
                               const QString &workingFolder = QString(), int timeoutMs = 120000)
{
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    RunOptions options;
    options.workingFolder = FromQt(workingFolder);
    options.timeout = std::chrono::milliseconds(timeoutMs);
    return RunProgram(program, bytes, options);
}

} // namespace velorith::test
