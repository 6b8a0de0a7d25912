#pragma once
// The HTML elements the reader knows, and what kind each is. An element it
// does not know is no element at all: its tags vanish and its content reads
// as the text around it.

#include <cstdint>
#include <string_view>

namespace velorith {

enum class HtmlElement : std::uint8_t {
    Unknown,
    // The document's frame.
    Html, Head, Body, Template,
    // Raw text never shown (a style sheet is read, never shown).
    Script, Style, Title, Iframe, Noembed, Noframes,
    // Void: no content, no end tag.
    Area, Base, Basefont, Br, Col, Embed, Hr, Img, Input, Link, Meta, Param, Source, Track, Wbr,
    // Inline: a format for the text inside.
    A, Abbr, Acronym, B, Bdi, Bdo, Big, Cite, Code, Data, Del, Dfn, Em, Font, I, Ins, Kbd, Label, Mark,
    Nobr, Q, S, Samp, Small, Span, Strike, Strong, Sub, Sup, Time, Tt, U, Var,
    // Blocks: paragraphs of their own.
    Address, Article, Aside, Blockquote, Center, Details, Dialog, Div, Fieldset, Figcaption, Figure,
    Footer, Form, H1, H2, H3, H4, H5, H6, Header, Hgroup, Legend, Main, Nav, P, Section, Summary,
    // Preformatted blocks: white space as written.
    Listing, Plaintext, Pre, Textarea, Xmp,
    // Lists.
    Dir, Dl, Menu, Ol, Ul, Li, Dd, Dt,
    // Tables.
    Table, Caption, Thead, Tbody, Tfoot, Tr, Td, Th,
    Count
};

enum class HtmlKind : std::uint8_t {
    Document, // html, body
    Head,     // head, template: their content is not shown
    RawText,  // script, style, title, …: not shown
    Void,
    Inline,
    Block,
    Preformatted,
    List,     // ul, ol, menu, dir
    ListItem, // li
    Definition, // dt, dd
    DefinitionList, // dl
    Table,
    TableSection, // thead, tbody, tfoot
    Caption,
    Row,
    Cell,
};

// The element of a tag name, in any case; Unknown for any other name.
HtmlElement HtmlElementNamed(std::string_view name);

HtmlKind KindOf(HtmlElement element);

// 1 to 6 for h1 to h6, 0 for any other element.
int HeadingLevel(HtmlElement element);

} // namespace velorith
