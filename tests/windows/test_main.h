#pragma once
// What the Windows tests' entry (test_main.cpp) gives them.

#include <string>
#include <string_view>

namespace velorith::test {

// The value of the program's option --name=value; empty when not given.
std::string Argument(std::string_view name);

} // namespace velorith::test
