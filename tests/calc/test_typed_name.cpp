// velorith-cli's field path: a name typed as UTF-8, composed (NFC) with
// utf8proc's tables and counted by the core's name rule. Through the rows
// every front end's field path is tested with (tests/calc/typed_names.h),
// a lone surrogate there standing for bytes that are not UTF-8; then what
// only UTF-8 input can hold, and the name rule against utf8proc's tables.

#include "calc/typed_names_gtest.h"

#include "calc/name_number.h"
#include "calc/name_text.h"
#include "calc/typed_name.h"
#include "test_rows.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <array>
#include <string>

using namespace velorith;
using velorith::test::RowName;

namespace {

// UTF-16 as UTF-8; a lone surrogate as the three bytes it would take if it
// were a character (ED A0 80 …), which are no UTF-8, as a program's argument
// holds them when it was made from such a text.
std::string Utf8(const std::u16string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            AppendUtf8(out, cp);
        }
    }
    return out;
}

std::int64_t ValueOf(std::string_view typed)
{
    return NameValue(TypedNameToCp1251(typed));
}

} // namespace

std::string velorith::test::FieldPathBytes(const std::u16string &typed)
{
    return TypedNameToCp1251(Utf8(typed));
}

bool velorith::test::FieldPathComposes()
{
    return true;
}

namespace {

// The helper's own word: a lone surrogate gives bytes that are not UTF-8.
TEST(LoneSurrogate, IsNoUtf8)
{
    EXPECT_EQ(Utf8(std::u16string(1, char16_t{0xD83D})), "\xED\xA0\xBD");
    EXPECT_EQ(Utf8(u"я😀"), "я😀");
}

// What cannot be UTF-8: each byte of it becomes '?', and the letters on
// either side still count.
struct MalformedRow : test::NamedRow {
    std::string bytes;
    std::string cp1251;
};

const MalformedRow kMalformedRows[] = {
    {"stray continuation byte", "\x80", "?"},
    {"sequence cut short", "\xD0", "?"},
    {"three-byte sequence cut short", "\xE2\x80", "??"},
    {"overlong slash", "\xC0\xAF", "??"},
    {"overlong three bytes", "\xE0\x80\xAF", "???"},
    {"encoded surrogate", "\xED\xA0\x80", "???"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
    {"never in UTF-8", "\xFE\xFF", "??"},
    // Анна in Windows-1251, as a terminal in that code page would pass it:
    // not letters, whatever the bytes would be in Windows-1251.
    {"Windows-1251 bytes", "\xC0\xED\xED\xE0", "????"},
};

// What the path takes for one character, and for none.
TEST(WellFormedUtf8Length, IsTheCharactersLength)
{
    EXPECT_EQ(WellFormedUtf8Length("a"), 1u);
    EXPECT_EQ(WellFormedUtf8Length(std::string_view("\0", 1)), 1u);
    EXPECT_EQ(WellFormedUtf8Length("яx"), 2u);
    EXPECT_EQ(WellFormedUtf8Length("€"), 3u);
    EXPECT_EQ(WellFormedUtf8Length("\xEF\xBF\xBE"), 3u); // U+FFFE: not a character to type, but UTF-8
    EXPECT_EQ(WellFormedUtf8Length("😀"), 4u);
    for (const MalformedRow &row : kMalformedRows)
        EXPECT_EQ(WellFormedUtf8Length(row.bytes), 0u) << row.name;
}

class Malformed : public testing::TestWithParam<MalformedRow> {};

TEST_P(Malformed, IsNoLetter)
{
    const MalformedRow &row = GetParam();
    EXPECT_EQ(TypedNameToCp1251(row.bytes), row.cp1251);
    EXPECT_EQ(ValueOf(row.bytes), 0);
    EXPECT_EQ(ValueOf(row.bytes + "Анна" + row.bytes), 10);
    EXPECT_EQ(ComposedUtf8(row.bytes), row.bytes);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Malformed, testing::ValuesIn(kMalformedRows), RowName());

struct ComposedRow : test::NamedRow {
    std::string typed;
    std::string composed;
};

const ComposedRow kComposedRows[] = {
    {"empty", "", ""},
    {"composed stays", "Пётр", "Пётр"},
    {"ie + diaeresis", "е\xCC\x88", "ё"},
    {"i + breve", "и\xCC\x86", "й"},
    {"diaeresis then acute", "е\xCC\x88\xCC\x81", "ё\xCC\x81"},
    // The acute, of the diaeresis's own class, stands between it and the е.
    {"acute then diaeresis", "е\xCC\x81\xCC\x88", "е\xCC\x81\xCC\x88"},
    {"NUL kept", std::string("а\0б", 4), std::string("а\0б", 4)},
    // Bytes that are no UTF-8 stay; each side is composed on its own, so a
    // mark after them has no letter to join.
    {"malformed between", "е\xCC\x88\xFF" "е\xCC\x88", "ё\xFFё"},
    {"malformed before a mark", "е\xFF\xCC\x88", "е\xFF\xCC\x88"},
};

class Composing : public testing::TestWithParam<ComposedRow> {};

TEST_P(Composing, GivesNfc)
{
    EXPECT_EQ(ComposedUtf8(GetParam().typed), GetParam().composed);
}

INSTANTIATE_TEST_SUITE_P(Texts, Composing, testing::ValuesIn(kComposedRows), RowName());

// Every character of the Basic Multilingual Plane, against utf8proc's own
// tables: what Windows-1251 has is itself; what it lacks counts as a Russian
// letter exactly when it decomposes into one and non-spacing marks.
TEST(NameRule, MatchesUtf8procTables)
{
    for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        std::uint8_t expected = EncodeCp1251(cp);
        if (expected == kUnmappable) {
            std::array<utf8proc_int32_t, 8> parts{};
            int boundary = 0;
            const utf8proc_ssize_t count =
                utf8proc_decompose_char(static_cast<utf8proc_int32_t>(cp), parts.data(), static_cast<utf8proc_ssize_t>(parts.size()),
                                        UTF8PROC_DECOMPOSE, &boundary);
            ASSERT_GT(count, 0) << std::hex << static_cast<unsigned>(cp);
            bool marksOnly = count > 1;
            for (utf8proc_ssize_t i = 1; i < count; ++i)
                marksOnly = marksOnly && utf8proc_category(parts[static_cast<std::size_t>(i)]) == UTF8PROC_CATEGORY_MN;
            const utf8proc_int32_t base = parts[0];
            const bool russian = (base >= 0x0410 && base <= 0x044F) || base == 0x0401 || base == 0x0451;
            if (marksOnly && russian)
                expected = EncodeCp1251(static_cast<char32_t>(base));
        }
        EXPECT_EQ(NameCharToCp1251(cp), expected) << std::hex << static_cast<unsigned>(cp);
    }
}

} // namespace
