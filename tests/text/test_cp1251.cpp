// The Windows-1251 codec and its upper-case mapping, against the system's
// own code-page converter and Unicode tables.

#include "test_rows.h"

#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <locale.h>
#include <wctype.h>
#endif

using namespace velorith;
using velorith::test::NamedRow;
using velorith::test::RowName;

namespace {

struct PageRow : NamedRow {
    CodePage page;
    const char *iconvName;
    unsigned windowsCodePage;
};

const PageRow kPages[] = {
    {"Windows-1251", CodePage::Cp1251, "CP1251", 1251},
    {"Windows-1252", CodePage::Cp1252, "CP1252", 1252},
};

#ifdef _WIN32
// What Windows makes of one byte of the page; U+FFFD when the page has no
// character there. Windows passes such a byte through as the C1 control of
// the same number (0x98 as U+0098) where other converters refuse it: both
// say the page leaves it undefined.
char32_t SystemDecode(const PageRow &page, std::uint8_t byte)
{
    const char in = static_cast<char>(byte);
    wchar_t out[2] = {};
    if (MultiByteToWideChar(page.windowsCodePage, MB_ERR_INVALID_CHARS, &in, 1, out, 2) != 1)
        return 0xFFFD;
    if (byte >= 0x80 && byte <= 0x9F && out[0] == byte)
        return 0xFFFD;
    return out[0];
}

bool SystemKnows(const PageRow &page)
{
    return IsValidCodePage(page.windowsCodePage) != 0;
}
#else
// What the C library makes of one byte of the page; U+FFFD when it refuses.
char32_t SystemDecode(const PageRow &page, std::uint8_t byte)
{
    iconv_t cd = iconv_open("UTF-32LE", page.iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[8] = {};
    char *inPtr = in;
    char *outPtr = reinterpret_cast<char *>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || outLeft != sizeof out - 4)
        return 0xFFFD;
    return char32_t{out[0]} | char32_t{out[1]} << 8 | char32_t{out[2]} << 16 | char32_t{out[3]} << 24;
}

bool SystemKnows(const PageRow &page)
{
    iconv_t probe = iconv_open("UTF-32LE", page.iconvName);
    if (probe == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(probe);
    return true;
}
#endif

class Decode : public testing::TestWithParam<PageRow> {};

TEST_P(Decode, MatchesTheSystemsConverter)
{
    const PageRow &page = GetParam();
    ASSERT_TRUE(SystemKnows(page)) << page.iconvName;
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(static_cast<std::uint32_t>(DecodeByte(page.page, byte)),
            static_cast<std::uint32_t>(SystemDecode(page, byte)))
            << "byte " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, Decode, testing::ValuesIn(kPages), RowName());

TEST(Encode, RoundTrips)
{
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        if (b == 0x98) // undefined in the code page
            continue;
        EXPECT_EQ(EncodeCp1251(DecodeCp1251(byte)), byte) << "byte " << b;
    }
}

struct CodePointRow : NamedRow {
    char32_t codePoint;
};

const CodePointRow kWithoutAByte[] = {
    {"Greek alpha", 0x03B1},
    {"CJK", 0x4E2D},
    {"Latin e acute", 0x00E9},
    {"combining diaeresis", 0x0308},
    {"replacement character", 0xFFFD},
    {"emoji", 0x1F600},
    {"surrogate", 0xD800},
    {"beyond Unicode", 0x110000},
};

class Unmappable : public testing::TestWithParam<CodePointRow> {};

TEST_P(Unmappable, EncodesAsTheByteNoCellHolds)
{
    EXPECT_EQ(EncodeCp1251(GetParam().codePoint), kUnmappable);
}

INSTANTIATE_TEST_SUITE_P(CodePoints, Unmappable, testing::ValuesIn(kWithoutAByte), RowName());

#ifdef _WIN32
// Unicode's upper case of one character, by Windows' own tables.
char32_t UnicodeUpper(char32_t c)
{
    const wchar_t in = static_cast<wchar_t>(c);
    wchar_t out[4] = {};
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, &in, 1, out, 4, nullptr, nullptr, 0) != 1)
        return c;
    return out[0];
}
#else
// Unicode's upper case of one character, by the C library's tables for
// C.UTF-8, which every system has.
char32_t UnicodeUpper(char32_t c)
{
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (unicode == nullptr)
        return 0;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), unicode));
}
#endif

