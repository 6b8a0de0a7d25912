// run_program.h with fork and exec: the arguments reach the program as the
// bytes they are, UTF-8 or not.

#include "run_program.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velorith::test {

// `pid` stays -1 when a pipe or fork fails, but is set when only the exec fails, so a positive
// `pid` alone does not mean the program started; `error` holds the errno of whichever step failed.
struct StartedProgram::Process {
    pid_t pid = -1;
    int error = 0;
    int out = -1; // the read ends of its standard output and error, when read
    int err = -1;
    // Set once waitpid has collected the child. From then on the system may give its pid to
    // another process, so Running() answers from this flag and no longer asks about the pid.
    bool ended = false;
    int status = 0;
};

namespace {

// Leaves -1 behind, so closing twice is harmless and poll passes over the descriptor.
void CloseFd(int &fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// A program named without a folder is looked for on the PATH, as a shell
// would.
std::filesystem::path Located(const std::filesystem::path &program)
{
    const std::string name = program.string();
    const char *path = std::getenv("PATH");
    if (name.empty() || name.find('/') != std::string::npos || !path)
        return program;
    const std::string folders = path;
    // An empty part means the current folder: "/bin::/usr/bin" gives "/bin", then "." (start and
    // end both 5), then "/usr/bin". With `<=` a colon at the very end counts as such a part too.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
        const std::string candidate = folder + '/' + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return program;
}

} // namespace

StartedProgram::StartedProgram(const std::filesystem::path &program, const std::vector<std::string> &arguments,
                               const RunOptions &options)
    : m_process(std::make_unique<Process>()), m_options(options)
{
    // Everything the child needs is made before fork: after it, in a
    // program with threads, only async-signal-safe calls are allowed.
    const std::string file = Located(program).string();
    const std::string folder = options.workingFolder.string();
    const std::string outputFile = options.outputFile.string();
    // Holds pointers into `file` and `arguments`, which must stay unchanged until the exec. The
    // closing null tells execv where the list ends.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(file.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    if (options.readOutput) {
        // Close-on-exec keeps these descriptors out of other programs started meanwhile; a stray
        // copy of a write end would hold back the end of the output.
        if (pipe2(outPipe, O_CLOEXEC) != 0 || (!options.mergeErrors && pipe2(errPipe, O_CLOEXEC) != 0)) {
            m_process->error = errno;
            CloseFd(outPipe[0]);
            CloseFd(outPipe[1]);
            return;
        }
    }
    // The child tells why it could not start through this pipe, closed on exec.
    int report[2];
    // A successful exec closes the write end, so the parent reads 0 bytes; a failed step sends one
    // whole int, its errno.
    if (pipe2(report, O_CLOEXEC) != 0) {
        m_process->error = errno;
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // errno is saved before write can change it. _exit skips the exit handlers and stdio
        // buffers copied from the test, which would otherwise run or be flushed twice.
        const auto fail = [&] {
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(127);
        };
        const int input = open("/dev/null", O_RDONLY);
        if (input < 0 || dup2(input, 0) < 0)
            fail();
        // The copies dup2 makes do not carry close-on-exec, so 1 and 2 survive the exec while the
        // pipe's own descriptors go.
        if (options.readOutput) {
            if (dup2(outPipe[1], 1) < 0 || dup2(options.mergeErrors ? outPipe[1] : errPipe[1], 2) < 0)
                fail();
        }
        if (!outputFile.empty()) {
            const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (output < 0 || dup2(output, 1) < 0)
                fail();
        }
        // Done after the output file is opened: a relative outputFile counts from the test's
        // folder, a relative program path with a slash from the working folder.
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            fail();
        execv(file.c_str(), argv.data());
        fail();
    }
    // The parent's write ends must go before it reads, or the read below would wait for ever on a
    // pipe the parent itself holds open.
    close(report[1]);
    CloseFd(outPipe[1]);
    CloseFd(errPipe[1]);
    if (pid < 0) {
        m_process->error = errno;
        close(report[0]);
        CloseFd(outPipe[0]);
        CloseFd(errPipe[0]);
        return;
    }
    int error = 0;
    ssize_t got;
    // Blocks until the child has either become the program or reported, so the constructor returns
    // with the outcome known.
    do
        got = read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    m_process->pid = pid;
    m_process->out = outPipe[0];
    m_process->err = errPipe[0];
    // The child is exiting with 127 after its report; it is collected here so that no zombie stays
    // and Running() gives false at once.
    if (got == sizeof error) {
        m_process->error = error;
        waitpid(pid, &m_process->status, 0);
        m_process->ended = true;
    }
}

