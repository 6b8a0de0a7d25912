// The Win32 program's field path: a typed name composed by Windows'
// NormalizeString and counted by the core's name rule, through the same
// rows as the core's own test and the Qt field path's, which velorith-cli
// takes (tests/calc/typed_names.h): the same name gives the same number in
// every front end.

#include "calc/typed_names.h"

#include "calc/name_number.h"
#include "field_text.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <string>

using namespace velorith;
using velorith::test::RowName;

namespace {

std::wstring Field(const std::u16string &typed)
{
    return std::wstring(typed.begin(), typed.end());
}

std::int64_t ValueOf(const std::wstring &field)
{
    return NameValue(UpperCaseCp1251(win::NameToCp1251(field)));
}

int NumberOf(const std::u16string &first, const std::u16string &surname)
{
    return NameNumber(win::NameToCp1251(Field(first)), win::NameToCp1251(Field(surname)));
}

class FieldValue : public testing::TestWithParam<test::TypedValueRow> {};

TEST_P(FieldValue, CountsAsTheCoreDoes)
{
    EXPECT_EQ(ValueOf(Field(GetParam().field)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldValue, testing::ValuesIn(test::TypedValueRows()), RowName());

class FieldNames : public testing::TestWithParam<test::TypedNameRow> {};

TEST_P(FieldNames, GiveTheirNumber)
{
    EXPECT_EQ(NumberOf(GetParam().first, GetParam().surname), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Names, FieldNames, testing::ValuesIn(test::TypedNameRows()), RowName());

class SameName : public testing::TestWithParam<test::SameNameRow> {};

TEST_P(SameName, GivesTheSameNumber)
{
    const test::SameNameRow &row = GetParam();
    EXPECT_EQ(NumberOf(row.first1, row.surname1), NumberOf(row.first2, row.surname2));
}

INSTANTIATE_TEST_SUITE_P(Forms, SameName, testing::ValuesIn(test::SameNameRows()), RowName());

// Letters typed as a base letter and a combining mark count as the composed
// letter: Windows composes them as Qt does.
class ComposedForm : public testing::TestWithParam<test::ComposedFormRow> {};

TEST_P(ComposedForm, CountsAsTheComposedLetter)
{
    EXPECT_EQ(ValueOf(Field(GetParam().typed)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Typed, ComposedForm, testing::ValuesIn(test::ComposedFormRows()), RowName());

class Noise : public testing::TestWithParam<test::NoiseRow> {};

TEST_P(Noise, CountsNothingAndDisturbsNothing)
{
    const std::wstring noise = Field(GetParam().noise);
    EXPECT_EQ(ValueOf(noise), 0);
    EXPECT_EQ(ValueOf(noise + L"Анна" + noise), 10);
}

INSTANTIATE_TEST_SUITE_P(Characters, Noise, testing::ValuesIn(test::NoiseRows()), RowName());

TEST(VeryLongName, IsCountedWhole)
{
    const std::string bytes = win::NameToCp1251(std::wstring(test::kVeryLongNameLetters, L'Я'));
    EXPECT_EQ(NameValueAnyCase(bytes), test::kVeryLongNameValue);
    EXPECT_EQ(NameNumber(bytes, ""), test::kVeryLongNameNumber);
}

} // namespace
