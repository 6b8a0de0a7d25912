/*
 * Reads one HTML character reference at the start of a text, giving its code point and the number
 * of characters it took up. ReadHtmlEntity hands the "&#" forms to ReadNumeric, which gathers the
 * digits and lets NumericCharacter settle values that cannot stand as they are; names are looked
 * up in a sorted table built at compile time from two lists. A result of 0 means that nothing was
 * recognised and the output was not written, so a caller must test the result before using the
 * code point. No state passes from one call to the next.
 */
#include "html_entities.h"

#include "ascii.h"
#include "cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velorith {

namespace {

// The name is held without '&' and ';', in its exact case: "Dagger" and "dagger" are different
// characters.
struct Entity {
    std::string_view name;
    char32_t codePoint;
};

// U+00A0 to U+00FF, in order.
constexpr std::array<std::string_view, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// The order here is free, since the merged table is sorted, but a name must not occur twice, in
// this list or in the one above.
constexpr Entity kOtherEntities[] = {
    // Markup characters and the typographic marks.
    {"quot", 0x22}, {"amp", 0x26}, {"apos", 0x27}, {"lt", 0x3C}, {"gt", 0x3E},
    {"OElig", 0x152}, {"oelig", 0x153}, {"Scaron", 0x160}, {"scaron", 0x161}, {"Yuml", 0x178},
    {"fnof", 0x192}, {"circ", 0x2C6}, {"tilde", 0x2DC},
    {"ensp", 0x2002}, {"emsp", 0x2003}, {"thinsp", 0x2009}, {"zwnj", 0x200C}, {"zwj", 0x200D},
    {"lrm", 0x200E}, {"rlm", 0x200F}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018},
    {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E},
    {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022}, {"hellip", 0x2026}, {"permil", 0x2030},
    {"prime", 0x2032}, {"Prime", 0x2033}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"oline", 0x203E},
    {"frasl", 0x2044}, {"euro", 0x20AC}, {"image", 0x2111}, {"numero", 0x2116}, {"weierp", 0x2118},
    {"real", 0x211C}, {"trade", 0x2122}, {"alefsym", 0x2135},
    // Greek.
    {"Alpha", 0x391}, {"Beta", 0x392}, {"Gamma", 0x393}, {"Delta", 0x394}, {"Epsilon", 0x395},
    {"Zeta", 0x396}, {"Eta", 0x397}, {"Theta", 0x398}, {"Iota", 0x399}, {"Kappa", 0x39A},
    {"Lambda", 0x39B}, {"Mu", 0x39C}, {"Nu", 0x39D}, {"Xi", 0x39E}, {"Omicron", 0x39F},
    {"Pi", 0x3A0}, {"Rho", 0x3A1}, {"Sigma", 0x3A3}, {"Tau", 0x3A4}, {"Upsilon", 0x3A5},
    {"Phi", 0x3A6}, {"Chi", 0x3A7}, {"Psi", 0x3A8}, {"Omega", 0x3A9},
    {"alpha", 0x3B1}, {"beta", 0x3B2}, {"gamma", 0x3B3}, {"delta", 0x3B4}, {"epsilon", 0x3B5},
    {"zeta", 0x3B6}, {"eta", 0x3B7}, {"theta", 0x3B8}, {"iota", 0x3B9}, {"kappa", 0x3BA},
    {"lambda", 0x3BB}, {"mu", 0x3BC}, {"nu", 0x3BD}, {"xi", 0x3BE}, {"omicron", 0x3BF},
    {"pi", 0x3C0}, {"rho", 0x3C1}, {"sigmaf", 0x3C2}, {"sigma", 0x3C3}, {"tau", 0x3C4},
    {"upsilon", 0x3C5}, {"phi", 0x3C6}, {"chi", 0x3C7}, {"psi", 0x3C8}, {"omega", 0x3C9},
    {"thetasym", 0x3D1}, {"upsih", 0x3D2}, {"piv", 0x3D6},
    // Arrows, mathematics, shapes.
    {"larr", 0x2190}, {"uarr", 0x2191}, {"rarr", 0x2192}, {"darr", 0x2193}, {"harr", 0x2194},
    {"crarr", 0x21B5}, {"lArr", 0x21D0}, {"uArr", 0x21D1}, {"rArr", 0x21D2}, {"dArr", 0x21D3},
    {"hArr", 0x21D4}, {"forall", 0x2200}, {"part", 0x2202}, {"exist", 0x2203}, {"empty", 0x2205},
    {"nabla", 0x2207}, {"isin", 0x2208}, {"notin", 0x2209}, {"ni", 0x220B}, {"prod", 0x220F},
    {"sum", 0x2211}, {"minus", 0x2212}, {"lowast", 0x2217}, {"radic", 0x221A}, {"prop", 0x221D},
    {"infin", 0x221E}, {"ang", 0x2220}, {"and", 0x2227}, {"or", 0x2228}, {"cap", 0x2229},
    {"cup", 0x222A}, {"int", 0x222B}, {"there4", 0x2234}, {"sim", 0x223C}, {"cong", 0x2245},
    {"asymp", 0x2248}, {"ne", 0x2260}, {"equiv", 0x2261}, {"le", 0x2264}, {"ge", 0x2265},
    {"sub", 0x2282}, {"sup", 0x2283}, {"nsub", 0x2284}, {"sube", 0x2286}, {"supe", 0x2287},
    {"oplus", 0x2295}, {"otimes", 0x2297}, {"perp", 0x22A5}, {"sdot", 0x22C5}, {"lceil", 0x2308},
    {"rceil", 0x2309}, {"lfloor", 0x230A}, {"rfloor", 0x230B}, {"lang", 0x27E8}, {"rang", 0x27E9},
    {"loz", 0x25CA}, {"spades", 0x2660}, {"clubs", 0x2663}, {"hearts", 0x2665}, {"diams", 0x2666},
};

