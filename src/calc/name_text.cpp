#include "name_text.h"

#include "text/cp1251.h"

#include <algorithm>
#include <array>

namespace velorith {

namespace {

struct Decomposition {
    char32_t composed;
    char32_t letter; // the Russian letter it decomposes into, before its marks
};

// The characters outside Windows-1251 whose canonical decomposition is a
// Russian letter followed by combining marks, from the Unicode character
// database. Those Windows-1251 has (ё, й, ў, ѓ, ќ) are not here: they stay
// themselves. Sorted for the binary search.
constexpr std::array kDecompositions = std::to_array<Decomposition>({
    {0x0400, U'Е'}, // Ѐ capital letter ie with grave
    {0x040D, U'И'}, // Ѝ capital letter i with grave
    {0x0450, U'е'}, // ѐ small letter ie with grave
    {0x045D, U'и'}, // ѝ small letter i with grave
    {0x04C1, U'Ж'}, // Ӂ capital letter zhe with breve
    {0x04C2, U'ж'}, // ӂ small letter zhe with breve
    {0x04D0, U'А'}, // Ӑ capital letter a with breve
    {0x04D1, U'а'}, // ӑ small letter a with breve
    {0x04D2, U'А'}, // Ӓ capital letter a with diaeresis
    {0x04D3, U'а'}, // ӓ small letter a with diaeresis
    {0x04D6, U'Е'}, // Ӗ capital letter ie with breve
    {0x04D7, U'е'}, // ӗ small letter ie with breve
    {0x04DC, U'Ж'}, // Ӝ capital letter zhe with diaeresis
    {0x04DD, U'ж'}, // ӝ small letter zhe with diaeresis
    {0x04DE, U'З'}, // Ӟ capital letter ze with diaeresis
    {0x04DF, U'з'}, // ӟ small letter ze with diaeresis
    {0x04E2, U'И'}, // Ӣ capital letter i with macron
    {0x04E3, U'и'}, // ӣ small letter i with macron
    {0x04E4, U'И'}, // Ӥ capital letter i with diaeresis
    {0x04E5, U'и'}, // ӥ small letter i with diaeresis
    {0x04E6, U'О'}, // Ӧ capital letter o with diaeresis
    {0x04E7, U'о'}, // ӧ small letter o with diaeresis
    {0x04EC, U'Э'}, // Ӭ capital letter e with diaeresis
    {0x04ED, U'э'}, // ӭ small letter e with diaeresis
    {0x04EE, U'У'}, // Ӯ capital letter u with macron
    {0x04EF, U'у'}, // ӯ small letter u with macron
    {0x04F0, U'У'}, // Ӱ capital letter u with diaeresis
    {0x04F1, U'у'}, // ӱ small letter u with diaeresis
    {0x04F2, U'У'}, // Ӳ capital letter u with double acute
    {0x04F3, U'у'}, // ӳ small letter u with double acute
    {0x04F4, U'Ч'}, // Ӵ capital letter che with diaeresis
    {0x04F5, U'ч'}, // ӵ small letter che with diaeresis
    {0x04F8, U'Ы'}, // Ӹ capital letter yeru with diaeresis
    {0x04F9, U'ы'}, // ӹ small letter yeru with diaeresis
});

static_assert(std::is_sorted(kDecompositions.begin(), kDecompositions.end(),
                             [](const Decomposition &a, const Decomposition &b) {
                                 return a.composed < b.composed;
                             }));

} // namespace

std::uint8_t NameCharToCp1251(char32_t codePoint)
{
    const std::uint8_t byte = EncodeCp1251(codePoint);
    if (byte != kUnmappable || codePoint == kUnmappable)
        return byte;
    const auto found = std::lower_bound(
        kDecompositions.begin(), kDecompositions.end(), codePoint,
        [](const Decomposition &entry, char32_t key) { return entry.composed < key; });
    if (found == kDecompositions.end() || found->composed != codePoint)
        return kUnmappable;
    return EncodeCp1251(found->letter);
}

std::string NameUtf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        i += ReadUtf8(utf8.substr(i), cp);
        out.push_back(static_cast<char>(NameCharToCp1251(cp)));
    }
    return out;
}

std::string NameUtf16ToCp1251(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    const std::size_t n = utf16.size();
    for (std::size_t i = 0; i < n; ++i) {
        char32_t cp = utf16[i];
        const bool high = cp >= 0xD800 && cp <= 0xDBFF;
        if (high && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00u);
            ++i;
        }
        // A lone surrogate stays U+D800..U+DFFF, which nothing maps.
        out.push_back(static_cast<char>(NameCharToCp1251(cp)));
    }
    return out;
}

} // namespace velorith