// The mapping is the code page's own: a byte changes exactly when its
// character has an upper-case form that the code page can hold.
TEST(UpperCase, FollowsUnicode)
{
    ASSERT_EQ(UnicodeUpper(U'ж'), U'Ж') << "no Unicode case tables";
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const char32_t decoded = DecodeCp1251(byte);
        const char32_t upper = UnicodeUpper(decoded);
        std::uint8_t expected = byte;
        if (upper != decoded && EncodeCp1251(upper) != kUnmappable)
            expected = EncodeCp1251(upper);
        EXPECT_EQ(UpperCaseCp1251(byte), expected) << "byte " << b;
    }
}

struct UpperCaseRow : NamedRow {
    std::u32string text;
    std::u32string upper;
};

const UpperCaseRow kUpperCase[] = {
    {"a to ya", U"абвгдежзийклмнопрстуфхцчшщъыьэюя", U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
    {"yo", U"ё", U"Ё"},
    {"Latin", U"abc xyz", U"ABC XYZ"},
    {"other Cyrillic", U"ђѓљњќћџўјґєіїѕ", U"ЂЃЉЊЌЋЏЎЈҐЄІЇЅ"},
    {"non-letters unchanged", U"0-9 «»№µ", U"0-9 «»№µ"},
};

class UpperCaseExamples : public testing::TestWithParam<UpperCaseRow> {};

TEST_P(UpperCaseExamples, AreUpperCasedInACopy)
{
    const std::string original = EncodeCp1251(GetParam().text);
    const std::string copy = original;
    EXPECT_EQ(UpperCaseCp1251(original), EncodeCp1251(GetParam().upper));
    EXPECT_EQ(original, copy); // the text itself is left alone
}

INSTANTIATE_TEST_SUITE_P(Texts, UpperCaseExamples, testing::ValuesIn(kUpperCase), RowName());

struct Utf8Row : NamedRow {
    char32_t codePoint;
    std::string utf8;
};

const Utf8Row kUtf8[] = {
    {"ASCII", 0x41, "A"},
    {"Cyrillic", 0x0416, "\xD0\x96"},
    {"BMP", 0x2116, "\xE2\x84\x96"},
    {"astral", 0x1F600, "\xF0\x9F\x98\x80"},
    {"surrogate replaced", 0xD800, "\xEF\xBF\xBD"},
    {"too large replaced", 0x110000, "\xEF\xBF\xBD"},
    // Where a sequence grows a byte, and either side of what is replaced.
    {"last of one byte", 0x7F, "\x7F"},
    {"first of two bytes", 0x80, "\xC2\x80"},
    {"last of two bytes", 0x7FF, "\xDF\xBF"},
    {"first of three bytes", 0x800, "\xE0\xA0\x80"},
    {"last before the surrogates", 0xD7FF, "\xED\x9F\xBF"},
    {"last surrogate replaced", 0xDFFF, "\xEF\xBF\xBD"},
    {"first after the surrogates", 0xE000, "\xEE\x80\x80"},
    {"last of three bytes", 0xFFFF, "\xEF\xBF\xBF"},
    {"first of four bytes", 0x10000, "\xF0\x90\x80\x80"},
    {"last code point", 0x10FFFF, "\xF4\x8F\xBF\xBF"},
};

class Utf8 : public testing::TestWithParam<Utf8Row> {};

TEST_P(Utf8, IsAppended)
{
    std::string out;
    AppendUtf8(out, GetParam().codePoint);
    EXPECT_EQ(out, GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(CodePoints, Utf8, testing::ValuesIn(kUtf8), RowName());

} // namespace
