#pragma once
// Number texts that cannot be loaded, and what loading each must say at
// once: the loader's, velorith-cli's and the window's tests go through the
// same rows. Plain C++, no test framework: unopenable_texts_gtest.h and
// unopenable_texts_qt.h put the rows into each framework's tables.
//
// Each system has the rows of what it can put where a file should be: on
// POSIX systems a FIFO, a socket, a link to a device and a file its owner
// may not read; on Windows a file another program holds open for writing,
// which the loader's share mode refuses, in Windows' own words.

#include "system_words.h"
#include "test_files.h"
#include "test_rows.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace velorith::test {

enum class Unopenable {
    Missing,
    Directory,
    TooLarge,
#ifdef _WIN32
    HeldForWriting,
#else
    Fifo,
    Socket,
    LinkToDevice,
    Unreadable,
#endif
};

struct UnopenableRow : NamedRow {
    Unopenable kind;
};

inline const UnopenableRow kUnopenableRows[] = {
    {{"missing file"}, Unopenable::Missing},
    {{"directory"}, Unopenable::Directory},
#ifdef _WIN32
    {{"file another program writes"}, Unopenable::HeldForWriting},
#else
    {{"FIFO"}, Unopenable::Fifo},
    {{"socket"}, Unopenable::Socket},
    {{"symlink to a device"}, Unopenable::LinkToDevice},
    {{"unreadable file"}, Unopenable::Unreadable},
#endif
    {{"file over the size limit"}, Unopenable::TooLarge},
};

// Why the row cannot be tested here (the test is skipped); empty when it can.
inline std::string CannotTest([[maybe_unused]] Unopenable kind)
{
#ifndef _WIN32
    // Root reads a file whatever its permissions say.
    if (kind == Unopenable::Unreadable && geteuid() == 0)
        return "root reads every file";
#endif
    return {};
}

// Puts the kind of thing at `path` (an absolute path whose folder exists and
// where nothing is yet), and gives the message loading it must raise, without
// the full stop the error box adds. Empty when it could not be made.
inline std::string MakeUnopenable(Unopenable kind, const std::filesystem::path &path)
{
    const std::string cannotOpen = "Cannot open file \"" + Utf8(path) + "\". ";
    std::error_code error;
    switch (kind) {
    case Unopenable::Missing:
        return cannotOpen + kMissingFileWords;
    case Unopenable::Directory:
        if (!std::filesystem::create_directory(path, error))
            return {};
#ifdef _WIN32
        return cannotOpen + kAccessDeniedWords;
#else
        return cannotOpen + kIsADirectoryWords;
#endif
    case Unopenable::TooLarge: {
        // Sparse: nothing is written but its length.
        std::ofstream(path) << "a";
        std::filesystem::resize_file(path, std::size_t{64} * 1024 * 1024 + 1, error);
        if (error)
            return {};
        return "Failed to Load Stream";
    }
#ifdef _WIN32
    case Unopenable::HeldForWriting:
        // HeldOpen holds it while the text is loaded.
        if (!WriteBytes(path, "text"))
            return {};
        return cannotOpen + kSharingViolationWords;
#else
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
        return cannotOpen + kNoSuchDeviceWords;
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
        return cannotOpen + kPermissionDeniedWords;
    }
#endif
    }
    return {};
}

#ifdef _WIN32
// A file held open for writing, as another program writing it would, with
// reading and writing shared, for as long as this lives. The loader opens a
// text denying others the right to write: here it cannot.
class HeldOpen {
public:
    explicit HeldOpen(const std::filesystem::path &file)
        : m_handle(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (Held())
            CloseHandle(m_handle);
    }
    HeldOpen(const HeldOpen &) = delete;
    HeldOpen &operator=(const HeldOpen &) = delete;

    bool Held() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};
#else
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
#endif

} // namespace velorith::test
