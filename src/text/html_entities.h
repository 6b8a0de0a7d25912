#pragma once
// HTML character references: &name; &#decimal; &#xhex;

#include <cstddef>
#include <string_view>

namespace velorith {

// Reads the character reference at the start of `in`, which begins with
// '&'; gives how many bytes it took and its character in `codePoint`, or 0
// when it is no reference the reader knows, so that the '&' reads as itself.
//
// A named reference needs its ';' and must be one of HTML 4's (Latin-1,
// symbols and Greek, the typographic marks) or &apos; or &numero;; a numeric
// one may leave the ';' out. As browsers do, a numeric value of 0, a
// surrogate or one past U+10FFFF gives U+FFFD, and 0x80 to 0x9F are
// Windows-1252's characters for those bytes (&#150; is an en dash).
std::size_t ReadHtmlEntity(std::string_view in, char32_t &codePoint);

} // namespace velorith