StartedProgram::~StartedProgram()
{
    if (Running()) {
        kill(m_process->pid, SIGKILL);
        waitpid(m_process->pid, &m_process->status, 0);
    }
    CloseFd(m_process->out);
    CloseFd(m_process->err);
}

bool StartedProgram::Started() const
{
    return m_process->pid > 0 && m_process->error == 0;
}

int StartedProgram::StartError() const
{
    return m_process->error;
}

unsigned long StartedProgram::Id() const
{
    return m_process->pid > 0 ? static_cast<unsigned long>(m_process->pid) : 0;
}

// Asks without blocking: waitpid gives 0 while the child runs and its pid once it has ended. That
// call also collects the child and stores the status Wait() decodes later.
bool StartedProgram::Running() const
{
    if (m_process->pid <= 0 || m_process->ended)
        return false;
    if (waitpid(m_process->pid, &m_process->status, WNOHANG) == m_process->pid)
        m_process->ended = true;
    return !m_process->ended;
}

ProgramRun StartedProgram::Wait(std::chrono::milliseconds timeout)
{
    ProgramRun run;
    if (m_process->pid <= 0)
        return run;
    const auto end = std::chrono::steady_clock::now() + timeout;
    // Both pipes are read as they fill, so that neither blocks the program,
    // until it ends; then what is left in them. A process it started may
    // hold them open longer: that is not waited for.
    bool late = false;
    for (bool ended = false;;) {
        // Checked before poll, not after: when the program is known to have ended and poll then
        // finds nothing, all it wrote has been read.
        ended = ended || !Running();
        if (m_process->out < 0 && m_process->err < 0 && ended)
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (!ended && left.count() <= 0) {
            late = true;
            break;
        }
        pollfd fds[2] = {{m_process->out, POLLIN, 0}, {m_process->err, POLLIN, 0}};
        // Waits in slices of at most 20 ms, so the end is noticed even if the pipes stay silent:
        // 5000 ms left gives 20, 7 left gives 7, and an ended program 0. With both pipes closed,
        // poll serves as a short sleep.
        const int wait = ended ? 0 : static_cast<int>(std::min<long long>(left.count(), 20));
        const int ready = poll(fds, 2, wait);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready == 0 && ended)
            break;
        for (int i = 0; i < 2; ++i) {
            // A hang-up can come with bytes still in the pipe, so it leads to a read as well; only
            // a read of 0 or a real error closes the end.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[65536];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0)
                (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                CloseFd(i == 0 ? m_process->out : m_process->err);
        }
    }
    // A program that ended just after the deadline check is not killed and gets its normal result
    // below. One that is killed returns with the output read so far.
    if (late && Running()) {
        kill(m_process->pid, SIGKILL);
        waitpid(m_process->pid, &m_process->status, 0);
        m_process->ended = true;
        return run;
    }
    // An exit with 3 gives finished and 3; death by a signal leaves finished false and exitCode
    // -1.
    run.finished = Started() && WIFEXITED(m_process->status);
    if (run.finished)
        run.exitCode = WEXITSTATUS(m_process->status);
    return run;
}

ProgramRun StartedProgram::Wait()
{
    return Wait(m_options.timeout);
}

} // namespace velorith::test
