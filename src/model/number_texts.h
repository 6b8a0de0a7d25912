#pragma once
// The texts of the name numbers: which numbers have one, where each is, what
// screen readers call the view showing it, and loading it in the words the
// user is told when that fails.

#include "text/text_document.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace velorith {

// 1 to 11 have a text; 0, the number of names without a Russian letter,
// has none.
bool HasText(int number);

// gstxt/gs<number> of the data folder, read whole. A text that cannot be
// loaded raises ProgramError with its message (see messages.h).
TextDocument LoadNumberText(const std::filesystem::path &dataFolder, int number);

// The same from the bytes of such a file (the web page has them built in).
TextDocument ReadNumberText(std::string_view bytes);

// The text for number 1 that the number's view holds before any text is
// loaded, from the bytes stored with the program: UTF-8 (with or without
// its byte-order mark), or RTF.
TextDocument ReadPlaceholderText(std::string_view bytes);

// What screen readers call the view of a number's text: "Описание числа 10";
// before any text is shown (0), "Описание числа".
std::string NumberTextName(int number);

} // namespace velorith
