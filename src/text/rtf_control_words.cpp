/*
 * Maps the name of an RTF control word to the action the reader takes for it, and for symbol words
 * also to the character they stand for. The table is built, sorted and checked for duplicates
 * during compilation, so a lookup needs no setup at run time and shares no mutable state.
 * RtfReader::OnControlWord looks a name up here and switches on the action; numeric parameters and
 * the current destination are its business, so one entry such as "f" serves both the font table
 * and body text. To teach the reader another word for an existing action, an entry here is enough;
 * a new kind of behaviour also needs an RtfAction and a case in that switch.
 */
#include "rtf_control_words.h"

#include <algorithm>
#include <array>

namespace velorith {

namespace {

using A = RtfAction;

// `character` keeps its default of 0, which does no harm because the reader looks at it only for
// RtfAction::Character.
constexpr RtfControlWord Word(std::string_view name, RtfAction action)
{
    return {name, action};
}
// The action changes the destination of the group the word stands in, and groups opened inside
// inherit it, so everything up to that group's closing brace is dropped. Without an entry, the
// text of such a group would show up as body text.
constexpr RtfControlWord Skip(std::string_view name)
{
    return {name, A::Skip};
}
// The reader passes U'\n' to AppendLineBreak and other characters to AppendCodePoint, which would
// take a CR or LF for a paragraph end.
constexpr RtfControlWord Symbol(std::string_view name, char32_t character)
{
    return {name, A::Character, character};
}

// Sorted by name once, at compile time, for a binary search.
constexpr auto kWords = [] {
    // The array's length is deduced from the list, which requires every element to have the same
    // type; the three helpers all return RtfControlWord for that. Entries may stand in any order
    // here. A word that follows \* is skipped by the reader without a lookup, so the Skip entries
    // matter where the star is absent.
    std::array words = {
        // Breaks that end a paragraph. A table row ends one too; its cells
        // are kept apart by tabs.
        Word("par", A::ParagraphEnd),
        Word("page", A::ParagraphEnd),
        Word("sect", A::ParagraphEnd),
        Word("column", A::ParagraphEnd),
        Word("row", A::ParagraphEnd),
        Word("nestrow", A::ParagraphEnd),
        Symbol("cell", U'\t'),
        Symbol("nestcell", U'\t'),
        Symbol("line", U'\n'),
        Symbol("tab", U'\t'),

        // Paragraph format.
        Word("pard", A::ResetParagraph),
        Word("ql", A::AlignLeft),
        Word("qc", A::AlignCenter),
        Word("qr", A::AlignRight),
        Word("qj", A::AlignJustify),
        Word("qd", A::AlignJustify),
        Word("fi", A::FirstLineIndent),
        Word("li", A::LeftIndent),
        Word("ri", A::RightIndent),
        Word("sb", A::SpaceBefore),
        Word("sa", A::SpaceAfter),
        Word("sl", A::LineSpacing),
        Word("slmult", A::LineSpacingMultiple),

        // Character format.
        Word("plain", A::ResetCharacter),
        Word("b", A::Bold),
        Word("i", A::Italic),
        Word("strike", A::Strike),
        Word("striked", A::Strike),
        Word("v", A::Hidden),
        Word("ul", A::Underline),
        Word("uld", A::Underline),
        Word("uldash", A::Underline),
        Word("uldashd", A::Underline),
        Word("uldashdd", A::Underline),
        Word("uldb", A::Underline),
        Word("ulhwave", A::Underline),
        Word("ulldash", A::Underline),
        Word("ulth", A::Underline),
        Word("ulthd", A::Underline),
        Word("ulthdash", A::Underline),
        Word("ulthdashd", A::Underline),
        Word("ulthdashdd", A::Underline),
        Word("ulthldash", A::Underline),
        Word("ululdbwave", A::Underline),
        Word("ulw", A::Underline),
        Word("ulwave", A::Underline),
        Word("ulnone", A::UnderlineOff),
        Word("fs", A::FontSize),
        Word("cf", A::Color),
        Word("highlight", A::Highlight),
        Word("chcbpat", A::Highlight),
        Word("f", A::Font),

        // Code pages and the two tables.
        Word("deff", A::DefaultFont),
        Word("ansicpg", A::AnsiCodePage),
        Word("fcharset", A::FontCharset),
        Word("cpg", A::FontCodePage),
        Word("red", A::Red),
        Word("green", A::Green),
        Word("blue", A::Blue),
        Word("fonttbl", A::FontTable),
        Word("colortbl", A::ColorTable),

        // Unicode.
        Word("u", A::Unicode),
        Word("uc", A::UnicodeSkip),

        // Embedded objects show their result.
        Word("object", A::Object),
        Word("result", A::ObjectResult),

        // Parts of the document that are not body text.
        Skip("stylesheet"), Skip("info"), Skip("pict"), Skip("nonshppict"),
        Skip("header"), Skip("headerl"), Skip("headerr"), Skip("headerf"),
        Skip("footer"), Skip("footerl"), Skip("footerr"), Skip("footerf"),
        Skip("fldinst"), Skip("datafield"), Skip("footnote"), Skip("annotation"),
        Skip("atnid"), Skip("atnauthor"), Skip("atndate"), Skip("atnref"),
        Skip("listtable"), Skip("listoverridetable"), Skip("revtbl"), Skip("filetbl"),
        Skip("rsidtbl"), Skip("template"), Skip("comment"), Skip("author"),
        Skip("title"), Skip("subject"), Skip("operator"), Skip("doccomm"),
        Skip("keywords"), Skip("buptim"), Skip("creatim"), Skip("printim"),
        Skip("revtim"), Skip("pn"), Skip("pntxta"), Skip("pntxtb"),
        Skip("ftnsep"), Skip("ftnsepc"), Skip("ftncn"), Skip("aftnsep"),
        Skip("aftnsepc"), Skip("aftncn"), Skip("xe"), Skip("tc"), Skip("txe"),
        Skip("objdata"), Skip("objclass"), Skip("shpinst"), Skip("do"),
        Skip("themedata"), Skip("colorschememapping"), Skip("datastore"),
        Skip("latentstyles"), Skip("pgdsctbl"), Skip("bkmkstart"), Skip("bkmkend"),
        Skip("generator"), Skip("xmlnstbl"), Skip("listpicture"), Skip("fchars"),
        Skip("lchars"), Skip("userprops"), Skip("background"),

        // Characters.
        Symbol("emdash", U'\u2014'),
        Symbol("endash", U'\u2013'),
        Symbol("emspace", U'\u2003'),
        Symbol("enspace", U'\u2002'),
        Symbol("qmspace", U'\u2005'),
        Symbol("lquote", U'\u2018'),
        Symbol("rquote", U'\u2019'),
        Symbol("ldblquote", U'\u201C'),
        Symbol("rdblquote", U'\u201D'),
        Symbol("bullet", U'\u2022'),
        Symbol("zwj", U'\u200D'),
        Symbol("zwnj", U'\u200C'),
        Symbol("ltrmark", U'\u200E'),
        Symbol("rtlmark", U'\u200F'),
    };
    // Names compare byte by byte and a prefix comes before its extensions: "ul", "uld", "uldash".
    // FindRtfControlWord must search by this same order.
    std::sort(words.begin(), words.end(),
              [](const RtfControlWord &a, const RtfControlWord &b) { return a.name < b.name; });
    return words;
}();

// Comparing neighbours is enough because equal names end up side by side after the sort. With two
// entries of one name, the search would return whichever the sort put first, and std::sort
// promises no order between equals.
static_assert(std::adjacent_find(kWords.begin(), kWords.end(),
                                 [](const RtfControlWord &a, const RtfControlWord &b) {
                                     return a.name == b.name;
                                 })
                  == kWords.end(),
              "a control word is listed twice");

} // namespace

// The match is exact and case-sensitive. The result points into the static table, so it stays
// valid for the whole run and the caller must not free it.
const RtfControlWord *FindRtfControlWord(std::string_view name)
{
    const auto found = std::lower_bound(
        kWords.begin(), kWords.end(), name,
        [](const RtfControlWord &word, std::string_view key) { return word.name < key; });
    // lower_bound gives the first name not less than the key, which need not be a match: "ulx"
    // lands on "userprops", and "zz" lands past the last entry, "zwnj". The test for the end comes
    // first because that position must not be dereferenced.
    if (found == kWords.end() || found->name != name)
        return nullptr;
    return &*found;
}

} // namespace velorith
