/*
 * Converts between UTF-8 and UTF-16 with two system calls each way, one to measure and one to fill
 * a string of that size; captions are widened first, then get their line breaks completed.
 */
#include "text_utf.h"

#include "win_api.h"

#include <algorithm>
#include <limits>

namespace velorith::win {

namespace {

// A quarter of the int range leaves room for Narrow's result: a UTF-16 unit becomes at most three
// UTF-8 bytes, so the count still fits.
int Length(std::size_t size)
{
    // Longer texts are cut rather than wrapped round; nothing the program
    // shows comes near.
    return static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max() / 4));
}

} // namespace

std::wstring Widen(std::string_view utf8)
{
    // The conversion call treats a zero length as an error.
    if (utf8.empty())
        return {};
    const int size = Length(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), wide);
    return out;
}

std::string Narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int size = Length(utf16.size());
    const int narrow = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(narrow), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), narrow, nullptr, nullptr);
    return out;
}

std::wstring LabelCaption(std::string_view utf8)
{
    const std::wstring text = Widen(utf8);
    std::wstring out;
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // A CR at the end or before another character gains an LF; an existing CR LF stays single.
        if (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n'))
            out += L'\n';
    }
    return out;
}

} // namespace velorith::win
