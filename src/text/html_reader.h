#pragma once
// The HTML reader: turns a page such as the instruction page into a
// TextDocument, for a front end that has no HTML engine of its own. It
// shows what a simple page is made of, as a browser would lay it out in a
// text view:
//   - headings, paragraphs and the other blocks, each a paragraph, with
//     the space above and below it (adjoining margins collapse, as in CSS);
//   - bold, italic, underlined and struck-out text, font sizes and colours,
//     from the elements themselves and from the page's own style sheet
//     (html_css.h says how much of CSS that is) and style attributes;
//   - lists, each item a paragraph beginning with its marker ("1.", "•")
//     and a tab, its text indented a tab stop and the marker hanging left;
//   - tables a row a paragraph, the cells parted by tabs;
//   - line breaks; white space collapsed as HTML does, kept in <pre>;
//   - character references (html_entities.h);
//   - UTF-8, with or without its byte-order mark, or Windows-1251 (or
//     -1252) when a <meta> says so; malformed UTF-8 shows as U+FFFD;
//     UTF-16 behind its byte-order mark.
// Never shown: script and style content, comments, the doctype, what the
// head holds (the title). Nothing is ever run, fetched or loaded.
//
// Damage reads as text, as browsers read it: an unknown element's tags
// vanish and its content stays; a '<' that starts no tag, an unknown or
// malformed reference, unclosed elements are text or simply end with the
// document. Elements nested deeper than kHtmlMaxNesting do not nest
// further: their content joins that of the deepest one.

#include "text_document.h"

#include <cstddef>
#include <string_view>

namespace velorith {

// Elements open at once; deeper start tags are passed over.
inline constexpr std::size_t kHtmlMaxNesting = 256;

// Rules of the page's own style sheets the reader takes; later ones are
// passed over. A page of simple rules needs a few dozen.
inline constexpr std::size_t kHtmlMaxCssRules = 128;

// A browser's "medium" size, 12 pt: the size of text no style sets, and
// what relative sizes are reckoned from.
inline constexpr int kHtmlDefaultHalfPoints = 24;

// Reads a page into `document`, which should be empty. Never fails on the
// bytes; gives false, and leaves the document empty, when the page is
// beyond `limits`.
bool ReadHtml(std::string_view bytes, TextDocument &document, const TextLimits &limits = {});

} // namespace velorith
