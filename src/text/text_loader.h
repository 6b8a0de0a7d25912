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

// Feeds bytes already read: RTF when they start with "{\rtf" and the reader
// accepts them, plain text otherwise.
void ReadTextBytes(std::string_view bytes, TextSink &sink);

} // namespace velorith
