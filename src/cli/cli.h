#pragma once

#include <string_view>

namespace velorith {

// Exit codes: 0 done; 1 the number's text could not be loaded, or the
// output could not be written; 2 wrong usage.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int RunCli(int argc, char *argv[]);

// One line on standard error, "velorith-cli: " first. Control characters in
// the message (a newline in a folder's name) become '?' so it stays one line.
void PrintError(std::string_view message);

} // namespace velorith
