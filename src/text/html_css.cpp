/*
 * Reads a small subset of CSS into style values and rules. ParseCssRules strips comments, finds
 * each block with FindOutside, parses it through ParseCssDeclarations and gives the resulting
 * style to every selector of the rule that ParseSelector accepts. ParseCssDeclarations passes
 * names and values to SetProperty, which chooses the value parser. A value parser answers nullopt
 * for what it does not understand, and the field then keeps what an earlier declaration gave it.
 * Absolute lengths come out in twips and absolute font sizes in half points; relative ones are
 * multiples marked as such.
 */
#include "html_css.h"

#include "ascii.h"
#include "paragraph_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velorith {

namespace {

// Numbers beyond this are damage; held here, they stay finite.
constexpr double kLargestNumber = 1e9;

// CSS's absolute units in twips; a CSS pixel is 3/4 of a point, as a
// view's pixel is.
constexpr double kTwipsPerPoint = 20;
// 72 points of 20 twips each.
constexpr double kTwipsPerInch = 1440;

// The font size a rem is a multiple of: a browser's "medium", 12 pt.
constexpr double kRootHalfPoints = 24;

// Bytes from 0x80 up count, so names in UTF-8 pass whole; the cast is needed because char may be
// signed. A backslash does not count, so a selector with an escape is refused.
bool IsIdentifierByte(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// A sheet without its comments.
std::string WithoutComments(std::string_view sheet)
{
    std::string out;
    out.reserve(sheet.size());
    std::size_t i = 0;
    while (i < sheet.size()) {
        const std::size_t open = sheet.find("/*", i);
        if (open == std::string_view::npos) {
            out.append(sheet.substr(i));
            break;
        }
        out.append(sheet.substr(i, open - i));
        out.push_back(' ');
        const std::size_t close = sheet.find("*/", open + 2);
        if (close == std::string_view::npos)
            break;
        i = close + 2;
    }
    return out;
}

// Index of the first of `stops` in `text` from `from` that is outside
// quotes, parentheses and (when `nested`) inner braces; npos when none.
std::size_t FindOutside(std::string_view text, std::size_t from, std::string_view stops, bool nested = false)
{
    int parentheses = 0;
    int braces = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            // Jumps to the next quote of the same kind, so stops and brackets in between are not
            // seen. An unclosed quote gives npos, which callers take as text running to the end or
            // as no further rule.
            const std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos)
                return std::string_view::npos;
            i = close;
            continue;
        }
        // Tested before the counting below, so a brace can itself be a stop. Looking for "}" in
        // "a{b}c}" with `nested`, the one at index 3 only lowers the count and the one at index 5
        // is returned.
        if (parentheses == 0 && braces == 0 && stops.find(c) != std::string_view::npos)
            return i;
        if (c == '(')
            ++parentheses;
        else if (c == ')' && parentheses > 0)
            --parentheses;
        else if (nested && c == '{')
            ++braces;
        else if (nested && c == '}' && braces > 0)
            --braces;
    }
    return std::string_view::npos;
}

// Reads a number at the start of `text` and takes it off; false when
// there is none.
bool TakeNumber(std::string_view &text, double &number)
{
    // Works on an index and writes to `text` and `number` only on success, so after a failure the
    // caller's values are as they were.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0;
    bool digits = false;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        // Capped at each digit, not once at the end, so a very long run of digits cannot grow to
        // infinity.
        value = std::min(value * 10 + (text[i] - '0'), kLargestNumber);
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        // Each further digit weighs a tenth of the one before: "1.25" is 1 + 2 * 0.1 + 5 * 0.01.
        // Digits on one side of the point are enough, so ".5" and "5." both read. Exponents are
        // not known; an "e" is left for the unit, as in "2em".
        double scale = 0.1;
        for (++i; i < text.size() && IsAsciiDigit(text[i]); ++i) {
            value += (text[i] - '0') * scale;
            scale /= 10;
            digits = true;
        }
    }
    if (!digits)
        return false;
    number = negative ? -value : value;
    text.remove_prefix(i);
    return true;
}

