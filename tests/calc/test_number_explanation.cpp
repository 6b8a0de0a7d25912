// The explanation of a name number: which letters count, with what value,
// and each reduction step; its number is always NameNumber's.

#include "test_rows.h"

#include "calc/name_number.h"
#include "calc/name_text.h"
#include "calc/number_explanation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

using namespace velorith;
using velorith::test::NamedRow;
using velorith::test::RowName;

namespace {

// "А1 Н4 Н4 А1=10": the listed letters with their values, then the sum;
// letters counted past the listed ones as "+count:value".
std::string Shown(const NameBreakdown &name)
{
    // The separator depends on what is already written, so the text has no leading or trailing
    // space.
    std::string shown;
    for (const CountedLetter &letter : name.letters)
        shown += (shown.empty() ? "" : " ") + letter.letter + std::to_string(letter.value);
    // Either field alone makes the rest appear, so a count of 0 with a leftover value shows up in
    // the comparison instead of passing unseen.
    if (name.moreLetters != 0 || name.moreValue != 0)
        shown += (shown.empty() ? "+" : " +") + std::to_string(name.moreLetters) + ':' + std::to_string(name.moreValue);
    // A name without counted letters ends as "=0".
    return shown + '=' + std::to_string(name.value);
}

// "9+9=18 1+8=9"
std::string Shown(const std::vector<ReductionStepShown> &steps)
{
    std::string shown;
    for (const ReductionStepShown &step : steps) {
        // Collected afresh for each step: 99 gives "9+9=18", and its sum 18 then gives "1+8=9".
        std::string digits;
        for (const int d : step.digits)
            digits += (digits.empty() ? "" : "+") + std::to_string(d);
        shown += (shown.empty() ? "" : " ") + digits + '=' + std::to_string(step.sum);
    }
    return shown;
}

// The names are UTF-8; the shown columns hold what the two Shown functions write. The limit stands
// last so that rows without one can leave it out.
struct ExplainRow : NamedRow {
    std::string first;
    std::string surname;
    std::string firstShown;
    std::string surnameShown;
    std::int64_t total;
    std::string steps;
    int number;
    std::ptrdiff_t listed = -1; // letters listed a name; -1: every one
};

// 200 000 letters worth 100000 * (2 + 1) = 300000. With three listed (2+1+2 = 5), 199997 letters
// worth 299995 remain.
std::string Pasted()
{
    std::string pasted;
    for (int i = 0; i < 100000; ++i)
        pasted += "Ба";
    return pasted;
}

// In the first limit row four Я are worth 44: two are listed, the other two make "+2:22". Анна
// adds 10, so the total is 54.
const ExplainRow kExplanations[] = {
    {"Anna Ivanova", "Анна", "Иванова", "А1 Н4 Н4 А1=10", "И10 В3 А1 Н4 О5 В3 А1=27", 37, "3+7=10", 10},
    {"Pyotr Sidorov, yo as Yo", "Пётр", "Сидоров", "П6 Ё7 Т9 Р7=29", "С8 И10 Д5 О5 Р7 О5 В3=43", 72, "7+2=9", 9},
    {"what counts nothing is left out", "Ли-2 x", "", "Л2 И10=12", "=0", 12, "1+2=3", 3},
    {"two steps", "ЯЯЯЯЯЯЯЯЯ", "", "Я11 Я11 Я11 Я11 Я11 Я11 Я11 Я11 Я11=99", "=0", 99, "9+9=18 1+8=9", 9},
    {"11 is final, no step", "Я", "", "Я11=11", "=0", 11, "", 11},
    {"no Russian letter", "John", "Smith", "=0", "=0", 0, "", 0},
    {"ie with grave counts as Ye", "\u0450", "", "Е6=6", "=0", 6, "", 6},
    {"short u and dotted i count nothing", "\u045E\u0456", "", "=0", "=0", 0, "", 0},
    // A limit lists the first letters of each name and sums the rest;
    // what counts nothing is no letter past the limit either.
    {"limit: the rest summed", "Я-Я Я x Я", "Анна", "Я11 Я11 +2:22=44", "А1 Н4 +2:5=10", 54, "5+4=9", 9, 2},
    {"limit: none listed", "Анна", "", "+4:10=10", "=0", 10, "", 10, 0},
    {"limit: exactly reached, nothing more", "Анна", "Ли", "А1 Н4 Н4 А1=10", "Л2 И10=12", 22, "2+2=4", 4, 4},
    {"limit: one letter past", "Анна", "Ли", "А1 Н4 Н4 +1:1=10", "Л2 И10=12", 22, "2+2=4", 4, 3},
    {"limit: a pasted page, 200 000 letters", Pasted(), "Я", "Б2 А1 Б2 +199997:299995=300000", "Я11=11", 300011,
     "3+0+0+0+1+1=5", 5, 3},
};

class Explain : public testing::TestWithParam<ExplainRow> {};

TEST_P(Explain, ShowsEveryStep)
{
    const ExplainRow &row = GetParam();
    const std::string firstBytes = NameUtf8ToCp1251(row.first);
    const std::string surnameBytes = NameUtf8ToCp1251(row.surname);
    // A negative limit calls without the third argument, which tests the default itself; casting
    // -1 to size_t would pass a huge limit instead.
    const NumberExplanation explanation =
        row.listed < 0 ? ExplainNumber(firstBytes, surnameBytes)
                       : ExplainNumber(firstBytes, surnameBytes, static_cast<std::size_t>(row.listed));
    EXPECT_EQ(Shown(explanation.firstName), row.firstShown);
    EXPECT_EQ(Shown(explanation.surname), row.surnameShown);
    EXPECT_EQ(explanation.total, row.total);
    EXPECT_EQ(Shown(explanation.steps), row.steps);
    EXPECT_EQ(explanation.number, row.number);
    // The row's own number is checked first, so the two calculations cannot pass merely by
    // agreeing on a wrong result.
    EXPECT_EQ(explanation.number, NameNumber(firstBytes, surnameBytes));
}

INSTANTIATE_TEST_SUITE_P(Names, Explain, testing::ValuesIn(kExplanations), RowName());

} // namespace
