// GoogleTest's entry for the Windows tests: the UTF-16 arguments, as Wine
// passes them, made UTF-8 for GoogleTest and the tests' own options.

#include "test_main.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace velorith::test {

namespace {
std::vector<std::string> g_arguments;
}

std::string Argument(std::string_view name)
{
    const std::string prefix = "--" + std::string(name) + "=";
    for (const std::string &argument : g_arguments) {
        if (argument.starts_with(prefix))
            return argument.substr(prefix.size());
    }
    return {};
}

} // namespace velorith::test

int wmain(int argc, wchar_t **argv)
{
    std::vector<std::string> &arguments = velorith::test::g_arguments;
    for (int i = 0; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, argument.data(), size, nullptr, nullptr);
        arguments.push_back(argument);
    }
    std::vector<char *> pointers;
    for (std::string &argument : arguments)
        pointers.push_back(argument.data());
    int count = argc;
    testing::InitGoogleTest(&count, pointers.data());
    return RUN_ALL_TESTS();
}