// A name with its number: for a length the factor to multiply by, for a font size keyword the size
// itself.
struct Unit {
    std::string_view name;
    double factor;
};

// A length's unit in twips; em, ex and % are relative, the rest absolute.
std::optional<CssLength> ParseLength(std::string_view value)
{
    double number = 0;
    if (!TakeNumber(value, number))
        return std::nullopt;
    // Only zero may stand without a unit: "0" is a length, "12" is not.
    if (value.empty())
        return number == 0 ? std::optional<CssLength>(CssLength{0, false}) : std::nullopt;
    static constexpr std::array<Unit, 7> kAbsolute = {{{"px", double{kTwipsPerPixel}},
                                                       {"pt", kTwipsPerPoint},
                                                       {"pc", 12 * kTwipsPerPoint},
                                                       {"in", kTwipsPerInch},
                                                       {"cm", kTwipsPerInch / 2.54},
                                                       {"mm", kTwipsPerInch / 25.4},
                                                       {"rem", kRootHalfPoints * 10}}};
    // What is left of `value` is the unit, and it must match whole. "6pt" gives 6 * 20 = 120
    // twips; "1rem" gives 24 half points of 10 twips each, 240.
    for (const Unit &unit : kAbsolute) {
        if (EqualsIgnoringAsciiCase(value, unit.name))
            return CssLength{number * unit.factor, false};
    }
    // Here the value stays a multiple of the font size, not twips; the flag tells the caller which
    // it has.
    if (EqualsIgnoringAsciiCase(value, "em"))
        return CssLength{number, true};
    if (EqualsIgnoringAsciiCase(value, "ex"))
        return CssLength{number / 2, true};
    // Percentages end here too; ParseFontSize handles its own before it calls this function.
    return std::nullopt;
}

std::optional<CssFontSize> ParseFontSize(std::string_view value)
{
    // The keywords' sizes in half points, as browsers give them in pixels.
    static constexpr std::array<Unit, 8> kKeywords = {{{"xx-small", 13.5},
                                                       {"x-small", 15},
                                                       {"small", 19.5},
                                                       {"medium", 24},
                                                       {"large", 27},
                                                       {"x-large", 36},
                                                       {"xx-large", 48},
                                                       {"xxx-large", 72}}};
    for (const Unit &keyword : kKeywords) {
        if (EqualsIgnoringAsciiCase(value, keyword.name))
            return CssFontSize{keyword.factor, false};
    }
    if (EqualsIgnoringAsciiCase(value, "larger"))
        return CssFontSize{1.2, true};
    if (EqualsIgnoringAsciiCase(value, "smaller"))
        return CssFontSize{1 / 1.2, true};
    std::string_view rest = value;
    double number = 0;
    // Negative sizes have to be refused here, since ParseLength lets them through for margins.
    if (!TakeNumber(rest, number) || number < 0)
        return std::nullopt;
    if (rest == "%")
        return CssFontSize{number / 100, true};
    // Given the whole value again, as `rest` has already lost its number.
    const std::optional<CssLength> length = ParseLength(value);
    if (!length)
        return std::nullopt;
    if (length->em)
        return CssFontSize{length->value, true};
    // A half point is 10 twips: "12pt" comes as 240 twips and leaves as 24.
    return CssFontSize{length->value / 10, false}; // twips to half points
}

// Weight is reduced to bold or not. "bolder" and "lighter" are taken as fixed answers, without
// regard to the weight inherited.
std::optional<bool> ParseFontWeight(std::string_view value)
{
    if (EqualsIgnoringAsciiCase(value, "bold") || EqualsIgnoringAsciiCase(value, "bolder"))
        return true;
    if (EqualsIgnoringAsciiCase(value, "normal") || EqualsIgnoringAsciiCase(value, "lighter"))
        return false;
    double number = 0;
    // The number must be the whole value and lie in 1 to 1000. From 600 up it is bold: 500 gives
    // false, 700 gives true.
    if (TakeNumber(value, number) && value.empty() && number >= 1 && number <= 1000)
        return number >= 600;
    return std::nullopt;
}

