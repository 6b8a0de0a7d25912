#pragma once
// How a name number comes about, step by step: each name's counted letters
// with their values, the sum of both names and every reduction step. The
// front ends only lay it out (velorith-cli --explain as lines of text, the
// web page as elements); what counts and how is decided here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velorith {

struct CountedLetter {
    std::string letter; // the upper-cased letter the table holds, UTF-8
    int value = 0;      // its column, 1..11
    friend bool operator==(const CountedLetter &, const CountedLetter &) = default;
};

struct NameBreakdown {
    std::vector<CountedLetter> letters; // in the name's order; what counts nothing is left out
    std::int64_t value = 0;             // their sum
    friend bool operator==(const NameBreakdown &, const NameBreakdown &) = default;
};

struct ReductionStepShown {
    std::vector<int> digits; // the decimal digits of the number reduced
    std::int64_t sum = 0;    // what they add up to
    friend bool operator==(const ReductionStepShown &, const ReductionStepShown &) = default;
};

struct NumberExplanation {
    NameBreakdown firstName;
    NameBreakdown surname;
    std::int64_t total = 0;                 // firstName.value + surname.value
    std::vector<ReductionStepShown> steps;  // none when the total is 11 or less
    int number = 0;                         // the name number, 0..11
};

// The fields are the Windows-1251 bytes the calculation counts (see
// text/name_text.h).
NumberExplanation ExplainNumber(std::string_view firstName, std::string_view surname);

} // namespace velorith
