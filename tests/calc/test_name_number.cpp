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

// The per-byte lookup behind NameNumber gives what the cell-by-cell rule
// gives on the upper-cased byte, for every byte.
TEST(NameValue, LookupMatchesCellRule)
{
    for (unsigned b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const auto byte = static_cast<std::uint8_t>(b);
        const std::string one(1, static_cast<char>(byte));
        const int expected = LetterValue(UpperCaseCp1251(byte));
        EXPECT_EQ(NameValueAnyCase(one), std::int64_t{expected});
        EXPECT_EQ(NameValue(UpperCaseCp1251(one)), std::int64_t{expected});
    }
}

} // namespace