std::optional<bool> ParseFontStyle(std::string_view value)
{
    if (EqualsIgnoringAsciiCase(value, "italic") || EqualsIgnoringAsciiCase(value, "oblique"))
        return true;
    if (EqualsIgnoringAsciiCase(value, "normal"))
        return false;
    return std::nullopt;
}

// The words of a value, split at white space.
template <typename Each>
void ForEachWord(std::string_view value, Each each)
{
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && IsHtmlSpace(value[i]))
            ++i;
        const std::size_t start = i;
        while (i < value.size() && !IsHtmlSpace(value[i]))
            ++i;
        // White space at the end of the value leaves an empty last run, which is not passed on.
        if (i > start)
            each(value.substr(start, i - start));
    }
}

// Lines a value names are added to those the element has from its
// ancestors, as browsers draw them; "none" takes them away.
void SetTextDecoration(CssStyle &style, std::string_view value)
{
    if (EqualsIgnoringAsciiCase(value, "none")) {
        style.underline = false;
        style.strike = false;
        return;
    }
    // Words other than these two, such as a line style or colour, are passed over without spoiling
    // the rest: "underline dotted" still underlines.
    ForEachWord(value, [&](std::string_view word) {
        if (EqualsIgnoringAsciiCase(word, "underline"))
            style.underline = true;
        else if (EqualsIgnoringAsciiCase(word, "line-through"))
            style.strike = true;
    });
}

// margin: one to four lengths, top, right, bottom, left, as CSS repeats them.
void SetMargins(CssStyle &style, std::string_view value)
{
    std::vector<std::string_view> words;
    bool valid = true;
    ForEachWord(value, [&](std::string_view word) {
        if (words.size() < 4)
            words.push_back(word);
        else
            valid = false;
    });
    // A fifth word voids the whole declaration, leaving both margins as they were.
    if (!valid || words.empty())
        return;
    const std::optional<CssLength> top = ParseLength(words[0]);
    // The third word is the bottom; with one or two words the first serves for both, so "10px
    // 20px" gives 10px above and below. Left and right are not kept.
    const std::optional<CssLength> bottom = ParseLength(words.size() >= 3 ? words[2] : words[0]);
    // The two are judged apart: "auto 0 6pt" leaves the top alone and still sets the bottom to 120
    // twips.
    if (top)
        style.marginTop = top;
    if (bottom)
        style.marginBottom = bottom;
}

// Properties are applied in the order written, so a later one overwrites: "margin" after
// "margin-top" replaces the top. Names not listed here are ignored.
void SetProperty(CssStyle &style, std::string_view name, std::string_view value)
{
    if (EqualsIgnoringAsciiCase(name, "font-weight")) {
        if (const auto bold = ParseFontWeight(value))
            style.bold = bold;
    } else if (EqualsIgnoringAsciiCase(name, "font-style")) {
        if (const auto italic = ParseFontStyle(value))
            style.italic = italic;
    } else if (EqualsIgnoringAsciiCase(name, "font-size")) {
        if (const auto size = ParseFontSize(value))
            style.fontSize = size;
    } else if (EqualsIgnoringAsciiCase(name, "color")) {
        if (const auto color = ParseCssColor(value))
            style.color = color;
    } else if (EqualsIgnoringAsciiCase(name, "margin-top")) {
        if (const auto length = ParseLength(value))
            style.marginTop = length;
    } else if (EqualsIgnoringAsciiCase(name, "margin-bottom")) {
        if (const auto length = ParseLength(value))
            style.marginBottom = length;
    } else if (EqualsIgnoringAsciiCase(name, "margin")) {
        SetMargins(style, value);
    } else if (EqualsIgnoringAsciiCase(name, "text-align")) {
        if (const auto alignment = ParseCssAlignment(value))
            style.alignment = alignment;
    } else if (EqualsIgnoringAsciiCase(name, "text-decoration")
               || EqualsIgnoringAsciiCase(name, "text-decoration-line")) {
        SetTextDecoration(style, value);
    }
}

