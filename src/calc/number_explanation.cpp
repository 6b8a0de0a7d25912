/*
 * Retraces the name number calculation while recording its parts. ExplainName sums one field
 * letter by letter; ExplainNumber adds both sums and reduces them with ReductionStep, keeping
 * every step that changes the number.
 */
#include "number_explanation.h"

#include "name_number.h"
#include "text/cp1251.h"

namespace velorith {

namespace {

NameBreakdown ExplainName(std::string_view field, std::size_t listedLetters)
{
    NameBreakdown name;
    for (const char c : UpperCaseCp1251(field)) {
        const auto code = static_cast<std::uint8_t>(c);
        const int value = LetterValue(code);
        if (value == 0)
            continue;
        // Letters past the limit still go into name.value, so the total does not depend on
        // listedLetters.
        if (name.letters.size() >= listedLetters) {
            ++name.moreLetters;
            name.moreValue += value;
            name.value += value;
            continue;
        }
        CountedLetter letter;
        AppendUtf8(letter.letter, DecodeCp1251(code));
        letter.value = value;
        name.letters.push_back(std::move(letter));
        name.value += value;
    }
    return name;
}

std::vector<int> DecimalDigits(std::int64_t number)
{
    std::vector<int> digits;
    // Most significant digit first. The number must not be negative, since a minus sign would be
    // taken for a digit.
    for (const char d : std::to_string(number))
        digits.push_back(d - '0');
    return digits;
}

} // namespace

NumberExplanation ExplainNumber(std::string_view firstName, std::string_view surname,
                                std::size_t listedLetters)
{
    NumberExplanation out;
    out.firstName = ExplainName(firstName, listedLetters);
    out.surname = ExplainName(surname, listedLetters);
    out.total = out.firstName.value + out.surname.value;
    std::int64_t number = out.total;
    // A total of 99 records {9, 9} with 18, then {1, 8} with 9, and stops because 9 reduces to
    // itself.
    for (std::int64_t next = ReductionStep(number); next != number; next = ReductionStep(number)) {
        out.steps.push_back({DecimalDigits(number), next});
        number = next;
    }
    out.number = static_cast<int>(number);
    return out;
}

} // namespace velorith
