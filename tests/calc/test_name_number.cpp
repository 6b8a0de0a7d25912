// Name numbers: the reduction, the letter values, and typed names counted
// by the core's own rule for a composed name (calc/name_text.h) from the
// UTF-16 a text field holds (the rows of typed_names.h typed composed, as
// typed_names_gtest.h checks every field path) and the UTF-8 the web page
// hands over. Composing a typed name comes first and is each front end's.

#include "typed_names_gtest.h"

#include "calc/name_number.h"
#include "calc/name_text.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace velorith;
using namespace velorith::test;

// The core's rule counts a name as it is: it does not compose.
std::string velorith::test::FieldPathBytes(const std::u16string &typed)
{
    return NameUtf16ToCp1251(typed);
}

bool velorith::test::FieldPathComposes()
{
    return false;
}

namespace {

struct ReduceRow : NamedRow {
    std::int64_t sum;
    int number;
};

const ReduceRow kReductions[] = {
    {"0 stays", 0, 0},
    {"9 stays", 9, 9},
    {"10 is final", 10, 10},
    {"11 is final", 11, 11},
    {"12 -> 3", 12, 3},
    {"19 -> 10", 19, 10},
    {"29 -> 11", 29, 11},
    {"37 -> 10", 37, 10},
    {"99 -> 18 -> 9", 99, 9},
    {"100 -> 1", 100, 1},
    {"199 -> 19 -> 10", 199, 10},
    {"beyond 32 bits", 4294967296, 4},                                   // 58 -> 13 -> 4
    {"largest 64-bit sum", std::numeric_limits<std::int64_t>::max(), 7}, // 88 -> 16 -> 7
    {"negative is no sum", -5, 0},
};

class Reduce : public testing::TestWithParam<ReduceRow> {};

TEST_P(Reduce, EndsAtElevenOrLess)
{
    EXPECT_EQ(ReduceNumber(GetParam().sum), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Sums, Reduce, testing::ValuesIn(kReductions), RowName());

// The web page hands names over as UTF-8; what is not UTF-8 counts
// nothing and leaves the letters around it alone.
struct Utf8NameRow : NamedRow {
    std::string utf8;
    std::string cp1251;
};

const Utf8NameRow kUtf8Names[] = {
    {"Pyotr", "Пётр", "\xCF\xB8\xF2\xF0"},
    {"a with diaeresis is a", "\xD3\x93", "\xE0"},
    {"outside the BMP", "\xF0\x9F\x98\x80а", "?\xE0"},
    {"stray continuation byte", "\x80а", "?\xE0"},
    {"cut short at the end", "а\xD0", "\xE0?"},
    {"cut short before a letter", "\xE2\x82а", "??\xE0"},
    {"overlong slash", "\xC0\xAF", "??"},
    {"encoded surrogate", "\xED\xA0\x80", "???"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
};

class Utf8Names : public testing::TestWithParam<Utf8NameRow> {};

TEST_P(Utf8Names, BecomeWindows1251)
{
    EXPECT_EQ(NameUtf8ToCp1251(GetParam().utf8), GetParam().cp1251);
}

INSTANTIATE_TEST_SUITE_P(Names, Utf8Names, testing::ValuesIn(kUtf8Names), RowName());

// Each letter's worth, written out: the alphabet row after row, eleven to a
// row, Ё right after Е. Its upper- and lower-case Windows-1251 bytes are
// both worth it.
struct LetterWorthRow : NamedRow {
    unsigned char upper;
    unsigned char lower;
    int value;
};

const LetterWorthRow kLetterWorths[] = {
    {"A", 0xC0, 0xE0, 1},         {"Be", 0xC1, 0xE1, 2},       {"Ve", 0xC2, 0xE2, 3},
    {"Ge", 0xC3, 0xE3, 4},        {"De", 0xC4, 0xE4, 5},       {"Ye", 0xC5, 0xE5, 6},
    {"Yo", 0xA8, 0xB8, 7},        {"Zhe", 0xC6, 0xE6, 8},      {"Ze", 0xC7, 0xE7, 9},
    {"I", 0xC8, 0xE8, 10},        {"Short_I", 0xC9, 0xE9, 11}, {"Ka", 0xCA, 0xEA, 1},
    {"El", 0xCB, 0xEB, 2},        {"Em", 0xCC, 0xEC, 3},       {"En", 0xCD, 0xED, 4},
    {"O", 0xCE, 0xEE, 5},         {"Pe", 0xCF, 0xEF, 6},       {"Er", 0xD0, 0xF0, 7},
    {"Es", 0xD1, 0xF1, 8},        {"Te", 0xD2, 0xF2, 9},       {"U", 0xD3, 0xF3, 10},
    {"Ef", 0xD4, 0xF4, 11},       {"Kha", 0xD5, 0xF5, 1},      {"Tse", 0xD6, 0xF6, 2},
    {"Che", 0xD7, 0xF7, 3},       {"Sha", 0xD8, 0xF8, 4},      {"Shcha", 0xD9, 0xF9, 5},
    {"Hard_sign", 0xDA, 0xFA, 6}, {"Yery", 0xDB, 0xFB, 7},     {"Soft_sign", 0xDC, 0xFC, 8},
    {"E", 0xDD, 0xFD, 9},         {"Yu", 0xDE, 0xFE, 10},      {"Ya", 0xDF, 0xFF, 11},
};

class LetterWorth : public testing::TestWithParam<LetterWorthRow> {};

TEST_P(LetterWorth, InEitherCase)
{
    const LetterWorthRow &row = GetParam();
    EXPECT_EQ(NameValue(std::string(1, static_cast<char>(row.upper))), row.value);
    EXPECT_EQ(NameValue(std::string(1, static_cast<char>(row.lower))), row.value);
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterWorth, testing::ValuesIn(kLetterWorths), RowName());

// Every byte that is none of the 66 letters above counts nothing.
TEST(NameValue, OtherBytesCountNothing)
{
    bool letter[256] = {};
    for (const LetterWorthRow &row : kLetterWorths)
        letter[row.upper] = letter[row.lower] = true;
    for (unsigned b = 0; b < 256; ++b) {
        if (letter[b])
            continue;
        SCOPED_TRACE(b);
        EXPECT_EQ(NameValue(std::string(1, static_cast<char>(b))), 0);
    }
}

// Whole texts, worked out by hand.
struct TextValueRow : NamedRow {
    std::string cp1251;
    std::int64_t value;
};

const TextValueRow kTextValues[] = {
    {"empty", "", 0},
    {"IVANOV upper", "\xC8\xC2\xC0\xCD\xCE\xC2", 26},                // 10+3+1+4+5+3
    {"iVaNoV mixed", "\xE8\xC2\xE0\xCD\xEE\xC2", 26},                // the same
    {"Pyotr with yo", "\xCF\xB8\xF2\xF0", 29},                         // 6+7+9+7
    {"letters among others", "A\xC0 1\xDF\xE0.\xFF", 24},         // 1+11+1+11
    {"whole alphabet both cases", "\xC0\xC1\xC2\xC3\xC4\xC5\xA8\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE"
                                  "\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE"
                                  "\xDF\xE0\xE1\xE2\xE3\xE4\xE5\xB8\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED"
                                  "\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD"
                                  "\xFE\xFF",
     396}, // (1+...+11) * 3 rows * 2 cases
};

class TextValue : public testing::TestWithParam<TextValueRow> {};

TEST_P(TextValue, IsTheSumOfItsLetters)
{
    EXPECT_EQ(NameValue(GetParam().cp1251), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextValue, testing::ValuesIn(kTextValues), RowName());

} // namespace