// "!important" at the end of a value weighs nothing more here.
std::string_view WithoutImportant(std::string_view value)
{
    // Only the last "!" is looked at, and space may follow it: "red ! important" becomes "red".
    // With any other word after it the text stays, for the value parser to judge.
    const std::size_t bang = value.rfind('!');
    if (bang != std::string_view::npos && EqualsIgnoringAsciiCase(TrimHtmlSpace(value.substr(bang + 1)), "important"))
        value = value.substr(0, bang);
    return TrimHtmlSpace(value);
}

// One selector: compounds joined by white space; nullopt when it holds
// anything else (an id, a pseudo-class, an attribute, another combinator).
std::optional<CssRule> ParseSelector(std::string_view selector)
{
    CssRule rule;
    std::uint32_t elements = 0;
    std::uint32_t classes = 0;
    std::size_t i = 0;
    selector = TrimHtmlSpace(selector);
    if (selector.empty())
        return std::nullopt;
    while (i < selector.size()) {
        // A selector with too many compounds is refused whole. Cutting it short would make it
        // match elements it was not written for.
        if (rule.compounds.size() == kCssMaxCompounds)
            return std::nullopt;
        CssCompound compound;
        // "*" leaves the element name empty, just as ".note" does, and adds nothing to the
        // specificity.
        if (selector[i] == '*') {
            ++i;
        } else if (IsIdentifierByte(selector[i])) {
            const std::size_t start = i;
            while (i < selector.size() && IsIdentifierByte(selector[i]))
                ++i;
            // Element names are stored in lower case; class names below keep the case they were
            // written in.
            for (const char c : selector.substr(start, i - start))
                compound.element.push_back(AsciiLower(c));
            ++elements;
        }
        while (i < selector.size() && selector[i] == '.') {
            const std::size_t start = ++i;
            while (i < selector.size() && IsIdentifierByte(selector[i]))
                ++i;
            // Refuses a dot with no name after it, as in "p.", and more classes than a compound
            // may hold.
            if (i == start || compound.classes.size() == kCssMaxClasses)
                return std::nullopt;
            compound.classes.emplace_back(selector.substr(start, i - start));
            ++classes;
        }
        // Only white space or the end may follow a compound, so "#", ":", "[" and ">" are refused
        // here. It also keeps the loop moving: a pass that took no character cannot get beyond
        // this point.
        if (i < selector.size() && !IsHtmlSpace(selector[i]))
            return std::nullopt;
        while (i < selector.size() && IsHtmlSpace(selector[i]))
            ++i;
        rule.compounds.push_back(std::move(compound));
    }
    // Classes sit above the low eight bits, so one class outweighs up to 255 elements. "p.note.big
    // em" has two of each: 2 * 256 + 2 = 514.
    rule.specificity = (classes << 8) | elements;
    return rule;
}

std::uint8_t ColorComponent(double value)
{
    // Clamped before the cast, so the result fits a byte: 300 gives 255, and 127.5 rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

} // namespace

void CssStyle::Merge(const CssStyle &later)
{
    // The test is whether the later style sets the field, not what it sets: a bold of false still
    // replaces true, so normal weight can undo bold. The order of Merge calls therefore decides
    // the result. A field not passed to `take` below would not be carried over.
    const auto take = [](auto &mine, const auto &theirs) {
        if (theirs)
            mine = theirs;
    };
    take(bold, later.bold);
    take(italic, later.italic);
    take(underline, later.underline);
    take(strike, later.strike);
    take(fontSize, later.fontSize);
    take(color, later.color);
    take(marginTop, later.marginTop);
    take(marginBottom, later.marginBottom);
    take(alignment, later.alignment);
}

