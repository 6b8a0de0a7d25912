#pragma once
// A name field's text as the Windows-1251 bytes the calculation counts: put
// in composed form (NFC) by Windows' own NormalizeString, then handed to the
// core's rule for what each character counts as (calc/name_text.h).

#include "win_api.h"

#include <string>
#include <string_view>

namespace velorith::win {

// The composed form of a text. A lone surrogate, which NormalizeString
// refuses, stays as it is, and the text on either side of it is composed.
std::wstring Composed(std::wstring_view text);

// The bytes of a typed name.
std::string NameToCp1251(std::wstring_view typed);

// The text of an edit control, whole.
std::wstring WindowText(HWND window);

// The bytes of what a name field holds.
std::string FieldToCp1251(HWND field);

} // namespace velorith::win
