// run_program.h with CreateProcessW, for the tests run under Wine: the
// arguments, UTF-8, become one UTF-16 command line quoted as programs'
// start-up code splits it again.

#include "run_program.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <thread>

namespace velorith::test {

// `info` is all zeros until CreateProcessW succeeds and is zeroed again if it fails, so a non-null
// hProcess is the mark of a started program.
struct StartedProgram::Process {
    PROCESS_INFORMATION info{};
    int error = 0;
    HANDLE out = nullptr; // the read ends of its standard output and error, when read
    HANDLE err = nullptr;
};

namespace {

std::wstring Wide(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    // The first call only measures: "Анна", 8 bytes, gives 4 units. The length is passed
    // explicitly, so no terminating null is counted. Empty text is handled above because the
    // function rejects a length of 0.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// One argument as CommandLineToArgvW and the C runtime read it back.
void AppendQuoted(std::wstring &line, const std::wstring &argument)
{
    if (!line.empty())
        line += L' ';
    // Backslashes alone need no quoting: C:\dir\x goes in as it is. An empty argument must become
    // "", or it would vanish from the line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    // Backslashes are held back until the next character shows whether they stand before a quote.
    // For a\"b the count is 1 at the quote, so 1 * 2 + 1 = 3 are written before it.
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

void CloseHandleOf(HANDLE &handle)
{
    if (handle)
        CloseHandle(handle);
    handle = nullptr;
}

bool MakePipe(HANDLE &read, HANDLE &write)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inherit, 0))
        return false;
    // Both ends are created inheritable; the reading end is taken back so that only the writing
    // end passes to the child.
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    return true;
}

// Ends when the last write handle is closed and ReadFile fails. A null pipe, as for errors merged
// into the output, ends it at once.
void ReadAll(HANDLE pipe, std::string &into)
{
    char buffer[65536];
    DWORD got = 0;
    while (pipe && ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        into.append(buffer, got);
}

} // namespace

StartedProgram::StartedProgram(const std::filesystem::path &program, const std::vector<std::string> &arguments,
                               const RunOptions &options)
    : m_process(std::make_unique<Process>()), m_options(options)
{
    std::wstring commandLine;
    // The program's name goes first because CreateProcessW, given no application name, takes the
    // program from the start of the line. It may also write into that buffer, hence the non-const
    // data() below.
    AppendQuoted(commandLine, program.wstring());
    for (const std::string &argument : arguments)
        AppendQuoted(commandLine, Wide(argument));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    HANDLE outWrite = nullptr;
    HANDLE errWrite = nullptr;
    HANDLE input = nullptr;
    HANDLE outputFile = nullptr;
    bool inherit = false;
    if (options.readOutput || !options.outputFile.empty()) {
        SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
        input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes, OPEN_EXISTING, 0,
                            nullptr);
        if (options.readOutput) {
            MakePipe(m_process->out, outWrite);
            if (!options.mergeErrors)
                MakePipe(m_process->err, errWrite);
        }
        if (!options.outputFile.empty()) {
            outputFile = CreateFileW(options.outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &attributes,
                                     CREATE_ALWAYS, 0, nullptr);
        }
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        // The file comes before the pipe, and the test's own output is the last resort.
        startup.hStdOutput = outputFile ? outputFile : outWrite ? outWrite : GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = options.mergeErrors ? startup.hStdOutput
                                                : errWrite ? errWrite : GetStdHandle(STD_ERROR_HANDLE);
        inherit = true;
    }
    const std::wstring folder = options.workingFolder.wstring();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inherit, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &m_process->info)) {
        // Read before the handles are closed, as later calls may change the last error.
        m_process->error = static_cast<int>(GetLastError());
        m_process->info = {};
    }
    // The child has its own copies by now. If the test kept a write end open, ReadAll would never
    // see the end of the pipe.
    CloseHandleOf(outWrite);
    CloseHandleOf(errWrite);
    CloseHandleOf(input);
    CloseHandleOf(outputFile);
}

StartedProgram::~StartedProgram()
{
    if (Running()) {
        TerminateProcess(m_process->info.hProcess, 1);
        // TerminateProcess only asks for the end and returns, so the process is given up to 5
        // seconds to go.
        WaitForSingleObject(m_process->info.hProcess, 5000);
    }
    CloseHandleOf(m_process->info.hThread);
    CloseHandleOf(m_process->info.hProcess);
    CloseHandleOf(m_process->out);
    CloseHandleOf(m_process->err);
}

bool StartedProgram::Started() const
{
    return m_process->info.hProcess != nullptr;
}

int StartedProgram::StartError() const
{
    return m_process->error;
}

unsigned long StartedProgram::Id() const
{
    return m_process->info.dwProcessId;
}

bool StartedProgram::Running() const
{
    // A wait of 0 ms returns immediately; WAIT_TIMEOUT means the process has not ended.
    return Started() && WaitForSingleObject(m_process->info.hProcess, 0) == WAIT_TIMEOUT;
}

ProgramRun StartedProgram::Wait(std::chrono::milliseconds timeout)
{
    ProgramRun run;
    if (!Started())
        return run;
    // Each pipe read on a thread of its own till the program lets go of it,
    // so that neither blocks the program.
    std::thread errors([&] { ReadAll(m_process->err, run.err); });
    // Each thread appends to its own string in `run`, so no lock is needed, but `run` may not be
    // read or returned before both are joined.
    std::thread output([&] { ReadAll(m_process->out, run.out); });
    const bool ended = WaitForSingleObject(m_process->info.hProcess, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
    if (!ended) {
        TerminateProcess(m_process->info.hProcess, 1);
        WaitForSingleObject(m_process->info.hProcess, 5000);
    }
    // Once it has ended its pipes are at their end (unless a process it
    // started still holds them).
    output.join();
    errors.join();
    CloseHandleOf(m_process->out);
    CloseHandleOf(m_process->err);
    DWORD code = 0;
    // After a timeout finished is false and exitCode stays -1, so the 1 given to TerminateProcess
    // is not taken for the program's own code. Codes above the int range turn negative: 0xC0000005
    // becomes -1073741819.
    run.finished = ended && GetExitCodeProcess(m_process->info.hProcess, &code);
    if (run.finished)
        run.exitCode = static_cast<int>(code);
    return run;
}

ProgramRun StartedProgram::Wait()
{
    return Wait(m_options.timeout);
}

} // namespace velorith::test
