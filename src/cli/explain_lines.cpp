/*
 * Lays out as text the breakdown that ExplainNumber returns, without calculating anything itself.
 * FieldLine writes the line for one name field; ExplainNameNumber joins the two and adds a last
 * line with the total and the reduction steps.
 */
#include "explain_lines.h"

#include "calc/number_explanation.h"

namespace velorith {

namespace {

std::string FieldLine(std::string_view label, const NameBreakdown &name)
{
    std::string line = label.empty() ? std::string("\"\"") : std::string(label);
    line += ": ";
    bool first = true;
    for (const CountedLetter &letter : name.letters) {
        if (!first)
            line += " + ";
        first = false;
        line += letter.letter + ' ' + std::to_string(letter.value);
    }
    // Still true when no letter was listed: the line is then just the label and 0, with no equals
    // sign.
    if (first)
        line += '0';
    else
        line += " = " + std::to_string(name.value);
    line += '\n';
    return line;
}

} // namespace

std::string ExplainNameNumber(std::string_view firstLabel, std::string_view firstName,
                              std::string_view surnameLabel, std::string_view surname)
{
    const NumberExplanation explanation = ExplainNumber(firstName, surname);
    std::string out = FieldLine(firstLabel, explanation.firstName);
    out += FieldLine(surnameLabel, explanation.surname);
    out += std::to_string(explanation.firstName.value) + " + " + std::to_string(explanation.surname.value)
           + " = " + std::to_string(explanation.total);
    // With no steps the line ends at the total; a step with digits 2 and 9 and sum 11 adds an
    // arrow and "2 + 9 = 11".
    for (const ReductionStepShown &step : explanation.steps) {
        out += " \u2192 ";
        for (std::size_t i = 0; i < step.digits.size(); ++i)
            out += (i == 0 ? "" : " + ") + std::to_string(step.digits[i]);
        out += " = " + std::to_string(step.sum);
    }
    out += '\n';
    return out;
}

} // namespace velorith
