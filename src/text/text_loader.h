#pragma once
// Loading a number text: the file is read whole, then read as RTF; when the
// RTF reader gives up, the same bytes are read as plain text. The sink sees
// one whole document, or nothing at all when loading fails.

#include "text_sink.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velorith {

// A text that could not be loaded. Its message is the one the user sees:
//   Cannot open file "<absolute path>". <the system's text for the error>
//   Failed to Load Stream
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void LoadTextFile(const std::filesystem::path &file, TextSink &sink);

// Files larger than this are refused with "Failed to Load Stream".
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{64} * 1024 * 1024;

// Reads the whole file into memory; raises LoadError as LoadTextFile does.
std::string ReadWholeFile(const std::filesystem::path &file);

// A document with more paragraphs or more text than this is refused with
// "Failed to Load Stream" as well: the bytes' size alone does not bound it,
// since 64 MiB of line ends would make tens of millions of paragraphs and
// exhaust memory in the window that lays them out. A number text is a page.
inline constexpr std::size_t kMaxTextParagraphs = 100'000;
inline constexpr std::size_t kMaxTextUtf8Bytes = std::size_t{16} * 1024 * 1024;

// Feeds bytes already read: RTF when they start with "{\rtf" and the reader
// accepts them, plain text otherwise. Raises "Failed to Load Stream", and
// hands nothing on, when the document is beyond the limits above.
void ReadTextBytes(std::string_view bytes, TextSink &sink);

} // namespace velorith
