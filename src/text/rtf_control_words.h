#pragma once
// What the reader does with each control word it knows. Control words not in
// the table are ignored; the text around them is kept.

#include <string_view>

namespace velorith {

enum class RtfWordKind {
    Flag,        // acts by being there: \par, \pard, \qc …
    Toggle,      // switches a property on; with a parameter of 0, off: \b, \b0
    Value,       // takes its parameter: \fs24, \cf2, \u1071 …
    Destination, // starts a part of the document that is not body text
    Symbol,      // stands for one character: \emdash, \tab …
};

enum class RtfAction {
    // Flags
    ParagraphEnd, // \par and the other breaks that end a paragraph
    ResetParagraph,
    ResetCharacter,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    UnderlineOff,
    ObjectResult, // \result: the shown form of an embedded object
    // Toggles
    Bold,
    Italic,
    Underline,
    Strike,
    Hidden,
    // Values
    FirstLineIndent,
    LeftIndent,
    RightIndent,
    SpaceBefore,
    SpaceAfter,
    FontSize,
    Color,
    Highlight,
    Font,
    DefaultFont,
    AnsiCodePage,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    Unicode,
    UnicodeSkip,
    // Destinations
    FontTable,
    ColorTable,
    Object,
    Skip, // any other destination whose content is not body text
    // Symbols
    Character, // `character` says which
};

struct RtfControlWord {
    std::string_view name;
    RtfWordKind kind;
    RtfAction action;
    char32_t character = 0; // Symbol: the character it stands for
};

// The entry for a control word's name; nullptr when the reader does not
// know it.
const RtfControlWord *FindRtfControlWord(std::string_view name);

} // namespace velorith
