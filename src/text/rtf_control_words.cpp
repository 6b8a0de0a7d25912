#include "rtf_control_words.h"

#include <algorithm>
#include <array>

namespace velorith {

namespace {

using K = RtfWordKind;
using A = RtfAction;

constexpr RtfControlWord Flag(std::string_view name, RtfAction action)
{
    return {name, K::Flag, action};
}
constexpr RtfControlWord Toggle(std::string_view name, RtfAction action)
{
    return {name, K::Toggle, action};
}
constexpr RtfControlWord Value(std::string_view name, RtfAction action)
{
    return {name, K::Value, action};
}
constexpr RtfControlWord Destination(std::string_view name, RtfAction action)
{
    return {name, K::Destination, action};
}
constexpr RtfControlWord Skip(std::string_view name)
{
    return {name, K::Destination, A::Skip};
}
constexpr RtfControlWord Symbol(std::string_view name, char32_t character)
{
    return {name, K::Symbol, A::Character, character};
}

// Sorted by name once, at compile time, for a binary search.
constexpr auto kWords = [] {
    std::array words = {
        // Breaks that end a paragraph. A table row ends one too; its cells
        // are kept apart by tabs.
        Flag("par", A::ParagraphEnd),
        Flag("page", A::ParagraphEnd),
        Flag("sect", A::ParagraphEnd),
        Flag("column", A::ParagraphEnd),
        Flag("row", A::ParagraphEnd),
        Flag("nestrow", A::ParagraphEnd),
        Symbol("cell", U'\t'),
        Symbol("nestcell", U'\t'),
        Symbol("line", U'\n'),
        Symbol("tab", U'\t'),

        // Paragraph format.
        Flag("pard", A::ResetParagraph),
        Flag("ql", A::AlignLeft),
        Flag("qc", A::AlignCenter),
        Flag("qr", A::AlignRight),
        Flag("qj", A::AlignJustify),
        Flag("qd", A::AlignJustify),
        Value("fi", A::FirstLineIndent),
        Value("li", A::LeftIndent),
        Value("ri", A::RightIndent),
        Value("sb", A::SpaceBefore),
        Value("sa", A::SpaceAfter),

        // Character format.
        Flag("plain", A::ResetCharacter),
        Toggle("b", A::Bold),
        Toggle("i", A::Italic),
        Toggle("strike", A::Strike),
        Toggle("striked", A::Strike),
        Toggle("v", A::Hidden),
        Toggle("ul", A::Underline),
        Toggle("uld", A::Underline),
        Toggle("uldash", A::Underline),
        Toggle("uldashd", A::Underline),
        Toggle("uldashdd", A::Underline),
        Toggle("uldb", A::Underline),
        Toggle("ulhwave", A::Underline),
        Toggle("ulldash", A::Underline),
        Toggle("ulth", A::Underline),
        Toggle("ulthd", A::Underline),
        Toggle("ulthdash", A::Underline),
        Toggle("ulthdashd", A::Underline),
        Toggle("ulthdashdd", A::Underline),
        Toggle("ulthldash", A::Underline),
        Toggle("ululdbwave", A::Underline),
        Toggle("ulw", A::Underline),
        Toggle("ulwave", A::Underline),
        Flag("ulnone", A::UnderlineOff),
        Value("fs", A::FontSize),
        Value("cf", A::Color),
        Value("highlight", A::Highlight),
        Value("chcbpat", A::Highlight),
        Value("f", A::Font),

        // Code pages and the two tables.
        Value("deff", A::DefaultFont),
        Value("ansicpg", A::AnsiCodePage),
        Value("fcharset", A::FontCharset),
        Value("cpg", A::FontCodePage),
        Value("red", A::Red),
        Value("green", A::Green),
        Value("blue", A::Blue),
        Destination("fonttbl", A::FontTable),
        Destination("colortbl", A::ColorTable),

        // Unicode.
        Value("u", A::Unicode),
        Value("uc", A::UnicodeSkip),

        // Embedded objects show their result.
        Destination("object", A::Object),
        Flag("result", A::ObjectResult),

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
    std::sort(words.begin(), words.end(),
              [](const RtfControlWord &a, const RtfControlWord &b) { return a.name < b.name; });
    return words;
}();

static_assert(std::adjacent_find(kWords.begin(), kWords.end(),
                                 [](const RtfControlWord &a, const RtfControlWord &b) {
                                     return a.name == b.name;
                                 })
                  == kWords.end(),
              "a control word is listed twice");

} // namespace

const RtfControlWord *FindRtfControlWord(std::string_view name)
{
    const auto found = std::lower_bound(
        kWords.begin(), kWords.end(), name,
        [](const RtfControlWord &word, std::string_view key) { return word.name < key; });
    if (found == kWords.end() || found->name != name)
        return nullptr;
    return &*found;
}

} // namespace velorith
