#pragma once
// The letter table gives each of the 33 upper-case Russian letters its value:
// the column, 1 to 11, of the cell that holds its Windows-1251 code. It is
// empty (all zero) until BuildLetterTable fills it; every calculation reads it.

#include <array>
#include <cstdint>

namespace velorith {

inline constexpr int kLetterRows = 3;
inline constexpr int kLetterColumns = 11;

using LetterRow = std::array<std::uint8_t, kLetterColumns>;
using LetterTableCells = std::array<LetterRow, kLetterRows>;

// Row after row, column 1 of a row at index 0.
extern LetterTableCells LetterTable;

// Fills LetterTable with the alphabet in order, Ё right after Е.
void BuildLetterTable();

// Empties the table again, as it is at program start (for tests).
void ClearLetterTable();

} // namespace velorith
