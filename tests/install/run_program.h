/*
 * Runs one program with QProcess and blocks until it ends or timeoutMs passes.
 */
#pragma once
// Starting an installed program from a folder of its own, as a user would.

#include <QProcess>
#include <QString>
#include <QStringList>

struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ProgramRun RunProgram(const QString &program, const QStringList &arguments,
                             const QString &workingFolder = QString(), int timeoutMs = 120000)
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // A program that reads its standard input gets end of file instead of waiting.
    process.closeWriteChannel();
    ProgramRun run;
    // False after a failed start, a timeout or a crash; exitCode then stays -1, while any output
    // is still collected.
    run.finished = process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (run.finished)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
