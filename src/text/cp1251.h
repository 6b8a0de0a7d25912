#pragma once
// Windows-1251, the single-byte Cyrillic code page the names are counted in,
// and Windows-1252, which RTF files written on Western systems use.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velorith {

enum class CodePage { Cp1251, Cp1252 };

// The byte no code page cell holds: what encoding gives a character that has
// no Windows-1251 form.
inline constexpr std::uint8_t kUnmappable = 0x3F; // '?'

// Unicode of one byte. A byte the code page leaves undefined (0x98 in 1251;
// 0x81, 0x8D, 0x8F, 0x90, 0x9D in 1252) gives U+FFFD.
char32_t DecodeByte(CodePage page, std::uint8_t byte);
inline char32_t DecodeCp1251(std::uint8_t byte) { return DecodeByte(CodePage::Cp1251, byte); }

// Windows-1251 byte of a code point; kUnmappable when it has none.
std::uint8_t EncodeCp1251(char32_t codePoint);
std::string EncodeCp1251(std::u32string_view text);

// The code page's own upper-case mapping of one byte, as Windows applies it
// to single-byte text: а–я, ё, a–z and the other Cyrillic small letters to
// their capitals; every other byte unchanged.
std::uint8_t UpperCaseCp1251(std::uint8_t byte);
// Upper-cased copy of a whole text.
std::string UpperCaseCp1251(std::string_view text);

// UTF-8 helpers shared by the readers and the command line. A surrogate or
// a value past U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string &out, char32_t codePoint);
// Writes at `out`, which has room for four bytes; gives the length, 1 to 4.
std::size_t WriteUtf8(char *out, char32_t codePoint);
// Decodes the sequence at the start of `in`, which is not empty, into
// `codePoint`; gives how many bytes it took. A malformed sequence (a stray
// continuation byte, one cut short, an overlong form, a surrogate, a value
// past U+10FFFF) gives U+FFFD and takes one byte, so that what follows it
// still reads.
std::size_t ReadUtf8(std::string_view in, char32_t &codePoint);

} // namespace velorith
