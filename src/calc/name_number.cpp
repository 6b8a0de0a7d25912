#include "name_number.h"

#include "text/cp1251.h"

#include <array>

namespace velorith {

namespace {

// kValueOfByte[b] == LetterValue(UpperCaseCp1251(b)), made by the compiler
// from the letter table, so the hot loop is one lookup per byte instead of
// an upper-casing and 33 comparisons.
constexpr std::array<std::uint8_t, 256> MakeValueLookup()
{
    std::array<std::uint8_t, 256> lookup{};
    for (unsigned b = 0; b < 256; ++b)
        lookup[b] = static_cast<std::uint8_t>(LetterValue(UpperCaseCp1251(static_cast<std::uint8_t>(b))));
    return lookup;
}

constexpr std::array<std::uint8_t, 256> kValueOfByte = MakeValueLookup();

static_assert(kValueOfByte[0xE5] == 6 && kValueOfByte[0xB8] == 7, "е is worth 6, ё 7");
static_assert(kValueOfByte['A'] == 0 && kValueOfByte[0] == 0);

} // namespace

std::int64_t NameValue(std::string_view text)
{
    std::int64_t sum = 0;
    for (const char c : text)
        sum += kValueOfByte[static_cast<std::uint8_t>(c)];
    return sum;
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
    return ReduceNumber(NameValue(firstName) + NameValue(surname));
}

} // namespace velorith
