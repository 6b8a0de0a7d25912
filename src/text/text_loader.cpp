#include "text_loader.h"

#include "html_reader.h"
#include "path_utf8.h"
#include "plain_text.h"
#include "rtf_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <stdlib.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace velorith {

namespace {

// The system's own words for an error, without a closing full stop: the
// error box adds one.
std::string WithoutFullStop(std::string text)
{
    while (!text.empty() && (text.back() == '.' || text.back() == '\n' || text.back() == '\r'
                             || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string ErrnoText(int error)
{
    return WithoutFullStop(std::generic_category().message(error));
}

[[noreturn]] void ThrowCannotOpen(const std::filesystem::path &path, std::string reason)
{
    throw LoadError::CannotOpen(path, std::move(reason));
}

// The few calls on a file descriptor the loader needs, on each system.
#ifdef _WIN32
using FileStatus = struct _stat64;

// Windows' own words for an error code, in the user's language, as UTF-8.
// Not std::system_category().message(), which gives them in the system's
// ANSI code page: Windows-1251 bytes on a Russian system.
std::string SystemErrorText(unsigned long error)
{
    wchar_t *words = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t *>(&words), 0, nullptr);
    std::string text;
    if (length > 0 && words) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, words, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        text.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, words, static_cast<int>(length), text.data(), size, nullptr, nullptr);
    }
    if (words)
        LocalFree(words);
    if (text.empty())
        text = "Error " + std::to_string(error);
    return WithoutFullStop(std::move(text));
}

// Windows' own words for why the last call failed ("The system cannot find
// the file specified"), as its programs say it; errno's where it has none.
std::string LastErrorText()
{
    const unsigned long error = _doserrno;
    if (error != 0)
        return SystemErrorText(error);
    return ErrnoText(errno);
}

int OpenDescriptor(const std::filesystem::path &path)
{
    // Others may read the file while we do, but not write it.
    int descriptor = -1;
    _doserrno = 0;
    const errno_t error =
        _wsopen_s(&descriptor, path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYWR, 0);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return descriptor;
}
int StatusOf(int descriptor, FileStatus &status)
{
    _doserrno = 0;
    return _fstat64(descriptor, &status);
}
bool IsDirectory(const FileStatus &status) { return (status.st_mode & _S_IFMT) == _S_IFDIR; }
bool IsRegularFile(const FileStatus &status) { return (status.st_mode & _S_IFMT) == _S_IFREG; }
long long ReadSome(int descriptor, char *into, std::size_t most)
{
    return _read(descriptor, into, static_cast<unsigned>(std::min<std::size_t>(most, 1u << 30)));
}
void CloseDescriptor(int descriptor) { _close(descriptor); }
bool Rewind(int descriptor) { return _lseeki64(descriptor, 0, SEEK_SET) == 0; }
#else
using FileStatus = struct stat;

std::string LastErrorText()
{
    return ErrnoText(errno);
}

int OpenDescriptor(const std::filesystem::path &path)
{
    // Non-blocking, so that opening a FIFO never waits for a writer; what
    // is opened is then looked at through the descriptor itself, so that
    // nothing can be put in its place between the look and the read.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}
int StatusOf(int descriptor, FileStatus &status) { return ::fstat(descriptor, &status); }
bool IsDirectory(const FileStatus &status) { return S_ISDIR(status.st_mode); }
bool IsRegularFile(const FileStatus &status) { return S_ISREG(status.st_mode); }
long long ReadSome(int descriptor, char *into, std::size_t most)
{
    for (;;) {
        const auto got = ::read(descriptor, into, most);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}
void CloseDescriptor(int descriptor) { ::close(descriptor); }
bool Rewind(int descriptor) { return ::lseek(descriptor, 0, SEEK_SET) == 0; }
#endif

class Descriptor {
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~Descriptor() { CloseDescriptor(m_descriptor); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// A text's file, opened as the loader opens every file it reads, with its
// size when it was looked at; closed with it.
class TextFile {
public:
    explicit TextFile(const std::filesystem::path &file);
    int Get() const { return m_descriptor.Get(); }
    std::uint64_t Size() const { return m_size; }

private:
    static int Open(const std::filesystem::path &absolute)
    {
        const int opened = OpenDescriptor(absolute);
        if (opened < 0)
            ThrowCannotOpen(absolute, LastErrorText());
        return opened;
    }

    std::filesystem::path m_absolute;
    Descriptor m_descriptor;
    std::uint64_t m_size = 0;
};

TextFile::TextFile(const std::filesystem::path &file)
    : m_absolute(std::filesystem::absolute(file))
    , m_descriptor(Open(m_absolute))
{
    FileStatus status{};
    if (StatusOf(m_descriptor.Get(), status) != 0)
        ThrowCannotOpen(m_absolute, LastErrorText());
    if (IsDirectory(status))
        ThrowCannotOpen(m_absolute, ErrnoText(EISDIR));
    // A FIFO, socket or device could keep the reader waiting, or never end.
    if (!IsRegularFile(status))
        throw LoadError::NotARegularFile(m_absolute);
    if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > kMaxTextFileBytes)
        throw LoadError::Unreadable();
    m_size = static_cast<std::uint64_t>(status.st_size);
}

// Bytes read from a file: `size` of them in a buffer of `room`. Not a
// string, which would fill its room with zeros before the file's bytes
// are read into it.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::size_t room = 0;
    std::uint64_t total = 0; // all bytes read from the file so far

    std::string_view View() const { return {data.get(), size}; }

    void Grow(std::size_t newRoom)
    {
        auto larger = std::unique_ptr<char[]>(new char[newRoom]);
        if (size > 0)
            std::memcpy(larger.get(), data.get(), size);
        data = std::move(larger);
        room = newRoom;
    }

    // Reads until the buffer is full or the file ends; gives whether it
    // ended. A number text is a page or two: a file that turns out larger
    // than the limit is not one, and reading on could exhaust memory.
    bool Fill(int descriptor)
    {
        while (size < room) {
            const long long read = ReadSome(descriptor, data.get() + size, room - size);
            if (read < 0) // a failing disk, say
                throw LoadError::Unreadable();
            if (read == 0)
                return true;
            size += static_cast<std::size_t>(read);
            total += static_cast<std::uint64_t>(read);
            if (total > kMaxTextFileBytes)
                throw LoadError::Unreadable();
        }
        return false;
    }

    // Reads the rest of the file. Its size when it was looked at is only a
    // first guess: another program may make it grow or shrink meanwhile.
    void FillToEnd(int descriptor, std::uint64_t sizeGuess)
    {
        const std::uint64_t wanted = std::min<std::uint64_t>(sizeGuess, kMaxTextFileBytes) + 1;
        if (room < wanted)
            Grow(static_cast<std::size_t>(wanted));
        while (!Fill(descriptor))
            Grow(std::min<std::size_t>(room * 2, kMaxTextFileBytes + 1));
    }

    // Keeps only the last `kept` bytes, at the front, with room to read
    // more after them; a token that does not fit gets twice the room.
    void KeepLast(std::size_t kept)
    {
        std::memmove(data.get(), data.get() + size - kept, kept);
        size = kept;
        if (kept > room / 2)
            Grow(room * 2);
    }
};

// An RTF text is read a piece at a time, as the file is read, so that a
// long one is never held whole beside its document.
constexpr std::size_t kPieceBytes = 64 * 1024;

constexpr TextLimits kLimits{kMaxTextLines, kMaxTextUtf8Bytes};

TextDocument PlainTextOrRefused(std::string_view bytes)
{
    TextDocument document;
    if (!ReadPlainText(bytes, document, kLimits))
        throw LoadError::Unreadable();
    return document;
}

} // namespace

LoadError::LoadError(Cause cause, std::filesystem::path path, std::string reason)
    : m_cause(cause)
    , m_path(std::move(path))
    , m_reason(std::move(reason))
{
    switch (m_cause) {
    case Cause::CannotOpen:
        m_what = "cannot open " + PathToUtf8(m_path) + ": " + m_reason;
        break;
    case Cause::NotARegularFile:
        m_what = "not a regular file: " + PathToUtf8(m_path);
        break;
    case Cause::Unreadable:
        m_what = "text damaged past reading or too large";
        break;
    }
}

LoadError LoadError::CannotOpen(std::filesystem::path path, std::string reason)
{
    return LoadError(Cause::CannotOpen, std::move(path), std::move(reason));
}

LoadError LoadError::NotARegularFile(std::filesystem::path path)
{
    return LoadError(Cause::NotARegularFile, std::move(path), {});
}

LoadError LoadError::Unreadable()
{
    return LoadError(Cause::Unreadable, {}, {});
}

TextDocument ReadTextBytes(std::string_view bytes)
{
    TextDocument document;
    const RtfStatus status = ReadRtf(bytes, document, kLimits);
    if (status.Ok())
        return document;
    if (status.error == RtfError::TooLarge)
        throw LoadError::Unreadable();
    return PlainTextOrRefused(bytes);
}

TextDocument LoadTextFile(const std::filesystem::path &file)
{
    const TextFile descriptor(file);
    const std::uint64_t fileSize = descriptor.Size();

    FileBytes bytes;
    bytes.Grow(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize + 1, kPieceBytes)));
    bool ended = bytes.Fill(descriptor.Get());
    if (!bytes.View().starts_with("{\\rtf")) {
        // Plain text is read whole.
        bytes.FillToEnd(descriptor.Get(), fileSize);
        return ReadTextBytes(bytes.View());
    }

