#pragma once
// What the reader does with each control word it knows. Control words not in
// the table are ignored; the text around them is kept.

#include <string_view>

namespace velorith {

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
    LineSpacing,         // \sl
    LineSpacingMultiple, // \slmult: 1 makes \sl a multiple of a line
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
    RtfAction action;
    char32_t character = 0; // Symbol: the character it stands for
};

// The entry for a control word's name; nullptr when the reader does not
// know it.
const RtfControlWord *FindRtfControlWord(std::string_view name);

} // namespace velorith
