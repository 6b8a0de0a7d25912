#pragma once
// Paths in the words of messages and errors.

#include <filesystem>
#include <string>

namespace velorith {

// A path as UTF-8, for messages: on Windows from its UTF-16, elsewhere the
// file system's bytes as they are.
std::string PathToUtf8(const std::filesystem::path &path);

} // namespace velorith
