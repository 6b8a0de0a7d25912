#pragma once
// Windows' own words for an error, as the program's messages give them:
// without the closing full stop and line end.

#include <windows.h>

#include <string>

namespace velorith::test {

inline std::wstring WindowsWords(DWORD error)
{
    wchar_t words[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        0, words, 512, nullptr);
    std::wstring text(words, length);
    while (!text.empty() && (text.back() == L'.' || text.back() == L'\r' || text.back() == L'\n'
                             || text.back() == L' '))
        text.pop_back();
    return text;
}

} // namespace velorith::test
