#pragma once
// Windows-1251, the single-byte Cyrillic code page the names are counted in,
// and Windows-1252, which RTF files written on Western systems use.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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

namespace detail {

// Upper-case partners among 0x80..0xBF: small letter byte -> capital byte.
inline constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 15> kCp1251SmallToCapital = {{
    {0x90, 0x80}, // ђ Ђ
    {0x83, 0x81}, // ѓ Ѓ
    {0x9A, 0x8A}, // љ Љ
    {0x9C, 0x8C}, // њ Њ
    {0x9D, 0x8D}, // ќ Ќ
    {0x9E, 0x8E}, // ћ Ћ
    {0x9F, 0x8F}, // џ Џ
    {0xA2, 0xA1}, // ў Ў
    {0xBC, 0xA3}, // ј Ј
    {0xB4, 0xA5}, // ґ Ґ
    {0xB8, 0xA8}, // ё Ё
    {0xBA, 0xAA}, // є Є
    {0xB3, 0xB2}, // і І
    {0xBF, 0xAF}, // ї Ї
    {0xBE, 0xBD}, // ѕ Ѕ
}};

constexpr std::array<std::uint8_t, 256> MakeCp1251UpperTable()
{
    std::array<std::uint8_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = static_cast<std::uint8_t>(b);
    for (unsigned b = 'a'; b <= 'z'; ++b)
        table[b] = static_cast<std::uint8_t>(b - 0x20);
    for (unsigned b = 0xE0; b <= 0xFF; ++b)
        table[b] = static_cast<std::uint8_t>(b - 0x20);
    for (const auto &[small, capital] : kCp1251SmallToCapital)
        table[small] = capital;
    return table;
}

inline constexpr std::array<std::uint8_t, 256> kCp1251Upper = MakeCp1251UpperTable();

} // namespace detail

// The code page's own upper-case mapping of one byte, as Windows applies it
// to single-byte text: а–я, ё, a–z and the other Cyrillic small letters to
// their capitals; every other byte unchanged. Known at compile time, so
// that tables built on it are too.
constexpr std::uint8_t UpperCaseCp1251(std::uint8_t byte)
{
    return detail::kCp1251Upper[byte];
}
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
// The length of the well-formed character at the start of `in`, which is
// not empty; 0 when what starts there is malformed.
std::size_t WellFormedUtf8Length(std::string_view in);

} // namespace velorith
