#pragma once

#include "text_sink.h"

#include <string_view>

namespace velorith {

// Plain text: Windows-1251, or UTF-8 when it starts with the UTF-8 byte-order
// mark. CR, LF and CR LF each end a line; every line is a paragraph. Never
// fails.
void ReadPlainText(std::string_view bytes, TextSink &sink);

} // namespace velorith
