#pragma once
// UTF-8, in which the core and the model speak, to and from Windows' UTF-16.
// Ill-formed input never fails: a bad sequence becomes U+FFFD.

#include <string>
#include <string_view>

namespace velorith::win {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A caption for a static label: the model breaks a caption's lines with a
// lone carriage return, which a label shows only as CR LF.
std::wstring LabelCaption(std::string_view utf8);

} // namespace velorith::win
