#include "field_text.h"

#include "calc/name_text.h"
#include "system_library.h"

#include <limits>

namespace velorith::win {

namespace {

using NormalizeStringFunction = int(WINAPI *)(NORM_FORM, LPCWSTR, int, LPWSTR, int);

// Windows' NormalizeString, in Normaliz.dll from the system folder, loaded
// once and kept; null where it cannot be loaded.
NormalizeStringFunction Normalizer()
{
    static const NormalizeStringFunction normalize =
        FindFunction<NormalizeStringFunction>(LoadSystemLibrary(L"normaliz.dll"), "NormalizeString");
    return normalize;
}

bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// NFC of a text that holds no lone surrogate.
std::wstring ComposedWellFormed(std::wstring_view text)
{
    if (text.empty())
        return {};
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4))
        return std::wstring(text);
    const NormalizeStringFunction normalize = Normalizer();
    if (!normalize)
        return std::wstring(text);
    const int size = static_cast<int>(text.size());
    int room = normalize(NormalizationC, text.data(), size, nullptr, 0);
    // The first answer is a guess: Windows asks for another try with a
    // better one when the guess was short.
    for (int attempt = 0; attempt < 10 && room > 0; ++attempt) {
        std::wstring out(static_cast<std::size_t>(room), L'\0');
        const int written = normalize(NormalizationC, text.data(), size, out.data(), room);
        if (written > 0) {
            out.resize(static_cast<std::size_t>(written));
            return out;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
        room = -written;
    }
    // What cannot be composed, or where Windows has no NormalizeString, is
    // counted as typed.
    return std::wstring(text);
}

} // namespace

std::wstring Composed(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        if (!IsHighSurrogate(text[i]) && !IsLowSurrogate(text[i]))
            continue;
        out += ComposedWellFormed(text.substr(start, i - start));
        out += text[i];
        start = i + 1;
    }
    out += ComposedWellFormed(text.substr(start));
    return out;
}

std::string NameToCp1251(std::wstring_view typed)
{
    const std::wstring composed = Composed(typed);
    const std::u16string utf16(composed.begin(), composed.end());
    return NameUtf16ToCp1251(utf16);
}

std::wstring WindowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

std::string FieldToCp1251(HWND field)
{
    return NameToCp1251(WindowText(field));
}

} // namespace velorith::win
