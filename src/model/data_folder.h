#pragma once
// Where the instruction page and the number texts live. The program's own
// folder when it holds them (the build tree, a portable copy), else
// ../share/velorith beside it (the installed layout). Never the current
// directory: a program started from elsewhere must find its texts all the
// same.

#include <filesystem>

namespace velorith {

std::filesystem::path FindDataFolder(const std::filesystem::path &programFolder);

// <data>/gstxt/gs<n>, n in decimal, no extension.
std::filesystem::path NumberTextPath(const std::filesystem::path &dataFolder, int number);

// <data>/new_goroskop/instruct.html
std::filesystem::path InstructionPagePath(const std::filesystem::path &dataFolder);

} // namespace velorith
