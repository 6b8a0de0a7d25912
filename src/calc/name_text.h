#pragma once
// A typed name as the Windows-1251 bytes the calculation counts. Every front
// end (the window, velorith-cli, the web page) puts the typed text in
// composed form (NFC) with its own Unicode tables and then comes here, so the
// rule for what a character counts as lives in this one place. velorith-cli
// composes with utf8proc's tables, in typed_name.h.

#include <cstdint>
#include <string>
#include <string_view>

namespace velorith {

// The byte one character counts as. A character Windows-1251 has is itself
// (ё, й, and also ў or і, which no letter cell holds). One it lacks that
// decomposes into a Russian letter and combining marks counts as that letter:
// composing makes е + U+0300 the single character ѐ, which must still count
// as е. Anything else is kUnmappable, which no cell holds.
std::uint8_t NameCharToCp1251(char32_t codePoint);

// A whole name, already composed. A malformed UTF-8 sequence, or a lone
// surrogate in UTF-16, is no character and becomes kUnmappable.
std::string NameUtf8ToCp1251(std::string_view utf8);
std::string NameUtf16ToCp1251(std::u16string_view utf16);

} // namespace velorith
