#pragma once
// The rows of typed_names.h as GoogleTest cases for one field path: the
// test program that includes this defines FieldPathBytes, the bytes its
// path makes of a typed name, and FieldPathComposes, whether the path
// composes (NFC) before it counts. Every row is checked through it; a path
// that does not compose (the core's own rule for composed text,
// tests/calc/test_name_number.cpp) takes only the rows typed composed.
// The Win32 program's path (tests/windows/test_field_text.cpp) and
// velorith-cli's (tests/text/test_typed_name.cpp) compose; the Qt window's
// takes the same rows in QtTest (tests/qt/platform/test_field_text.cpp).
// The same name gives the same number in every front end.

#include "typed_names.h"

#include "calc/name_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velorith::test {

// Defined by the test program: what its field path makes of `typed`...
std::string FieldPathBytes(const std::u16string &typed);
// ... and whether it composes first.
bool FieldPathComposes();

inline std::int64_t FieldPathValue(const std::u16string &typed)
{
    return NameValue(FieldPathBytes(typed));
}

inline int FieldPathNumber(const std::u16string &first, const std::u16string &surname)
{
    return NameNumber(FieldPathBytes(first), FieldPathBytes(surname));
}

// The rows the path can count: all, or those typed composed.
template <class Row>
std::vector<Row> RowsForThePath(std::vector<Row> rows)
{
    if (FieldPathComposes())
        return rows;
    std::vector<Row> kept;
    for (Row &row : rows) {
        if (row.composed)
            kept.push_back(std::move(row));
    }
    return kept;
}

class FieldValue : public testing::TestWithParam<TypedValueRow> {};

TEST_P(FieldValue, CountsTheRussianLetters)
{
    EXPECT_EQ(FieldPathValue(GetParam().field), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldValue, testing::ValuesIn(TypedValueRows()), RowName());

class FieldNames : public testing::TestWithParam<TypedNameRow> {};

TEST_P(FieldNames, GiveTheirNumber)
{
    EXPECT_EQ(FieldPathNumber(GetParam().first, GetParam().surname), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Names, FieldNames, testing::ValuesIn(RowsForThePath(TypedNameRows())), RowName());

class SameName : public testing::TestWithParam<SameNameRow> {};

TEST_P(SameName, GivesTheSameNumber)
{
    const SameNameRow &row = GetParam();
    EXPECT_EQ(FieldPathNumber(row.first1, row.surname1), FieldPathNumber(row.first2, row.surname2));
}

INSTANTIATE_TEST_SUITE_P(Forms, SameName, testing::ValuesIn(SameNameRows()), RowName());

// Letters typed as a base letter and a combining mark count as the composed
// letter once composed.
class ComposedForm : public testing::TestWithParam<ComposedFormRow> {};

TEST_P(ComposedForm, CountsAsTheComposedLetter)
{
    EXPECT_EQ(FieldPathValue(GetParam().typed), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Typed, ComposedForm, testing::ValuesIn(RowsForThePath(ComposedFormRows())), RowName());

class Noise : public testing::TestWithParam<NoiseRow> {};

TEST_P(Noise, CountsNothingAndDisturbsNothing)
{
    const std::u16string &noise = GetParam().noise;
    EXPECT_EQ(FieldPathValue(noise), 0);
    EXPECT_EQ(FieldPathValue(noise + u"Анна" + noise), 10);
}

INSTANTIATE_TEST_SUITE_P(Characters, Noise, testing::ValuesIn(NoiseRows()), RowName());

// Characters beyond U+FFFF, typed as surrogate pairs with the first and
// last values of either half: each is one character no cell holds, one
// kUnmappable byte (not one for each half), and the letters around it stay.
struct SurrogatePairRow : NamedRow {
    std::u16string typed;
    std::string bytes; // Windows-1251; 0xDF is Я
};

inline const SurrogatePairRow kSurrogatePairs[] = {
    {"first pair U+10000", u"Я\xD800\xDC00Я", "\xDF?\xDF"},
    {"last pair U+10FFFF", u"Я\xDBFF\xDFFFЯ", "\xDF?\xDF"},
    {"first high, last low", u"Я\xD800\xDFFFЯ", "\xDF?\xDF"},
    {"last high, first low", u"Я\xDBFF\xDC00Я", "\xDF?\xDF"},
    {"last low after an emoji's high", u"Я\xD83D\xDFFFЯ", "\xDF?\xDF"},
    {"two pairs", u"\xD83D\xDE00\xDBFF\xDFFF", "??"},
};

class SurrogatePair : public testing::TestWithParam<SurrogatePairRow> {};

TEST_P(SurrogatePair, IsOneUnknownCharacter)
{
    EXPECT_EQ(FieldPathBytes(GetParam().typed), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Characters, SurrogatePair, testing::ValuesIn(kSurrogatePairs), RowName());

TEST(VeryLongName, IsCountedWhole)
{
    const std::string bytes = FieldPathBytes(std::u16string(kVeryLongNameLetters, kVeryLongNameLetter));
    EXPECT_EQ(NameValue(bytes), kVeryLongNameValue);
    EXPECT_EQ(NameNumber(bytes, ""), kVeryLongNameNumber);
}

} // namespace velorith::test
