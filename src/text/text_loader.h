#pragma once
// Loading a number text: read as RTF when it starts with "{\rtf", else as
// plain text; when the RTF reader gives up on damage, the same bytes are
// read as plain text. What comes back is the whole document; a text that
// cannot be loaded gives nothing but the error.
//
// An RTF file is read once, a piece at a time, each piece read by the RTF
// reader as it comes, so that a long text never sits whole in memory beside
// its document; only RTF damaged past reading is read again, whole, as
// plain text. Anything else is read whole once.

#include "text_document.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <exception>
#include <string>
#include <string_view>

namespace velorith {

// A text that could not be loaded: why, and for a file that could not be
// opened, its absolute path and the system's own words for the reason
// (without a closing full stop). The words the user is told are the
// program's (model/messages.h); what() is for developers.
class LoadError : public std::exception {
public:
    enum class Cause : std::uint8_t {
        CannotOpen,      // missing, a directory, no permission …: Reason() says
        NotARegularFile, // a FIFO, socket or device, which is never read
        Unreadable,      // damaged past reading, or beyond the limits below
    };

    static LoadError CannotOpen(std::filesystem::path path, std::string reason);
    static LoadError NotARegularFile(std::filesystem::path path);
    static LoadError Unreadable();

    Cause Kind() const { return m_cause; }
    const std::filesystem::path &Path() const { return m_path; }
    const std::string &Reason() const { return m_reason; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    LoadError(Cause cause, std::filesystem::path path, std::string reason);

    Cause m_cause;
    std::filesystem::path m_path;
    std::string m_reason;
    std::string m_what;
};

// Opens the file without ever waiting (a FIFO with no writer would hold the
// program forever) and reads it only when it is a regular file; on Windows
// others may read it meanwhile but not write it.
TextDocument LoadTextFile(const std::filesystem::path &file);

// Files larger than this are refused as unreadable.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{64} * 1024 * 1024;

// A document with more lines (paragraphs and line breaks) or more text than
// this is refused as well: the bytes' size alone does not bound it, since
// 64 MiB of line ends would make tens of millions of paragraphs and exhaust
// memory in the window that lays them out. A number text is a page.
inline constexpr std::size_t kMaxTextLines = 100'000;
inline constexpr std::size_t kMaxTextUtf8Bytes = std::size_t{16} * 1024 * 1024;

// Reads bytes already in memory: RTF when they start with "{\rtf" and the
// reader accepts them, plain text otherwise. Raises LoadError (Unreadable)
// when the document is beyond the limits above.
TextDocument ReadTextBytes(std::string_view bytes);

// The instruction page, HTML (html_reader.h), for a front end that shows it
// through a TextDocument: opened, bounded and refused as a number text is,
// with the same messages.
TextDocument LoadHtmlFile(const std::filesystem::path &file);
TextDocument ReadHtmlBytes(std::string_view bytes);

} // namespace velorith
