#pragma once
// Splits RTF into its tokens: group braces, control words with their
// optional signed parameter, control symbols, text and \bin data.
//
// A run of text takes in the escapes that stand for one byte of text; it is
// read a byte at a time, still in the document's code page, so that
// "\'e0\'e1c\{" gives the four bytes e0 e1 'c' '{':
//   \'hh        the byte hh
//   \{ \} \\    the brace or backslash itself
// Line feeds and carriage returns in the file are not text and are dropped;
// "\'0d" and "\'0a" are text bytes and reach the reader. The reader
// decodes each byte straight into the document as it is read, so a run is
// gone through once: the tokenizer only finds its start, and after it,
// goes on from wherever reading it stopped.
//
// The input may come in pieces, as a file is read. A token is only handed
// on whole: where the rest of a piece might be cut short (a control word,
// an escape), Next() says NeedMore, and the next piece starts with that
// rest. A run of text may be handed on in parts, which reads the same.
//
// Damage the tokenizer mends quietly:
//   \' without two hex digits after it: the \' is dropped, what follows is
//     read as usual (never a NUL byte in its place);
//   a lone backslash at the very end: dropped;
//   a parameter too big for 32 bits: clamped to the nearest 32-bit value,
//     all its digits consumed.
// The one damage it reports: a \binN whose N bytes run past the end
// (RtfError::BinaryPastEnd).

#include "rtf_error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velorith {

enum class RtfTokenKind {
    End,          // no more input
    GroupOpen,    // {
    GroupClose,   // }
    ControlWord,  // \name or \nameN, its delimiting space consumed
    ControlSymbol, // \ and one character other than a letter, ' { } or \ ;
                  // a backslash before CR or LF gives '\n'
    Text,         // a run of text: read it through RtfTokenizer::Text()
    Binary,       // the data of a \binN, skipped (the \bin itself is not a token)
    NeedMore,     // the rest of this piece does not make a whole token
};

struct RtfToken {
    RtfTokenKind kind = RtfTokenKind::End;
    std::size_t offset = 0;   // where the token starts in the whole input
    std::string_view name;    // ControlWord: its letters
    bool hasParameter = false;
    std::int32_t parameter = 0;
    char symbol = 0;          // ControlSymbol
};

namespace rtf_detail {

// The value of a hex digit; -1 for any other byte.
inline constexpr std::array<std::int8_t, 256> kHexValue = [] {
    std::array<std::int8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        if (c >= '0' && c <= '9')
            table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
        else
            table[static_cast<std::size_t>(c)] = -1;
    }
    return table;
}();

// Bytes that are not simply text where they stand.
inline constexpr std::array<bool, 256> kNotPlainText = [] {
    std::array<bool, 256> table{};
    for (const char c : {'{', '}', '\\', '\r', '\n'})
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// After a backslash: the escapes that stand for text and stay inside a run
// of it (\'hh, \{, \}, \\), as against control words and symbols.
constexpr bool IsTextEscape(char next)
{
    return next == '\'' || next == '{' || next == '}' || next == '\\';
}

} // namespace rtf_detail

// The bytes of text in a run, one at a time, read where they lie in the
// input; the run ends at a brace, a control word or symbol, or the end (of
// the piece, when an escape might be cut short there).
class RtfText {
public:
    RtfText() = default;
    RtfText(std::string_view input, std::size_t start, bool last)
        : m_input(input)
        , m_pos(start)
        , m_last(last)
    {
    }

    // The next byte of text; false at the end of the run.
    bool Next(std::uint8_t &byte);
    // Whether any byte of text was read from the run.
    bool HadText() const { return m_hadText; }
    // Where the rest of the run starts; at its end, where the run ended.
    std::size_t Position() const { return m_pos; }

private:
    std::string_view m_input;
    std::size_t m_pos = 0;
    bool m_last = true;
    bool m_hadText = false;
};

// Inline: the reader calls it for every byte of text.
inline bool RtfText::Next(std::uint8_t &byte)
{
    const std::size_t size = m_input.size();
    while (m_pos < size) {
        const auto c = static_cast<std::uint8_t>(m_input[m_pos]);
        if (!rtf_detail::kNotPlainText[c]) {
            ++m_pos;
            byte = c;
            m_hadText = true;
            return true;
        }
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (c != '\\' || m_pos + 1 >= size)
            return false; // a brace, or a backslash at the end
        const char next = m_input[m_pos + 1];
        if (!rtf_detail::IsTextEscape(next))
            return false;
        if (next == '\'' && m_pos + 3 >= size && !m_last)
            return false; // the next piece tells whether its digits follow
        if (next != '\'') {
            byte = static_cast<std::uint8_t>(next);
            m_pos += 2;
            m_hadText = true;
            return true;
        }
        using rtf_detail::kHexValue;
        const int high = m_pos + 2 < size ? kHexValue[static_cast<unsigned char>(m_input[m_pos + 2])] : -1;
        const int low = m_pos + 3 < size ? kHexValue[static_cast<unsigned char>(m_input[m_pos + 3])] : -1;
        if (high < 0 || low < 0) {
            m_pos += 2; // a broken \' is dropped; what follows reads as usual
            continue;
        }
        byte = static_cast<std::uint8_t>(high * 16 + low);
        m_pos += 4;
        m_hadText = true;
        return true;
    }
    return false;
}

class RtfTokenizer {
public:
    // The whole input, or its first piece when `last` is false.
    explicit RtfTokenizer(std::string_view input = {}, bool last = true);

    // The next piece of input: the Unread() bytes the last one ended with,
    // then what follows them.
    void Continue(std::string_view input, bool last);
    std::size_t Unread() const { return m_input.size() - m_pos; }

    // The next token. A token of kind End is returned at the end and on
    // damage; Status() tells them apart.
    RtfToken Next();
    RtfStatus Status() const { return m_status; }

    // The run of the Text token last returned, for reading as far as the
    // reader likes; the next token comes after the whole run. A run may turn
    // out to hold no text at all: a broken \' alone, say.
    RtfText &Text() { return m_text; }
    // Reads what is left of that run; gives whether the run held any text.
    bool FinishText();

private:
    RtfToken ReadControl();
    RtfToken NeedMore(std::size_t from);

    std::string_view m_input;
    std::size_t m_pos = 0;
    std::size_t m_base = 0; // where m_input starts in the whole input
    bool m_last = true;
    std::size_t m_binaryLeft = 0; // bytes of \bin data still to skip
    std::size_t m_binaryOffset = 0;
    RtfText m_text;
    bool m_inText = false;
    RtfStatus m_status;
};

} // namespace velorith