std::optional<Rgb> ParseCssColor(std::string_view value)
{
    value = TrimHtmlSpace(value);
    if (value.starts_with('#')) {
        const std::string_view hex = value.substr(1);
        std::array<int, 8> digits{};
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        // The alpha digits are checked too, so a bad one refuses the colour although its value is
        // not used.
        for (std::size_t k = 0; k < hex.size(); ++k) {
            digits[k] = AsciiHexValue(hex[k]);
            if (digits[k] < 0)
                return std::nullopt;
        }
        // #rgb(a) doubles each digit; an alpha, the last, is left out.
        if (hex.size() <= 4)
            return Rgb{static_cast<std::uint8_t>(digits[0] * 17), static_cast<std::uint8_t>(digits[1] * 17),
                       static_cast<std::uint8_t>(digits[2] * 17)};
        // Two digits make a component: "#1E90FF" gives 30, 144, 255. In the short form above,
        // times 17 does the doubling: "#f80" gives 255, 136, 0.
        return Rgb{static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
                   static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
                   static_cast<std::uint8_t>(digits[4] * 16 + digits[5])};
    }
    const std::size_t open = value.find('(');
    if (open != std::string_view::npos) {
        const std::string_view function = value.substr(0, open);
        if (!EqualsIgnoringAsciiCase(function, "rgb") && !EqualsIgnoringAsciiCase(function, "rgba"))
            return std::nullopt;
        if (!value.ends_with(')'))
            return std::nullopt;
        // Drops the name, the opening parenthesis and the closing one: for "rgb(1,2,3)" `open` is
        // 3 and the size 10, which leaves the five characters "1,2,3".
        std::string_view rest = value.substr(open + 1, value.size() - open - 2);
        std::array<std::uint8_t, 3> components{};
        for (std::size_t k = 0; k < components.size(); ++k) {
            rest = TrimHtmlSpace(rest);
            // The comma is optional, so "255 0 0" reads like "255, 0, 0".
            if (k > 0 && rest.starts_with(','))
                rest = TrimHtmlSpace(rest.substr(1));
            double number = 0;
            if (!TakeNumber(rest, number))
                return std::nullopt;
            if (rest.starts_with('%')) {
                // Percentages are scaled to 255 before rounding: 50% is 127.5 and ends as 128.
                number = number * 255 / 100;
                rest.remove_prefix(1);
            }
            components[k] = ColorComponent(number);
        }
        // Whatever follows the third component, such as an alpha, is left unread.
        return Rgb{components[0], components[1], components[2]};
    }
    struct Named {
        std::string_view name;
        Rgb rgb;
    };
    static constexpr std::array<Named, 21> kNamed = {{
        {"black", {0, 0, 0}},          {"silver", {192, 192, 192}}, {"gray", {128, 128, 128}},
        {"grey", {128, 128, 128}},     {"white", {255, 255, 255}},  {"maroon", {128, 0, 0}},
        {"red", {255, 0, 0}},          {"purple", {128, 0, 128}},   {"fuchsia", {255, 0, 255}},
        {"magenta", {255, 0, 255}},    {"green", {0, 128, 0}},      {"lime", {0, 255, 0}},
        {"olive", {128, 128, 0}},      {"yellow", {255, 255, 0}},   {"navy", {0, 0, 128}},
        {"blue", {0, 0, 255}},         {"teal", {0, 128, 128}},     {"aqua", {0, 255, 255}},
        {"cyan", {0, 255, 255}},       {"orange", {255, 165, 0}},   {"brown", {165, 42, 42}},
    }};
    for (const Named &named : kNamed) {
        if (EqualsIgnoringAsciiCase(value, named.name))
            return named.rgb;
    }
    return std::nullopt;
}

