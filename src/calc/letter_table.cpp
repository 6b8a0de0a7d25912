#include "letter_table.h"

#include "name_number.h"

namespace velorith {

LetterTableCells LetterTable{};

namespace {
constexpr std::uint8_t kCodeA = 0xC0;  // А
constexpr std::uint8_t kCodeYe = 0xC5; // Е
constexpr std::uint8_t kCodeYo = 0xA8; // Ё, which the code page keeps apart
} // namespace

void BuildLetterTable()
{
    // Ё sits far from the rest of the alphabet in the code page, so the table
    // is built by walking the codes from А and slipping Ё in after Е.
    std::uint8_t code = kCodeA;
    std::uint8_t previous = 0; // the first cell has none before it
    for (LetterRow &row : LetterTable) {
        for (std::uint8_t &cell : row) {
            if (previous == kCodeYe) {
                cell = kCodeYo;
            } else {
                cell = code;
                ++code;
            }
            previous = cell;
        }
    }
    detail::RebuildValueLookup();
}

void ClearLetterTable()
{
    LetterTable = {};
    detail::RebuildValueLookup();
}

} // namespace velorith
