/*
 * Turns a tag name into an HtmlElement value and answers two questions about such a value: its
 * kind and its heading level. One hand-written table is the source; from it the compiler builds a
 * copy sorted by name, for the lookup from text, and an array of kinds indexed by the enum value.
 * All of it is constant data, so the functions share no changing state and can be called in any
 * order. A new element needs a value in the enum and a row in the table, and both derived arrays
 * then follow.
 */
#include "html_elements.h"

#include "ascii.h"

#include <algorithm>
#include <array>

namespace velorith {

namespace {

// The name views a string literal, so it stays valid for the whole run. It must be in lower case,
// because the lookup lowers its input before comparing.
struct ElementEntry {
    std::string_view name;
    HtmlElement element;
    HtmlKind kind;
};

using E = HtmlElement;
using K = HtmlKind;

// Rows may stand in any order, as both derived arrays place them anew. Each element and each name
// should occur once: a repeated element would get the kind of its last row.
constexpr ElementEntry kElements[] = {
    {"html", E::Html, K::Document}, {"head", E::Head, K::Head}, {"body", E::Body, K::Document},
    {"template", E::Template, K::Head},

    {"script", E::Script, K::RawText}, {"style", E::Style, K::RawText}, {"title", E::Title, K::RawText},
    {"iframe", E::Iframe, K::RawText}, {"noembed", E::Noembed, K::RawText},
    {"noframes", E::Noframes, K::RawText},

    {"area", E::Area, K::Void}, {"base", E::Base, K::Void}, {"basefont", E::Basefont, K::Void},
    {"br", E::Br, K::Void}, {"col", E::Col, K::Void}, {"embed", E::Embed, K::Void}, {"hr", E::Hr, K::Void},
    {"img", E::Img, K::Void}, {"input", E::Input, K::Void}, {"link", E::Link, K::Void},
    {"meta", E::Meta, K::Void}, {"param", E::Param, K::Void}, {"source", E::Source, K::Void},
    {"track", E::Track, K::Void}, {"wbr", E::Wbr, K::Void},

    {"a", E::A, K::Inline}, {"abbr", E::Abbr, K::Inline}, {"acronym", E::Acronym, K::Inline},
    {"b", E::B, K::Inline}, {"bdi", E::Bdi, K::Inline}, {"bdo", E::Bdo, K::Inline}, {"big", E::Big, K::Inline},
    {"cite", E::Cite, K::Inline}, {"code", E::Code, K::Inline}, {"data", E::Data, K::Inline},
    {"del", E::Del, K::Inline}, {"dfn", E::Dfn, K::Inline}, {"em", E::Em, K::Inline},
    {"font", E::Font, K::Inline}, {"i", E::I, K::Inline}, {"ins", E::Ins, K::Inline}, {"kbd", E::Kbd, K::Inline},
    {"label", E::Label, K::Inline}, {"mark", E::Mark, K::Inline}, {"nobr", E::Nobr, K::Inline},
    {"q", E::Q, K::Inline}, {"s", E::S, K::Inline}, {"samp", E::Samp, K::Inline},
    {"small", E::Small, K::Inline}, {"span", E::Span, K::Inline}, {"strike", E::Strike, K::Inline},
    {"strong", E::Strong, K::Inline}, {"sub", E::Sub, K::Inline}, {"sup", E::Sup, K::Inline},
    {"time", E::Time, K::Inline}, {"tt", E::Tt, K::Inline}, {"u", E::U, K::Inline}, {"var", E::Var, K::Inline},

    {"address", E::Address, K::Block}, {"article", E::Article, K::Block}, {"aside", E::Aside, K::Block},
    {"blockquote", E::Blockquote, K::Block}, {"center", E::Center, K::Block},
    {"details", E::Details, K::Block}, {"dialog", E::Dialog, K::Block}, {"div", E::Div, K::Block},
    {"fieldset", E::Fieldset, K::Block}, {"figcaption", E::Figcaption, K::Block},
    {"figure", E::Figure, K::Block}, {"footer", E::Footer, K::Block}, {"form", E::Form, K::Block},
    {"h1", E::H1, K::Block}, {"h2", E::H2, K::Block}, {"h3", E::H3, K::Block}, {"h4", E::H4, K::Block},
    {"h5", E::H5, K::Block}, {"h6", E::H6, K::Block}, {"header", E::Header, K::Block},
    {"hgroup", E::Hgroup, K::Block}, {"legend", E::Legend, K::Block}, {"main", E::Main, K::Block},
    {"nav", E::Nav, K::Block}, {"p", E::P, K::Block}, {"section", E::Section, K::Block},
    {"summary", E::Summary, K::Block},

    {"listing", E::Listing, K::Preformatted}, {"plaintext", E::Plaintext, K::Preformatted},
    {"pre", E::Pre, K::Preformatted}, {"textarea", E::Textarea, K::Preformatted},
    {"xmp", E::Xmp, K::Preformatted},

    {"dir", E::Dir, K::List}, {"menu", E::Menu, K::List}, {"ol", E::Ol, K::List}, {"ul", E::Ul, K::List},
    {"li", E::Li, K::ListItem}, {"dl", E::Dl, K::DefinitionList}, {"dd", E::Dd, K::Definition},
    {"dt", E::Dt, K::Definition},

    {"table", E::Table, K::Table}, {"caption", E::Caption, K::Caption}, {"thead", E::Thead, K::TableSection},
    {"tbody", E::Tbody, K::TableSection}, {"tfoot", E::Tfoot, K::TableSection}, {"tr", E::Tr, K::Row},
    {"td", E::Td, K::Cell}, {"th", E::Th, K::Cell},
};

constexpr std::size_t kElementCount = std::size(kElements);
// Unknown has no row, which accounts for the 1 added. Adding an enumerator without a row, or a row
// without an enumerator, stops the build here.
static_assert(kElementCount + 1 == static_cast<std::size_t>(HtmlElement::Count), "every element has its entry");

// A longer name added to the table must raise this, or HtmlElementNamed turns that name away by
// its length before it searches.
constexpr std::size_t kLongestName = 10; // "blockquote", "figcaption"

constexpr std::array<ElementEntry, kElementCount> kByName = [] {
    std::array<ElementEntry, kElementCount> all{};
    std::copy(std::begin(kElements), std::end(kElements), all.begin());
    // Must be the same byte order that the binary search compares by; "h1" comes before "head"
    // because digits sort before letters.
    std::sort(all.begin(), all.end(), [](const ElementEntry &a, const ElementEntry &b) { return a.name < b.name; });
    return all;
}();

constexpr std::array<HtmlKind, static_cast<std::size_t>(HtmlElement::Count)> kKinds = [] {
    std::array<HtmlKind, static_cast<std::size_t>(HtmlElement::Count)> kinds{};
    // Unknown has the value 0 and no row to set its kind. Left at the array's initial zero it
    // would read as HtmlKind::Document.
    kinds[0] = HtmlKind::Inline;
    for (const ElementEntry &entry : kElements)
        kinds[static_cast<std::size_t>(entry.element)] = entry.kind;
    return kinds;
}();

} // namespace

HtmlElement HtmlElementNamed(std::string_view name)
{
    // The upper limit also keeps the lowering loop inside its buffer.
    if (name.empty() || name.size() > kLongestName)
        return HtmlElement::Unknown;
    std::array<char, kLongestName> lower{};
    for (std::size_t i = 0; i < name.size(); ++i)
        lower[i] = AsciiLower(name[i]);
    const std::string_view key(lower.data(), name.size());
    const auto found = std::lower_bound(kByName.begin(), kByName.end(), key,
                                        [](const ElementEntry &entry, std::string_view k) { return entry.name < k; });
    // The search yields the first name not less than the key, which can be another name or the
    // end: "foo" lands on "footer" and has to come back as Unknown.
    return found != kByName.end() && found->name == key ? found->element : HtmlElement::Unknown;
}

HtmlKind KindOf(HtmlElement element)
{
    // Count is not a valid argument, since the array ends just before it.
    return kKinds[static_cast<std::size_t>(element)];
}

int HeadingLevel(HtmlElement element)
{
    if (element < HtmlElement::H1 || element > HtmlElement::H6)
        return 0;
    // Relies on H1 to H6 being adjacent and ascending in the enum: H3 lies two past H1, which
    // gives 3.
    return static_cast<int>(element) - static_cast<int>(HtmlElement::H1) + 1;
}

} // namespace velorith
