#pragma once

namespace velorith {

// Exit codes: 0 done, 1 the number was found but its text could not be
// shown, 2 wrong usage.
inline constexpr int kExitOk = 0;
inline constexpr int kExitTextFailed = 1;
inline constexpr int kExitUsage = 2;

int RunCli(int argc, char *argv[]);

} // namespace velorith
