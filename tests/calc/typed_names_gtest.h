#pragma once
// The rows of typed_names.h as GoogleTest cases for one front end's field
// path, whatever it composes with: the test program that includes this
// defines FieldPathBytes, the bytes its path makes of a typed name, and
// every row is checked through it. The Win32 program's path
// (tests/windows/test_field_text.cpp) and velorith-cli's
// (tests/text/test_typed_name.cpp) are checked so; the Qt window's takes
// the same rows in QtTest (tests/qt/platform/test_field_text.cpp). The same
// name gives the same number in every front end.

#include "typed_names.h"

#include "calc/name_number.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace velorith::test {

// Defined by the test program: what its field path makes of `typed`.
std::string FieldPathBytes(const std::u16string &typed);

inline std::int64_t FieldPathValue(const std::u16string &typed)
{
    return NameValue(UpperCaseCp1251(FieldPathBytes(typed)));
}

inline int FieldPathNumber(const std::u16string &first, const std::u16string &surname)
{
    return NameNumber(FieldPathBytes(first), FieldPathBytes(surname));
}

class FieldValue : public testing::TestWithParam<TypedValueRow> {};

TEST_P(FieldValue, CountsAsTheCoreDoes)
{
    EXPECT_EQ(FieldPathValue(GetParam().field), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldValue, testing::ValuesIn(TypedValueRows()), RowName());

class FieldNames : public testing::TestWithParam<TypedNameRow> {};

TEST_P(FieldNames, GiveTheirNumber)
{
    EXPECT_EQ(FieldPathNumber(GetParam().first, GetParam().surname), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Names, FieldNames, testing::ValuesIn(TypedNameRows()), RowName());

class SameName : public testing::TestWithParam<SameNameRow> {};

TEST_P(SameName, GivesTheSameNumber)
{
    const SameNameRow &row = GetParam();
    EXPECT_EQ(FieldPathNumber(row.first1, row.surname1), FieldPathNumber(row.first2, row.surname2));
}

INSTANTIATE_TEST_SUITE_P(Forms, SameName, testing::ValuesIn(SameNameRows()), RowName());

// Letters typed as a base letter and a combining mark count as the composed
// letter: every path composes before it counts.
class ComposedForm : public testing::TestWithParam<ComposedFormRow> {};

TEST_P(ComposedForm, CountsAsTheComposedLetter)
{
    EXPECT_EQ(FieldPathValue(GetParam().typed), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Typed, ComposedForm, testing::ValuesIn(ComposedFormRows()), RowName());

class Noise : public testing::TestWithParam<NoiseRow> {};

TEST_P(Noise, CountsNothingAndDisturbsNothing)
{
    const std::u16string &noise = GetParam().noise;
    EXPECT_EQ(FieldPathValue(noise), 0);
    EXPECT_EQ(FieldPathValue(noise + u"Анна" + noise), 10);
}

INSTANTIATE_TEST_SUITE_P(Characters, Noise, testing::ValuesIn(NoiseRows()), RowName());

TEST(VeryLongName, IsCountedWhole)
{
    const std::string bytes = FieldPathBytes(std::u16string(kVeryLongNameLetters, u'Я'));
    EXPECT_EQ(NameValueAnyCase(bytes), kVeryLongNameValue);
    EXPECT_EQ(NameNumber(bytes, ""), kVeryLongNameNumber);
}

} // namespace velorith::test
