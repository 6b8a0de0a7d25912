#pragma once
// Text decoded a byte at a time, as the readers do it: each byte's UTF-8
// form looked up in a table and written straight into the document.

#include "cp1251.h"

#include <array>
#include <cstdint>

namespace velorith {

// A byte's UTF-8 form: one to three bytes, since every code page byte
// lies in the Basic Multilingual Plane.
struct Utf8OfByte {
    std::uint8_t length = 0;
    std::array<char, 3> bytes{};
};
using Utf8ByteTable = std::array<Utf8OfByte, 256>;

// The table of a code page; a byte it leaves undefined gives U+FFFD.
const Utf8ByteTable &Utf8TableOf(CodePage page);

// The table for text in a code page not decoded: ASCII kept, every other
// byte U+FFFD.
const Utf8ByteTable &AsciiOnlyUtf8Table();

} // namespace velorith
