#pragma once
// The letter table gives each of the 33 upper-case Russian letters its value:
// the column, 1 to 11, of the cell that holds its Windows-1251 code. It is a
// constant, made by the compiler from the alphabet rule below, so no
// calculation can ever meet it unfilled.

#include <array>
#include <cstdint>

namespace velorith {

inline constexpr int kLetterRows = 3;
inline constexpr int kLetterColumns = 11;

using LetterRow = std::array<std::uint8_t, kLetterColumns>;
using LetterTableCells = std::array<LetterRow, kLetterRows>;

// The alphabet in order, row after row: the codes from А (0xC0) on, with Ё
// (0xA8), which the code page keeps far from the rest, slipped in right
// after Е (0xC5), so that every later letter moves one column on.
constexpr LetterTableCells MakeLetterTable()
{
    constexpr std::uint8_t kCodeA = 0xC0;  // А
    constexpr std::uint8_t kCodeYe = 0xC5; // Е
    constexpr std::uint8_t kCodeYo = 0xA8; // Ё
    LetterTableCells table{};
    std::uint8_t code = kCodeA;
    std::uint8_t previous = 0; // the first cell has none before it
    for (LetterRow &row : table) {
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
    return table;
}

// Row after row, column 1 of a row at index 0.
inline constexpr LetterTableCells LetterTable = MakeLetterTable();

namespace detail {

// Every cell holds one of the 33 capitals, Ё (0xA8) and А..Я (0xC0..0xDF),
// and each of them is in exactly one cell.
constexpr bool HoldsEachCapitalOnce(const LetterTableCells &table)
{
    std::array<int, 256> seen{};
    for (const LetterRow &row : table)
        for (const std::uint8_t cell : row)
            ++seen[cell];
    for (unsigned code = 0; code < 256; ++code) {
        const bool capital = code == 0xA8 || (code >= 0xC0 && code <= 0xDF);
        if (seen[code] != (capital ? 1 : 0))
            return false;
    }
    return true;
}

} // namespace detail

static_assert(detail::HoldsEachCapitalOnce(LetterTable));
static_assert(LetterTable[0][5] == 0xC5 && LetterTable[0][6] == 0xA8, "Ё comes right after Е");
static_assert(LetterTable[2][10] == 0xDF, "Я fills the last cell");

} // namespace velorith
