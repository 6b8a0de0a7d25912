#pragma once
// The system's own words for why a file could not be opened, as the
// loader's messages give them: UTF-8, without a closing full stop. On
// Windows, Windows' words (FormatMessage, in the user's language); elsewhere
// the C library's. Plain C++, no test framework.

#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#endif

namespace velorith::test {

#ifdef _WIN32
inline std::string WindowsWords(unsigned long error)
{
    wchar_t words[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        0, words, 512, nullptr);
    const int size = WideCharToMultiByte(CP_UTF8, 0, words, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, words, static_cast<int>(length), text.data(), size, nullptr, nullptr);
    while (!text.empty() && (text.back() == '.' || text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}
#else
inline std::string ErrnoWords(int error)
{
    return std::strerror(error);
}
#endif

// A file that is not there, in a folder that is.
inline std::string MissingFileWords()
{
#ifdef _WIN32
    return WindowsWords(ERROR_FILE_NOT_FOUND);
#else
    return ErrnoWords(ENOENT);
#endif
}

// A file in a folder that is not there.
inline std::string MissingFolderWords()
{
#ifdef _WIN32
    return WindowsWords(ERROR_PATH_NOT_FOUND);
#else
    return ErrnoWords(ENOENT);
#endif
}

} // namespace velorith::test