constexpr std::size_t kEntityCount = kLatin1Names.size() + std::size(kOtherEntities);

// All of them, sorted by name for a binary search.
constexpr std::array<Entity, kEntityCount> kEntities = [] {
    std::array<Entity, kEntityCount> all{};
    std::size_t next = 0;
    // The position in the list gives the code point, so a name left out or moved would shift those
    // after it: "copy" is at index 9, and 0xA0 + 9 is 0xA9.
    for (std::size_t i = 0; i < kLatin1Names.size(); ++i)
        all[next++] = Entity{kLatin1Names[i], static_cast<char32_t>(0xA0 + i)};
    for (const Entity &entity : kOtherEntities)
        all[next++] = entity;
    // Sorts by bytes, so capitals come before small letters; the search compares in the same way
    // and would miss names under any other order.
    std::sort(all.begin(), all.end(), [](const Entity &a, const Entity &b) { return a.name < b.name; });
    return all;
}();

// Limits how far ReadHtmlEntity scans for the end of a name. A longer name added to either list is
// not found until this is raised.
constexpr std::size_t kLongestName = 8; // "thetasym", "alefsym"

// Turns the number written in a reference into the code point to show.
char32_t NumericCharacter(std::uint32_t value)
{
    // Zero, surrogates and values past the end of Unicode become the replacement character, so the
    // reference is still consumed rather than shown as text.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    // For example, 147 is 0x93, the left double quotation mark U+201C in Windows-1252.
    if (value >= 0x80 && value <= 0x9F) {
        // Windows-1252's byte, as pages written on Windows meant it; where
        // that code page has no character the control itself stays.
        const char32_t mapped = DecodeByte(CodePage::Cp1252, static_cast<std::uint8_t>(value));
        return mapped == 0xFFFD ? value : mapped;
    }
    return value;
}

// The caller has already checked the "&#", so reading starts at index 2. For "&#x41;" the digits
// start at 3, the value becomes 0x41, and the result is 6 with the semicolon counted.
std::size_t ReadNumeric(std::string_view in, char32_t &codePoint)
{
    // in: "&#..."
    std::size_t i = 2;
    const bool hex = i < in.size() && (in[i] == 'x' || in[i] == 'X');
    if (hex)
        ++i;
    const std::size_t digitsStart = i;
    std::uint32_t value = 0;
    for (; i < in.size(); ++i) {
        // A negative digit ends the number. In decimal form letters end it too, so "&#12ab" gives
        // 12 and leaves "ab" to be read as text.
        const int digit = hex ? AsciiHexValue(in[i]) : (IsAsciiDigit(in[i]) ? in[i] - '0' : -1);
        if (digit < 0)
            break;
        // Held just past the largest code point, so that a long run of
        // digits stays out of range without overflowing.
        value = std::min<std::uint32_t>(value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit), 0x110000);
    }
    // Without a digit, as in "&#;" or "&#x", this is no reference.
    if (i == digitsStart)
        return 0;
    // The semicolon is optional here, unlike after a name: "&#65 " gives 'A' with a length of 4
    // and leaves the space.
    if (i < in.size() && in[i] == ';')
        ++i;
    codePoint = NumericCharacter(value);
    return i;
}

} // namespace

std::size_t ReadHtmlEntity(std::string_view in, char32_t &codePoint)
{
    // The length test comes first because in[1] is read next.
    if (in.size() < 2 || in[0] != '&')
        return 0;
    if (in[1] == '#')
        return ReadNumeric(in, codePoint);
    std::size_t end = 1;
    // Stops at index 9 at the latest, just past the longest name, so a long run of letters after
    // '&' costs no more than a short one.
    while (end < in.size() && end <= kLongestName && (IsAsciiLetter(in[end]) || IsAsciiDigit(in[end])))
        ++end;
    // An empty name or one without its semicolon is not taken, so "&copy 5" yields 0.
    if (end == 1 || end >= in.size() || in[end] != ';')
        return 0;
    const std::string_view name = in.substr(1, end - 1);
    const auto found = std::lower_bound(kEntities.begin(), kEntities.end(), name,
                                        [](const Entity &entity, std::string_view key) { return entity.name < key; });
    // The search may stop at a neighbouring name, so equality is tested; case counts, and "&Copy;"
    // is not recognised.
    if (found == kEntities.end() || found->name != name)
        return 0;
    codePoint = found->codePoint;
    // Counts the semicolon at index end: for "&copy;" end is 5 and the result 6.
    return end + 1;
}

} // namespace velorith
