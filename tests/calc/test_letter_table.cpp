// The letter table as the calculation sees it: the alphabet from А in code
// order, Ё slipped in after Е.

#include "test_rows.h"

#include "calc/letter_table.h"
#include "calc/name_number.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <string>

using namespace velorith;
using velorith::test::NamedRow;
using velorith::test::RowName;

namespace {

struct CellRow : NamedRow {
    char32_t letter;
    int row;
    int column;
};

const CellRow kCells[] = {
    {"A first cell", U'А', 1, 1},
    {"Ye before Yo", U'Е', 1, 6},
    {"Yo apart from Ye", U'Ё', 1, 7},
    {"Zhe moved on by Yo", U'Ж', 1, 8},
    {"Short I end of row 1", U'Й', 1, 11},
    {"Ka start of row 2", U'К', 2, 1},
    {"Pe", U'П', 2, 6},
    {"Er", U'Р', 2, 7},
    {"Ef end of row 2", U'Ф', 2, 11},
    {"Kha start of row 3", U'Х', 3, 1},
    {"hard sign", U'Ъ', 3, 6},
    {"Yery", U'Ы', 3, 7},
    {"Ya last cell", U'Я', 3, 11},
};

class Cells : public testing::TestWithParam<CellRow> {};

TEST_P(Cells, HoldTheLetterWorthTheirColumn)
{
    const CellRow &row = GetParam();
    const std::uint8_t code = EncodeCp1251(row.letter);
    EXPECT_EQ(LetterTable[static_cast<std::size_t>(row.row - 1)][static_cast<std::size_t>(row.column - 1)], code);
    EXPECT_EQ(LetterValue(code), row.column);
}

INSTANTIATE_TEST_SUITE_P(Letters, Cells, testing::ValuesIn(kCells), RowName());

// The whole table, written out row by row as the alphabet reads: every cell,
// not only the rows above.
TEST(LetterTable, ReadsAsTheAlphabetRowByRow)
{
    const std::u32string expected[kLetterRows] = {
        U"АБВГДЕЁЖЗИЙ",
        U"КЛМНОПРСТУФ",
        U"ХЦЧШЩЪЫЬЭЮЯ",
    };
    for (std::size_t row = 0; row < LetterTable.size(); ++row) {
        std::u32string letters;
        for (const std::uint8_t cell : LetterTable[row])
            letters += DecodeCp1251(cell);
        EXPECT_EQ(letters, expected[row]) << "row " << row + 1;
    }
}

} // namespace
