#pragma once
// Splits RTF into its tokens: group braces, control words with their
// optional signed parameter, control symbols, text and \bin data.
//
// Text tokens hold bytes still in the document's code page. A run of text
// takes in the escapes that stand for one byte or character of text, so
// the reader sees "\'e0\'e1c\{" as the four bytes e0 e1 'c' '{':
//   \'hh        the byte hh
//   \{ \} \\    the brace or backslash itself
// Line feeds and carriage returns in the file are not text and are dropped;
// "\'0d" and "\'0a" are text bytes and reach the reader.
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

#include <cstdint>
#include <string>
#include <string_view>

namespace velorith {

enum class RtfTokenKind {
    End,          // no more input
    GroupOpen,    // {
    GroupClose,   // }
    ControlWord,  // \name or \nameN, its delimiting space consumed
    ControlSymbol, // \ and one character other than a letter, ' { } or \ ;
                  // a backslash before CR or LF gives '\n'
    Text,         // bytes of text in the document's code page
    Binary,       // the raw bytes of a \binN (the \bin itself is not a token)
};

struct RtfToken {
    RtfTokenKind kind = RtfTokenKind::End;
    std::size_t offset = 0;   // where the token starts in the input
    std::string_view name;    // ControlWord: its letters
    bool hasParameter = false;
    std::int32_t parameter = 0;
    char symbol = 0;          // ControlSymbol
    std::string_view bytes;   // Text and Binary; valid until the next call
};

class RtfTokenizer {
public:
    // With keepText false, text tokens are scanned but not collected (their
    // bytes stay empty): a quick pass that only checks the structure.
    explicit RtfTokenizer(std::string_view input, bool keepText = true);

    // The next token. A token of kind End is returned at the end and on
    // damage; Status() tells them apart.
    RtfToken Next();
    RtfStatus Status() const { return m_status; }
    std::size_t Position() const { return m_pos; }

private:
    RtfToken ReadControl();
    RtfToken ReadText();

    std::string_view m_input;
    std::size_t m_pos = 0;
    bool m_keepText = true;
    std::string m_text;
    RtfStatus m_status;
};

} // namespace velorith