std::optional<Alignment> ParseCssAlignment(std::string_view value)
{
    // "start" and "end" below are read as for text that runs left to right.
    value = TrimHtmlSpace(value);
    if (EqualsIgnoringAsciiCase(value, "left") || EqualsIgnoringAsciiCase(value, "start"))
        return Alignment::Left;
    if (EqualsIgnoringAsciiCase(value, "right") || EqualsIgnoringAsciiCase(value, "end"))
        return Alignment::Right;
    if (EqualsIgnoringAsciiCase(value, "center"))
        return Alignment::Center;
    if (EqualsIgnoringAsciiCase(value, "justify"))
        return Alignment::Justify;
    return std::nullopt;
}

CssStyle ParseCssDeclarations(std::string_view declarations)
{
    CssStyle style;
    std::size_t start = 0;
    while (start <= declarations.size()) {
        // Semicolons inside quotes or parentheses do not split, so "url(data:a;b)" stays in one
        // declaration.
        std::size_t end = FindOutside(declarations, start, ";");
        if (end == std::string_view::npos)
            end = declarations.size();
        const std::string_view declaration = declarations.substr(start, end - start);
        // Splits at the first colon, so a value may contain more. A piece with none, such as the
        // empty one after a final semicolon, is skipped.
        const std::size_t colon = declaration.find(':');
        if (colon != std::string_view::npos)
            SetProperty(style, TrimHtmlSpace(declaration.substr(0, colon)),
                        WithoutImportant(declaration.substr(colon + 1)));
        // After the last piece this is one past the size, which ends the loop.
        start = end + 1;
    }
    return style;
}

void ParseCssRules(std::string_view sheet, std::vector<CssRule> &rules, std::size_t maxRules)
{
    // `css` and the pieces cut from it point into this copy, so it has to live until the loop is
    // done.
    const std::string text = WithoutComments(sheet);
    const std::string_view css = text;
    std::size_t i = 0;
    // The limit is on the whole of `rules`, counting what the caller's vector already held.
    while (i < css.size() && rules.size() < maxRules) {
        // Between rules: white space, and the "<!--" and "-->" that old
        // pages hide their style sheets in.
        if (IsHtmlSpace(css[i])) {
            ++i;
            continue;
        }
        if (css.substr(i, 4) == "<!--") {
            i += 4;
            continue;
        }
        if (css.substr(i, 3) == "-->") {
            i += 3;
            continue;
        }
        // A stray closing brace is stepped over; left in place it would become part of the next
        // selector.
        if (css[i] == '}') {
            ++i;
            continue;
        }
        // An at-rule may end at a semicolon without having a block, so both stops are tried for
        // it. An ordinary rule must reach a brace, and where none follows reading ends.
        const std::size_t stop = FindOutside(css, i, css[i] == '@' ? "{;" : "{");
        if (stop == std::string_view::npos)
            break;
        if (css[stop] == ';') { // @import, @charset: nothing for us
            i = stop + 1;
            continue;
        }
        // Inner braces are counted so that a block holding rules is passed as one: in "@media
        // print{p{color:red}}" the match is the last brace.
        const std::size_t close = FindOutside(css, stop + 1, "}", /*nested=*/true);
        // A block left open runs to the end of the sheet, and its declarations still count.
        const std::size_t end = close == std::string_view::npos ? css.size() : close;
        // Blocks of at-rules are jumped over with all they hold, so rules inside "@media" are not
        // added, whatever the medium.
        if (css[i] != '@') {
            const CssStyle style = ParseCssDeclarations(css.substr(stop + 1, end - stop - 1));
            const std::string_view selectors = css.substr(i, stop - i);
            std::size_t from = 0;
            // The limit is tested again for each selector, since one rule can add several entries.
            while (from <= selectors.size() && rules.size() < maxRules) {
                std::size_t comma = selectors.find(',', from);
                if (comma == std::string_view::npos)
                    comma = selectors.size();
                // A selector that is refused drops out alone: "h1, a:hover" still gives the rule
                // for h1.
                if (std::optional<CssRule> rule = ParseSelector(selectors.substr(from, comma - from))) {
                    rule->style = style;
                    rules.push_back(std::move(*rule));
                }
                from = comma + 1;
            }
        }
        i = end + 1;
    }
}

} // namespace velorith
