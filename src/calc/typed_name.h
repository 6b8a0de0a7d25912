#pragma once
// A name typed as UTF-8 (velorith-cli's arguments) as the Windows-1251
// bytes the calculation counts. Put in composed form (NFC) with utf8proc's
// Unicode tables, then handed to the name rule of name_text.h, which the
// window (Qt's tables) and the Win32 program (Windows' NormalizeString)
// hand their own composed text to: only the tables differ, never the rule.
//
// Native builds only: utf8proc is a library of the system's, which the
// Windows and web builds neither have nor need (they compose with the
// system's and the browser's tables).

#include <string>
#include <string_view>

namespace velorith {

// The composed form (NFC) of UTF-8 text. A malformed sequence (a stray or
// missing continuation byte, an overlong form, an encoded surrogate, a value
// past U+10FFFF) is no character: its bytes stay as they are, and the text
// on either side of it is composed on its own.
std::string ComposedUtf8(std::string_view utf8);

// The bytes of a typed name: composed, then counted by the name rule. A
// malformed sequence becomes '?', which no letter cell holds.
std::string TypedNameToCp1251(std::string_view utf8);

} // namespace velorith
