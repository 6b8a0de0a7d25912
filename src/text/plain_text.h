#pragma once

#include "text_document.h"

#include <string_view>

namespace velorith {

// Plain text: Windows-1251, or UTF-8 when it starts with the UTF-8 byte-order
// mark. CR, LF and CR LF each end a line; every line is a paragraph, in the
// all-default formats. Never fails on the bytes; gives false, and leaves the
// document empty, when the text is beyond `limits`.
bool ReadPlainText(std::string_view bytes, TextDocument &document, const TextLimits &limits = {});

} // namespace velorith
