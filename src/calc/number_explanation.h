#pragma once
// How a name number comes about, step by step: each name's counted letters
// with their values, the sum of both names and every reduction step. The
// front ends only lay it out (velorith-cli --explain as lines of text, the
// web page as elements); what counts and how is decided here.

#include <cstddef>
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
    std::int64_t moreLetters = 0;       // counted letters past those listed, when a limit was asked for
    std::int64_t moreValue = 0;         // what those add up to
    std::int64_t value = 0;             // the sum of every counted letter, listed or not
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

inline constexpr std::size_t kListEveryLetter = static_cast<std::size_t>(-1);

// The fields are the Windows-1251 bytes the calculation counts (see
// calc/name_text.h). Each name lists at most `listedLetters` of its counted
// letters; the others are only counted and summed, so that a pasted page of
// text explains in as little as it takes to show. The totals and the number
// are the same whatever the limit.
NumberExplanation ExplainNumber(std::string_view firstName, std::string_view surname,
                                std::size_t listedLetters = kListEveryLetter);

} // namespace velorith
