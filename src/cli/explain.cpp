/*
 * Spells out as UTF-8 text how two name fields add up to one number. ExplainNameNumber has
 * ExplainField write a line for each field and takes the field's value from it by reference, so
 * the last line adds the very figures shown above it. DigitSum then supplies each reduction step,
 * the digits as text and their sum, until the number is 11 or less.
 */
#include "explain.h"

#include "calc/name_number.h"
#include "text/cp1251.h"

#include <cstdint>

namespace velorith {

namespace {

std::string ExplainField(std::string_view label, std::string_view field, std::int64_t &value)
{
    std::string line = label.empty() ? std::string("\"\"") : std::string(label);
    line += ": ";
    const std::string upper = UpperCaseCp1251(field);
    value = 0;
    bool first = true;
    for (const char c : upper) {
        const auto code = static_cast<std::uint8_t>(c);
        const int letter = LetterValue(code);
        // A byte worth 0 is left out altogether, so it brings neither a term nor a stray plus
        // sign.
        if (letter == 0)
            continue;
        if (!first)
            line += " + ";
        first = false;
        AppendUtf8(line, DecodeCp1251(code));
        line += ' ';
        line += std::to_string(letter);
        value += letter;
    }
    if (first)
        line += '0';
    else
        line += " = " + std::to_string(value);
    line += '\n';
    return line;
}

std::string DigitSum(std::int64_t number, std::int64_t &sum)
{
    const std::string digits = std::to_string(number);
    std::string shown;
    sum = 0;
    // Relies on a number without a minus sign, which would be counted as a digit; the caller
    // passes only numbers above 11.
    for (const char d : digits) {
        if (!shown.empty())
            shown += " + ";
        shown += d;
        sum += d - '0';
    }
    return shown;
}

} // namespace

std::string ExplainNameNumber(std::string_view firstLabel, std::string_view firstName,
                              std::string_view surnameLabel, std::string_view surname)
{
    std::int64_t firstValue = 0;
    std::int64_t surnameValue = 0;
    std::string out = ExplainField(firstLabel, firstName, firstValue);
    out += ExplainField(surnameLabel, surname, surnameValue);

    std::int64_t number = firstValue + surnameValue;
    out += std::to_string(firstValue) + " + " + std::to_string(surnameValue) + " = "
           + std::to_string(number);
    // 10 and 11 are left as they stand: 29 gives 2 + 9 = 11 and stops, while 39 gives 12 and then
    // 3.
    while (number > 11) {
        std::int64_t next = 0;
        out += " \u2192 " + DigitSum(number, next);
        out += " = " + std::to_string(next);
        number = next;
    }
    out += '\n';
    return out;
}

} // namespace velorith
