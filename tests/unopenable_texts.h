#pragma once
// Number texts that cannot be loaded, and what loading each must say at
// once: the loader's, velorith-cli's and the window's tests go through the
// same rows. POSIX only, like the tests that use it.

#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velorith::test {

enum class Unopenable {
    Missing,
    Directory,
    Fifo,
    Socket,
    LinkToDevice,
    Unreadable,
    TooLarge,
};

struct UnopenableRow {
    const char *name;
    Unopenable kind;
};

inline constexpr UnopenableRow kUnopenableRows[] = {
    {"missing file", Unopenable::Missing},
    {"directory", Unopenable::Directory},
    {"FIFO", Unopenable::Fifo},
    {"socket", Unopenable::Socket},
    {"symlink to a device", Unopenable::LinkToDevice},
    {"unreadable file", Unopenable::Unreadable},
    {"file over the size limit", Unopenable::TooLarge},
};

inline void AddUnopenableRows()
{
    QTest::addColumn<int>("kind");
    for (const UnopenableRow &row : kUnopenableRows)
        QTest::newRow(row.name) << static_cast<int>(row.kind);
}

// Root reads a file whatever its permissions say.
inline bool CanTestUnreadable()
{
    return geteuid() != 0;
}

// In a test function over AddUnopenableRows: declares `what`, the row's
// kind, and skips the row where it cannot be tested.
#define VELORITH_FETCH_UNOPENABLE(what)                                                                  \
    QFETCH(int, kind);                                                                                   \
    const auto what = static_cast<velorith::test::Unopenable>(kind);                                     \
    if (what == velorith::test::Unopenable::Unreadable && !velorith::test::CanTestUnreadable())          \
    QSKIP("root reads every file")

// Puts the kind of thing at `path` (an absolute path whose folder exists and
// where nothing is yet), and gives the message loading it must raise, without
// the full stop the error box adds. Empty when it could not be made.
inline std::string MakeUnopenable(Unopenable kind, const std::filesystem::path &path)
{
    const std::string cannotOpen = "Cannot open file \"" + path.string() + "\". ";
    std::error_code error;
    switch (kind) {
    case Unopenable::Missing:
        return cannotOpen + std::strerror(ENOENT);
    case Unopenable::Directory:
        if (!std::filesystem::create_directory(path, error))
            return {};
        return cannotOpen + std::strerror(EISDIR);
    case Unopenable::Fifo:
        if (::mkfifo(path.c_str(), 0644) != 0)
            return {};
        return cannotOpen + "Not a regular file";
    case Unopenable::Socket: {
        // Opening a socket fails in open() itself, with the system's words.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = path.string();
        if (name.size() >= sizeof address.sun_path)
            return {};
        std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket < 0)
            return {};
        const bool bound = ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::close(socket);
        if (!bound)
            return {};
        return cannotOpen + std::strerror(ENXIO);
    }
    case Unopenable::LinkToDevice:
        // Reading it would never end: /dev/zero has no end.
        std::filesystem::create_symlink("/dev/zero", path, error);
        if (error)
            return {};
        return cannotOpen + "Not a regular file";
    case Unopenable::Unreadable: {
        std::ofstream(path) << "text";
        std::filesystem::permissions(path, std::filesystem::perms::owner_write, error);
        if (error)
            return {};
        return cannotOpen + std::strerror(EACCES);
    }
    case Unopenable::TooLarge: {
        // Sparse: nothing is written but its length.
        std::ofstream(path) << "a";
        std::filesystem::resize_file(path, std::size_t{64} * 1024 * 1024 + 1, error);
        if (error)
            return {};
        return "Failed to Load Stream";
    }
    }
    return {};
}

// Opens the writing end of a FIFO when a while has passed, unless it is
// destroyed first. A reader stuck in open() on the FIFO then gets going
// again and reads an empty text, so a test of a reader that should never
// wait fails instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(std::filesystem::path fifo, std::chrono::seconds after = std::chrono::seconds(20))
        : m_thread([this, fifo = std::move(fifo), after] {
            std::unique_lock lock(m_mutex);
            if (m_stop.wait_for(lock, after, [this] { return m_stopping; }))
                return;
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                m_fired = true;
                ::close(writer);
            }
        })
    {
    }
    ~FifoWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_stop.notify_all();
        m_thread.join();
    }
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    // Whether something was waiting on the FIFO and had to be let go.
    bool Fired() const { return m_fired; }

private:
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread;
};

} // namespace velorith::test
