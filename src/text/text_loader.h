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
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace velorith {

// A text that could not be loaded. Its message is the one the user sees:
//   Cannot open file "<absolute path>". <the reason>
//   Failed to Load Stream
// The reason is the system's own text for the error, or "Not a regular
// file" for a FIFO, socket or device, which is never read.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the file without ever waiting (a FIFO with no writer would hold the
// program forever) and reads it only when it is a regular file; on Windows
// others may read it meanwhile but not write it.
TextDocument LoadTextFile(const std::filesystem::path &file);

// Files larger than this are refused with "Failed to Load Stream".
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{64} * 1024 * 1024;

// A document with more paragraphs or more text than this is refused with
// "Failed to Load Stream" as well: the bytes' size alone does not bound it,
// since 64 MiB of line ends would make tens of millions of paragraphs and
// exhaust memory in the window that lays them out. A number text is a page.
inline constexpr std::size_t kMaxTextParagraphs = 100'000;
inline constexpr std::size_t kMaxTextUtf8Bytes = std::size_t{16} * 1024 * 1024;

// Reads bytes already in memory: RTF when they start with "{\rtf" and the
// reader accepts them, plain text otherwise. Raises "Failed to Load Stream"
// when the document is beyond the limits above.
TextDocument ReadTextBytes(std::string_view bytes);

// The instruction page, HTML (html_reader.h), for a front end that shows it
// through a TextDocument: opened, bounded and refused as a number text is,
// with the same messages.
TextDocument LoadHtmlFile(const std::filesystem::path &file);
TextDocument ReadHtmlBytes(std::string_view bytes);

} // namespace velorith
