#pragma once
// What a text is made of: runs of text with their character format, line
// breaks, and paragraph ends with their paragraph format. A TextDocument
// holds them and plays them into a sink: the window's builds a rich text
// document from them, the command line's prints plain text, the web page's
// writes JSON.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velorith {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int halfPoints = 0;            // font size in half points; 0 = the view's own
    std::optional<Rgb> color;      // none = the view's own
    std::optional<Rgb> highlight;  // none = no highlight
    friend bool operator==(const CharFormat &, const CharFormat &) = default;
};

enum class Alignment : std::uint8_t { Left, Center, Right, Justify };

// How far apart the lines of a paragraph stand.
enum class LineSpacing : std::uint8_t {
    Auto,     // as the line's tallest character needs
    AtLeast,  // lineSpacing twips, or more where a line needs it
    Exactly,  // lineSpacing twips, whatever the line holds
    Multiple, // lineSpacing 240ths of the automatic height: 240 single, 276 1.15 lines
};

// The widest values a reader puts into a format. A larger font size than
// the largest editors offer (1638 pt), or indents and spacing beyond the
// widest page they offer (22 inches), are damage; they are held there so
// that no paragraph is pushed out of sight by a stray number.
inline constexpr int kMaxHalfPoints = 3276;
inline constexpr int kMaxParagraphTwips = 31680;

// Indents and spacing are in twips (1/1440 inch), as RTF gives them.
struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    LineSpacing lineSpacingRule = LineSpacing::Auto;
    int firstLineIndent = 0; // from the left indent; negative hangs
    int leftIndent = 0;
    int rightIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // see lineSpacingRule; 0 with Auto
    friend bool operator==(const ParagraphFormat &, const ParagraphFormat &) = default;
};

class TextSink {
public:
    virtual ~TextSink() = default;
    // A run of text in one format: never empty, valid UTF-8, and free of
    // control characters but tab, as TextDocument keeps it. Nothing in it
    // breaks a line.
    virtual void Text(std::string_view utf8, const CharFormat &format) = 0;
    // A line break within the paragraph. It has the character format in
    // force where it stands, as a word processor's break does: an empty
    // line made by breaks in a row is as tall as their font.
    virtual void LineBreak(const CharFormat &format) = 0;
    // Ends the current paragraph. Text after the last paragraph end forms a
    // last paragraph of its own, which the sink closes when the document ends.
    virtual void ParagraphEnd(const ParagraphFormat &format) = 0;
};

} // namespace velorith
