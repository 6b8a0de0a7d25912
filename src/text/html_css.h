#pragma once
// The little of CSS the HTML reader shows: rules whose selectors are
// element names, classes and '*', alone or joined by white space (a
// descendant of), and the properties that a TextDocument can hold: font
// size, weight and style, colour, underline and line-through, the
// alignment, and the space above and below a block. Everything else in a
// style sheet (at-rules, other selectors and properties, values it does
// not know) is passed over, and nothing in it is ever fetched or run.

#include "text_sink.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorith {

// A length in twips, or a multiple of the element's font size (em).
struct CssLength {
    double value = 0;
    bool em = false;
};

// A font size in half points, or a multiple of the parent's size.
struct CssFontSize {
    double value = 0;
    bool relative = false;
};

// What a rule's declarations or a style attribute set; an empty optional
// leaves the property as it is.
struct CssStyle {
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strike;
    std::optional<CssFontSize> fontSize;
    std::optional<Rgb> color;
    std::optional<CssLength> marginTop;
    std::optional<CssLength> marginBottom;
    std::optional<Alignment> alignment;

    // Takes every property `later` sets, as a later or weightier rule wins.
    void Merge(const CssStyle &later);
};

// An element name (lower case; empty for any element) with classes, all of
// which the element must have.
struct CssCompound {
    std::string element;
    std::vector<std::string> classes;
};

// A rule with one selector: each compound names an ancestor of the next,
// and the last one the element styled.
struct CssRule {
    std::vector<CssCompound> compounds;
    std::uint32_t specificity = 0; // classes before element names
    CssStyle style;
};

// Most compounds in a selector and classes in a compound the reader takes;
// a selector with more is passed over.
inline constexpr std::size_t kCssMaxCompounds = 8;
inline constexpr std::size_t kCssMaxClasses = 8;

// Appends the rules of a style sheet to `rules` in their order, one for
// each selector of a list, until `rules` holds `maxRules`.
void ParseCssRules(std::string_view sheet, std::vector<CssRule> &rules, std::size_t maxRules);

// Reads declarations ("color: navy; font-weight: bold"), as a rule's block
// or a style attribute holds them.
CssStyle ParseCssDeclarations(std::string_view declarations);

// A colour: #rgb, #rrggbb, rgb(r, g, b) or one of the basic names.
std::optional<Rgb> ParseCssColor(std::string_view value);

// An alignment: left, center, right, justify (or start, end).
std::optional<Alignment> ParseCssAlignment(std::string_view value);

} // namespace velorith