    TextDocument document;
    document.ReserveText(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kLimits.utf8Bytes)));
    RtfPieceReader reader(document, kLimits);
    for (;;) {
        if (const std::optional<RtfStatus> read = reader.Read(bytes.View(), ended)) {
            if (read->Ok())
                return document;
            if (read->error == RtfError::TooLarge)
                throw LoadError::Unreadable();
            break;
        }
        bytes.KeepLast(reader.Unread());
        ended = bytes.Fill(descriptor.Get());
    }
    // Damage that makes the bytes no RTF: they are plain text, read whole,
    // from the start again.
    if (!Rewind(descriptor.Get()))
        throw LoadError::Unreadable();
    bytes = FileBytes{};
    bytes.FillToEnd(descriptor.Get(), fileSize);
    return PlainTextOrRefused(bytes.View());
}

TextDocument ReadHtmlBytes(std::string_view bytes)
{
    TextDocument document;
    if (bytes.size() > kMaxTextFileBytes || !ReadHtml(bytes, document, kLimits))
        throw LoadError::Unreadable();
    return document;
}

TextDocument LoadHtmlFile(const std::filesystem::path &file)
{
    const TextFile opened(file);
    FileBytes bytes;
    bytes.FillToEnd(opened.Get(), opened.Size());
    return ReadHtmlBytes(bytes.View());
}

} // namespace velorith
