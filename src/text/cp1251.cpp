/*
 * Maps single bytes to Unicode and back by range arithmetic, with tables for the irregular cells,
 * and reads and writes UTF-8 one character at a time. DecodeByte and EncodeCp1251 share one
 * Windows-1251 table, so a defined byte of that page survives the round trip. Damage does not stop
 * the UTF-8 functions: the writer substitutes U+FFFD, and the reader takes at least one byte, so a
 * loop over the input moves on.
 */
#include "cp1251.h"

#include <algorithm>
#include <array>

namespace velorith {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0xBF of Windows-1251; 0xC0..0xFF are А..я at U+0410..U+044F.
constexpr std::array<char32_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    kReplacement, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// 0x80..0x9F of Windows-1252; 0xA0..0xFF equal Latin-1.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, kReplacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement, // 88
    kReplacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178, // 98
};

} // namespace

char32_t DecodeByte(CodePage page, std::uint8_t byte)
{
    if (byte < 0x80)
        return byte;
    if (page == CodePage::Cp1252)
        return byte < 0xA0 ? kCp1252High[byte - 0x80u] : char32_t{byte};
    // Only Windows-1251 gets this far. Its last 64 cells are consecutive in Unicode, so 0xE0 gives
    // 0x0410 + 0x20 = U+0430.
    if (byte >= 0xC0)
        return char32_t{0x0410} + (byte - 0xC0u);
    return kCp1251High[byte - 0x80u];
}

std::uint8_t EncodeCp1251(char32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<std::uint8_t>(codePoint);
    if (codePoint >= 0x0410 && codePoint <= 0x044F)
        return static_cast<std::uint8_t>(codePoint - 0x0410 + 0xC0);
    // The table holds U+FFFD in its undefined cell; without this test the search would find it
    // there and return 0x98.
    if (codePoint == kReplacement)
        return kUnmappable;
    const auto *found = std::find(kCp1251High.begin(), kCp1251High.end(), codePoint);
    if (found == kCp1251High.end())
        return kUnmappable;
    // A cell's index is its byte less 0x80: U+20AC stands at index 8 and gives 0x88.
    return static_cast<std::uint8_t>(0x80 + (found - kCp1251High.begin()));
}

std::string EncodeCp1251(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        out.push_back(static_cast<char>(EncodeCp1251(c)));
    return out;
}

std::string UpperCaseCp1251(std::string_view text)
{
    std::string copy(text);
    for (char &c : copy)
        c = static_cast<char>(UpperCaseCp1251(static_cast<std::uint8_t>(c)));
    return copy;
}

void AppendUtf8(std::string &out, char32_t codePoint)
{
    char utf8[4];
    out.append(utf8, WriteUtf8(utf8, codePoint));
}

std::size_t WriteUtf8(char *out, char32_t cp)
{
    // Done before the length is chosen, so that a replaced value takes the three-byte branch.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    // Six low bits go in the second byte, the rest in the lead: U+0416 gives 0xD0 0x96.
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

std::size_t ReadUtf8(std::string_view in, char32_t &codePoint)
{
    const auto lead = static_cast<unsigned char>(in[0]);
    // Set first, so that the early returns for malformed input below already carry the
    // replacement.
    codePoint = kReplacement;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    // 0xC0 and 0xC1 could only begin overlong forms. Leaving them out here is why the range check
    // at the end looks at lengths 3 and 4 alone.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
    }
    if (length == 0 || in.size() < length)
        return 1;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(in[k]);
        // One byte is taken, not k, so the byte that broke the sequence is read afresh as a
        // possible lead.
        if ((next & 0xC0u) != 0x80u)
            return 1;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
        || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 1;
    codePoint = cp;
    return length;
}

std::size_t WellFormedUtf8Length(std::string_view in)
{
    char32_t codePoint = 0;
    const std::size_t length = ReadUtf8(in, codePoint);
    // A length of 1 is well formed only for ASCII. A genuine U+FFFD in the text takes three bytes,
    // so it is not mistaken for damage.
    return length == 1 && static_cast<unsigned char>(in[0]) >= 0x80 ? 0 : length;
}

} // namespace velorith
