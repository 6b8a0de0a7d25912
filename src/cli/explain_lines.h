#pragma once
// `velorith-cli --explain`: the core's explanation (calc/number_explanation.h) as lines
// of text.

#include <string>
#include <string_view>

namespace velorith {

// Lines (UTF-8, each ending in '\n') showing each field's letters with their
// values and the field's value, then the sum and every reduction step. The
// labels are the fields as typed (UTF-8); the fields themselves are the
// Windows-1251 bytes the calculation counts.
std::string ExplainNameNumber(std::string_view firstLabel, std::string_view firstName,
                              std::string_view surnameLabel, std::string_view surname);

} // namespace velorith
