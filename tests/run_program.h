#pragma once
// Starting a program as a user would and reading what it says: the
// command-line program's tests, the install and package tests, and the
// Windows tests under Wine (which start the Win32 program and its
// installer) all run programs through this. Plain C++; one interface,
// two implementations: run_program_posix.cpp (fork and exec) and
// run_program_windows.cpp (CreateProcessW). Arguments are bytes as they
// are (UTF-8 on Windows, which gets them as UTF-16); standard input is
// empty.
//
//     const ProgramRun run = RunProgram(cli, {"--number", "Анна", "Иванова"});
//     EXPECT_EQ(run.out, "10\n");
//
// For the QtTest programs the same, with Qt's strings: run_program_qt.h.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velorith::test {

struct RunOptions {
    std::filesystem::path workingFolder; // empty: the test's own
    std::filesystem::path outputFile;    // standard output goes to this file, not read
    bool mergeErrors = false;            // standard error goes with standard output
    bool readOutput = true;              // false: both go where the test's own go
    std::chrono::milliseconds timeout{120000};
};

// How a program ended and what it wrote.
struct ProgramRun {
    bool finished = false; // started, and ended by itself in time (not by a signal)
    int exitCode = -1;     // when finished
    std::string out;
    std::string err;
};

// A program started and left running (a window program, an installer):
// whoever started it waits for it, or ends it. Ended, if still running,
// when destroyed.
class StartedProgram {
public:
    StartedProgram(const std::filesystem::path &program, const std::vector<std::string> &arguments,
                   const RunOptions &options = {});
    ~StartedProgram();
    StartedProgram(const StartedProgram &) = delete;
    StartedProgram &operator=(const StartedProgram &) = delete;

    // Whether it started; if not, why (the system's error code).
    bool Started() const;
    int StartError() const;
    unsigned long Id() const;
    bool Running() const;
    // Waits up to `timeout` for it to end, reading what it writes; a
    // program still running then is ended, and not `finished`.
    ProgramRun Wait(std::chrono::milliseconds timeout);
    ProgramRun Wait();

    struct Process;

private:
    std::unique_ptr<Process> m_process;
    RunOptions m_options;
};

// Starts `program`, waits for it (up to options.timeout) and gives how it
// ended and what it wrote.
inline ProgramRun RunProgram(const std::filesystem::path &program, const std::vector<std::string> &arguments,
                             const RunOptions &options = {})
{
    return StartedProgram(program, arguments, options).Wait();
}

} // namespace velorith::test
