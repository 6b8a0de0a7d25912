#include "name_number.h"

#include "letter_table.h"
#include "text/cp1251.h"

#include <array>

namespace velorith {

namespace {

// valueOfByte[b] == LetterValue(UpperCaseCp1251(b)), rebuilt with the table,
// so the hot loop is one lookup per byte instead of 33 comparisons.
std::array<std::uint8_t, 256> valueOfByte{};

} // namespace

void detail::RebuildValueLookup()
{
    for (unsigned b = 0; b < 256; ++b) {
        const auto code = static_cast<std::uint8_t>(b);
        valueOfByte[b] = static_cast<std::uint8_t>(LetterValue(UpperCaseCp1251(code)));
    }
}

int LetterValue(std::uint8_t code)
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

std::int64_t NameValue(std::string_view upperCased)
{
    std::int64_t sum = 0;
    for (const char c : upperCased)
        sum += LetterValue(static_cast<std::uint8_t>(c));
    return sum;
}

std::int64_t NameValueAnyCase(std::string_view text)
{
    // Four independent sums let the compiler keep several loads in flight.
    std::uint64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += valueOfByte[p[i]];
        s1 += valueOfByte[p[i + 1]];
        s2 += valueOfByte[p[i + 2]];
        s3 += valueOfByte[p[i + 3]];
    }
    for (; i < n; ++i)
        s0 += valueOfByte[p[i]];
    return static_cast<std::int64_t>(s0 + s1 + s2 + s3);
}

std::int64_t ReductionStep(std::int64_t sum)
{
    if (sum < 0)
        return 0;
    if (sum <= 11)
        return sum;
    std::int64_t digits = 0;
    for (std::int64_t rest = sum; rest > 0; rest /= 10)
        digits += rest % 10;
    return digits;
}

int ReduceNumber(std::int64_t sum)
{
    // A digit sum is smaller than any number of two digits or more, so this
    // ends after a few steps.
    for (std::int64_t next = ReductionStep(sum); next != sum; next = ReductionStep(sum))
        sum = next;
    return static_cast<int>(sum);
}

int NameNumber(std::string_view firstName, std::string_view surname)
{
    return ReduceNumber(NameValueAnyCase(firstName) + NameValueAnyCase(surname));
}

} // namespace velorith
