#pragma once
// The name number: both fields upper-cased by the Windows-1251 mapping, each
// letter worth its column in LetterTable, the two sums added and reduced by
// digit sums until the result is 11 or less.
//
// Texts here are Windows-1251 bytes; turning a typed QString into them is the
// platform layer's job (FieldToCp1251).

#include "letter_table.h"

#include <cstdint>
#include <string_view>

namespace velorith {

// Column (1..11) of the cell holding `code`, 0 when no cell holds it.
constexpr int LetterValue(std::uint8_t code)
{
    // Every cell is looked at; the table holds distinct codes, so at most
    // one matches.
    int value = 0;
    for (const LetterRow &row : LetterTable) {
        for (int column = 0; column < kLetterColumns; ++column) {
            if (row[static_cast<std::size_t>(column)] == code && code != 0)
                value += column + 1;
        }
    }
    return value;
}

// Sum of the letter values of a text, each byte taken upper-cased by the
// Windows-1251 mapping. 64-bit: no paste is long enough to wrap it.
std::int64_t NameValue(std::string_view text);

// One step of the reduction: a sum above 11 becomes the sum of its decimal
// digits; 0 to 11 are final and stay as they are. Negative input is not a
// sum and gives 0.
std::int64_t ReductionStep(std::int64_t sum);

// Takes reduction steps until the number no longer changes: always 0..11.
int ReduceNumber(std::int64_t sum);

// Adds the values of both texts and reduces the sum. Always 0..11.
int NameNumber(std::string_view firstName, std::string_view surname);

} // namespace velorith
