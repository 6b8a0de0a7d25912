#include "html_reader.h"

#include "ascii.h"
#include "cp1251.h"
#include "html_css.h"
#include "html_elements.h"
#include "html_entities.h"
#include "html_tokenizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velorith {

namespace {

// A list's text stands one default tab stop (half an inch) in, and its
// marker hangs half of that to the left, so that the tab after the marker
// reaches the text whether a view takes the hanging indent as a tab stop
// or keeps to the default ones.
constexpr int kListIndent = 720;
constexpr int kMarkerHang = 360;
constexpr int kQuoteIndent = 720;

// Classes of one element the style sheet's rules may ask for.
constexpr std::size_t kMaxClasses = 16;

// How far into the page a <meta> may name its encoding, as browsers look.
constexpr std::size_t kCharsetPrescanBytes = 1024;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Notepad's "Unicode": UTF-16 behind its byte-order mark, which browsers
// honour before anything a page says.
constexpr std::string_view kUtf16LittleEndianBom = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianBom = "\xFE\xFF";

// What a browser gives the elements before any page's style sheet. The
// headings' sizes and the blocks' margins are those of Qt's rich text,
// which shows the same pages in the Qt window.
constexpr std::string_view kDefaultStyleSheet = R"css(
b, strong, th { font-weight: bold }
i, em, cite, var, dfn, address { font-style: italic }
u, ins { text-decoration: underline }
s, strike, del { text-decoration: line-through }
big { font-size: larger }
small, sub, sup { font-size: smaller }
center, caption { text-align: center }
p, pre, listing, xmp, plaintext, blockquote, dl, figure, fieldset { margin-top: 12px; margin-bottom: 12px }
ul, ol, menu, dir { margin-top: 12px; margin-bottom: 12px }
ul ul, ul ol, ol ul, ol ol { margin-top: 0; margin-bottom: 0 }
h1 { font-weight: bold; font-size: 2em; margin-top: 18px; margin-bottom: 12px }
h2 { font-weight: bold; font-size: 1.5em; margin-top: 16px; margin-bottom: 12px }
h3 { font-weight: bold; font-size: 1.2em; margin-top: 14px; margin-bottom: 12px }
h4 { font-weight: bold; font-size: 1em; margin-top: 12px; margin-bottom: 12px }
h5 { font-weight: bold; font-size: 0.8em; margin-top: 12px; margin-bottom: 4px }
h6 { font-weight: bold; font-size: 0.7em; margin-top: 12px; margin-bottom: 4px }
)css";

enum class Encoding : std::uint8_t { Utf8, Cp1251, Cp1252 };

Encoding EncodingOfLabel(std::string_view label)
{
    label = TrimHtmlSpace(label);
    for (const std::string_view name : {"windows-1251", "cp1251", "x-cp1251"}) {
        if (EqualsIgnoringAsciiCase(label, name))
            return Encoding::Cp1251;
    }
    // HTML reads every one of these as Windows-1252.
    for (const std::string_view name : {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1",
                                        "iso_8859-1", "latin1", "l1", "us-ascii", "ascii"}) {
        if (EqualsIgnoringAsciiCase(label, name))
            return Encoding::Cp1252;
    }
    return Encoding::Utf8;
}

// Where `needle` (lower case) begins in `text`, ignoring ASCII case.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle)
{
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
        if (EqualsIgnoringAsciiCase(text.substr(i, needle.size()), needle))
            return i;
    }
    return std::string_view::npos;
}

// The charset in a Content-Type: "text/html; charset=windows-1251".
std::string_view CharsetOfContentType(std::string_view content)
{
    const std::size_t at = FindIgnoringCase(content, "charset");
    if (at == std::string_view::npos)
        return {};
    std::string_view rest = TrimHtmlSpace(content.substr(at + 7));
    if (!rest.starts_with('='))
        return {};
    rest = TrimHtmlSpace(rest.substr(1));
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\''))
        rest.remove_prefix(1);
    std::size_t end = 0;
    while (end < rest.size() && !IsHtmlSpace(rest[end]) && rest[end] != ';' && rest[end] != '"' && rest[end] != '\'')
        ++end;
    return rest.substr(0, end);
}

// The encoding a <meta> near the start of the page names; UTF-8 when none.
Encoding DeclaredEncoding(std::string_view bytes)
{
    HtmlTokenizer tokenizer(bytes.substr(0, kCharsetPrescanBytes));
    for (HtmlToken token = tokenizer.Next(); token.kind != HtmlTokenKind::End; token = tokenizer.Next()) {
        if (token.kind != HtmlTokenKind::StartTag || HtmlElementNamed(token.text) != HtmlElement::Meta)
            continue;
        if (const std::string_view *charset = tokenizer.Attribute("charset"))
            return EncodingOfLabel(*charset);
        const std::string_view *equiv = tokenizer.Attribute("http-equiv");
        const std::string_view *content = tokenizer.Attribute("content");
        if (equiv != nullptr && content != nullptr && EqualsIgnoringAsciiCase(TrimHtmlSpace(*equiv), "content-type")) {
            const std::string_view label = CharsetOfContentType(*content);
            if (!label.empty())
                return EncodingOfLabel(label);
        }
    }
    return Encoding::Utf8;
}

// UTF-16 as UTF-8; a lone surrogate, or a last byte without its pair,
// gives U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian)
{
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(littleEndian ? first | second << 8 : first << 8 | second);
    };
    std::string utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t codePoint = unitAt(i);
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(utf8, codePoint); // a surrogate left alone becomes U+FFFD
    }
    if (i < bytes.size())
        AppendUtf8(utf8, 0xFFFD);
    return utf8;
}

// A character a text view shows: no control character but the white space
// HTML reads as such, which the reader handles apart.
bool Shown(char32_t codePoint)
{
    return codePoint >= 0x20 && codePoint != 0x7F && (codePoint < 0x80 || codePoint > 0x9F);
}

bool IsSpaceCharacter(char32_t codePoint)
{
    return codePoint < 0x80 && IsHtmlSpace(static_cast<char>(codePoint));
}

std::uint64_t ClassBit(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return std::uint64_t{1} << (hash % 64);
}

// An element's classes, with a mask of their bits that rules out most
// rules at a glance.
struct ElementClasses {
    std::vector<std::string_view> names;
    std::uint64_t mask = 0;

    bool Has(std::string_view name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
};

ElementClasses ClassesOf(const std::string_view *attribute)
{
    ElementClasses classes;
    if (attribute == nullptr)
        return classes;
    const std::string_view value = *attribute;
    std::size_t i = 0;
    while (i < value.size() && classes.names.size() < kMaxClasses) {
        while (i < value.size() && IsHtmlSpace(value[i]))
            ++i;
        const std::size_t start = i;
        while (i < value.size() && !IsHtmlSpace(value[i]))
            ++i;
        if (i > start) {
            classes.names.push_back(value.substr(start, i - start));
            classes.mask |= ClassBit(classes.names.back());
        }
    }
    return classes;
}

// The rules of one style sheet as the reader matches them, in cascade
// order: by specificity, then as written. For each open element and rule
// it keeps how many of the rule's ancestor compounds the element and its
// ancestors have matched, so that a rule is matched in a step per element,
// however deep the page: for compounds that each name an ancestor of the
// next, matching each on the first ancestor it fits is as good as any.
class StyleRules {
public:
    void Add(std::vector<CssRule> rules)
    {
        for (CssRule &rule : rules) {
            Rule added{{}, rule.specificity, rule.style};
            bool known = true;
            for (CssCompound &compound : rule.compounds) {
                Compound matched;
                matched.any = compound.element.empty();
                if (!matched.any) {
                    matched.element = HtmlElementNamed(compound.element);
                    known = known && matched.element != HtmlElement::Unknown;
                }
                for (const std::string &name : compound.classes)
                    matched.mask |= ClassBit(name);
                matched.classes = std::move(compound.classes);
                added.compounds.push_back(std::move(matched));
            }
            // A rule for an element the reader does not know matches nothing.
            if (known && !added.compounds.empty())
                m_rules.push_back(std::move(added));
        }
        std::stable_sort(m_rules.begin(), m_rules.end(),
                         [](const Rule &a, const Rule &b) { return a.specificity < b.specificity; });
        m_progress.assign((kHtmlMaxNesting + 1) * m_rules.size(), 0);
    }

    std::size_t Size() const { return m_rules.size(); }

    // Merges into `style` the rules that match the element at `index`
    // among the open ones (its parent at index - 1, the document at 0).
    void Apply(std::size_t index, HtmlElement element, const ElementClasses &classes, CssStyle &style)
    {
        const std::size_t count = m_rules.size();
        const std::uint8_t *parent = m_progress.data() + (index - 1) * count;
        std::uint8_t *mine = m_progress.data() + index * count;
        for (std::size_t r = 0; r < count; ++r) {
            const Rule &rule = m_rules[r];
            const std::size_t subject = rule.compounds.size() - 1;
            const std::uint8_t matched = parent[r];
            mine[r] = matched;
            if (!Matches(rule.compounds[matched], element, classes))
                continue;
            if (matched == subject)
                style.Merge(rule.style);
            else
                mine[r] = static_cast<std::uint8_t>(matched + 1);
        }
    }

private:
    struct Compound {
        HtmlElement element = HtmlElement::Unknown;
        bool any = false;
        std::uint64_t mask = 0;
        std::vector<std::string> classes;
    };
    struct Rule {
        std::vector<Compound> compounds;
        std::uint32_t specificity = 0;
        CssStyle style;
    };

    static bool Matches(const Compound &compound, HtmlElement element, const ElementClasses &classes)
    {
        if (!compound.any && compound.element != element)
            return false;
        if ((compound.mask & ~classes.mask) != 0)
            return false;
        return std::all_of(compound.classes.begin(), compound.classes.end(),
                           [&](const std::string &name) { return classes.Has(name); });
    }

    std::vector<Rule> m_rules;
    std::vector<std::uint8_t> m_progress;
};

// An open element and what its content is given.
struct Frame {
    HtmlElement element = HtmlElement::Unknown;
    HtmlKind kind = HtmlKind::Document;
    ElementClasses classes;
    CharFormat character;
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int marginBottom = 0;
    bool block = false; // its start and its end end the paragraph before
    bool preformatted = false;
    bool hidden = false;
    int listDepth = 0;
    // The nearest open element of a kind at or below this one, as HTML's
    // scopes find them (a p does not reach out of a table cell, say), or -1.
    int p = -1;
    int listItem = -1;
    int definition = -1;
    int list = -1;
    int table = -1;
    int row = -1;
    int cell = -1;
    long long nextNumber = 1; // an ordered list: its next item's number
    int cells = 0;            // a row: its cells so far
};

bool BelongsInHead(HtmlElement element)
{
    switch (element) {
    case HtmlElement::Base:
    case HtmlElement::Basefont:
    case HtmlElement::Link:
    case HtmlElement::Meta:
    case HtmlElement::Noframes:
    case HtmlElement::Script:
    case HtmlElement::Style:
    case HtmlElement::Template:
    case HtmlElement::Title:
        return true;
    default:
        return false;
    }
}

// Where a p start tag stops looking for an open p to close.
bool BoundsButtonScope(HtmlElement element)
{
    switch (element) {
    case HtmlElement::Html:
    case HtmlElement::Table:
    case HtmlElement::Td:
    case HtmlElement::Th:
    case HtmlElement::Caption:
    case HtmlElement::Template:
        return true;
    default:
        return false;
    }
}

// Where an li (or dd, dt) start tag stops looking for an open one to
// close: any element but the inline ones, address, div and p.
bool BoundsListItemScope(HtmlElement element)
{
    if (element == HtmlElement::Address || element == HtmlElement::Div || element == HtmlElement::P)
        return false;
    return KindOf(element) != HtmlKind::Inline;
}

bool IsBlockKind(HtmlKind kind)
{
    switch (kind) {
    case HtmlKind::Block:
    case HtmlKind::Preformatted:
    case HtmlKind::List:
    case HtmlKind::ListItem:
    case HtmlKind::Definition:
    case HtmlKind::DefinitionList:
    case HtmlKind::Table:
    case HtmlKind::Caption:
    case HtmlKind::Row:
        return true;
    default:
        return false;
    }
}

int Twips(const std::optional<CssLength> &length, int halfPoints)
{
    if (!length)
        return 0;
    const double twips = length->em ? length->value * halfPoints * 10 : length->value;
    return static_cast<int>(std::lround(std::clamp(twips, 0.0, double{kMaxParagraphTwips})));
}

int HalfPoints(const CssFontSize &size, int parentHalfPoints)
{
    const double halfPoints = size.relative ? size.value * parentHalfPoints : size.value;
    return static_cast<int>(std::lround(std::clamp(halfPoints, 1.0, double{kMaxHalfPoints})));
}

// <font size>: 1 to 7, or +n and -n from 3, as browsers still read it.
std::optional<CssFontSize> LegacyFontSize(std::string_view value)
{
    static constexpr std::array<double, 7> kHalfPoints = {15, 19.5, 24, 27, 36, 48, 72};
    value = TrimHtmlSpace(value);
    int sign = 0;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        sign = value.front() == '+' ? 1 : -1;
        value.remove_prefix(1);
    }
    int number = 0;
    std::size_t digits = 0;
    for (; digits < value.size() && IsAsciiDigit(value[digits]); ++digits)
        number = std::min(number * 10 + (value[digits] - '0'), 100);
    if (digits == 0)
        return std::nullopt;
    const int size = std::clamp(sign == 0 ? number : 3 + sign * number, 1, 7);
    return CssFontSize{kHalfPoints[static_cast<std::size_t>(size - 1)], false};
}

// A whole number in an attribute (ol start, li value), held to a range no
// list comes near, so that counting on from it never overflows.
std::optional<long long> NumberAttribute(const std::string_view *attribute)
{
    if (attribute == nullptr)
        return std::nullopt;
    std::string_view value = TrimHtmlSpace(*attribute);
    const bool negative = value.starts_with('-');
    if (negative || value.starts_with('+'))
        value.remove_prefix(1);
    long long number = 0;
    std::size_t digits = 0;
    for (; digits < value.size() && IsAsciiDigit(value[digits]); ++digits)
        number = std::min(number * 10 + (value[digits] - '0'), 1'000'000'000LL);
    if (digits == 0)
        return std::nullopt;
    return negative ? -number : number;
}

class HtmlReader {
public:
    HtmlReader(std::string_view bytes, TextDocument &document, const TextLimits &limits)
        : m_tokenizer(bytes)
        , m_document(document)
        , m_limits(limits)
    {
    }

    bool Read(Encoding encoding);

private:
    Frame &Top() { return m_frames.back(); }
    int TopIndex() const { return static_cast<int>(m_frames.size()) - 1; }
    int &OpenCount(HtmlElement element) { return m_openCount[static_cast<std::size_t>(element)]; }

    void OnStartTag(std::string_view name);
    void OnEndTag(std::string_view name);
    void OnRawText(std::string_view text, bool afterPreStart);
    void OnText(std::string_view text, bool afterPreStart);
    void OnPreText(std::string_view text, bool afterPreStart, const CharFormat &format);
    void AddPageRules(std::string_view sheet);

    bool Push(HtmlElement element, bool fromTag = true);
    void PopFrame();
    void PopTo(int index);
    int NearestOpen(HtmlElement element) const;
    int NearestOpenHeading() const;
    void OpenBody();
    void CloseHead();
    void CloseParagraphElement();
    CssStyle PresentationalHints(HtmlElement element) const;
    void StartListItem();

    void Boundary();
    void AddBottomMargin(int twips);
    void OpenParagraph();
    void WriteParagraphEnd();
    void WriteBreaks(std::size_t count);
    void EmitText(std::string_view utf8, const CharFormat &format);
    void Space(const CharFormat &format);
    void Break(const CharFormat &format);
    void Tab(const CharFormat &format);

    std::size_t Decode(std::string_view text, std::size_t at, char32_t &codePoint) const;

    HtmlTokenizer m_tokenizer;
    TextDocument &m_document;
    const TextLimits m_limits;
    Encoding m_encoding = Encoding::Utf8;

    // The open elements; the document itself at 0.
    std::vector<Frame> m_frames;
    std::array<int, static_cast<std::size_t>(HtmlElement::Count)> m_openCount{};
    int m_headingsOpen = 0;
    StyleRules m_defaultRules;
    StyleRules m_pageRules;
    HtmlElement m_lastStartTag = HtmlElement::Unknown; // whose raw text comes next
    bool m_styleApplies = false;
    bool m_skipNewline = false; // after <pre>: a line feed first is markup
    bool m_decodeReferences = true;
    bool m_bodyOpen = false;

    // The paragraph being written: open once it has content; ended when a
    // block boundary came after it, its end then written when what follows
    // is known, so that the blocks closing after it give it their margins.
    bool m_open = false;
    bool m_ended = false;
    ParagraphFormat m_paragraph;
    int m_topMargin = 0;  // the largest top margin of blocks opened since
    int m_lastBottom = 0; // the space after the last paragraph written
    bool m_lineStart = true;
    bool m_spacePending = false;
    CharFormat m_spaceFormat;
    // Line breaks not yet written: one at the end of a paragraph shows nothing.
    std::size_t m_breaks = 0;
    CharFormat m_breakFormat;
    // A list item's marker, written with its first content.
    bool m_markerPending = false;
    int m_markerOwner = -1;
    std::string m_marker;
    CharFormat m_markerFormat;
    std::string m_text;
};

bool HtmlReader::Read(Encoding encoding)
{
    m_encoding = encoding;
    std::vector<CssRule> defaults;
    ParseCssRules(kDefaultStyleSheet, defaults, 1000);
    m_defaultRules.Add(std::move(defaults));
    m_frames.reserve(64);
    Frame document;
    document.character.halfPoints = kHtmlDefaultHalfPoints;
    m_frames.push_back(std::move(document));

    for (;;) {
        const HtmlToken token = m_tokenizer.Next();
        const bool afterPreStart = std::exchange(m_skipNewline, false);
        switch (token.kind) {
        case HtmlTokenKind::Text:
            OnText(token.text, afterPreStart);
            break;
        case HtmlTokenKind::StartTag:
            OnStartTag(token.text);
            break;
        case HtmlTokenKind::EndTag:
            OnEndTag(token.text);
            break;
        case HtmlTokenKind::RawText:
            OnRawText(token.text, afterPreStart);
            break;
        case HtmlTokenKind::End:
            break;
        }
        if (m_document.Exceeds(m_limits)) {
            m_document.Clear();
            return false;
        }
        if (token.kind == HtmlTokenKind::End)
            break;
    }
    PopTo(1);
    if (m_open)
        WriteParagraphEnd();
    if (m_document.Exceeds(m_limits)) {
        m_document.Clear();
        return false;
    }
    return true;
}

void HtmlReader::OnStartTag(std::string_view name)
{
    const HtmlElement element = HtmlElementNamed(name);
    m_lastStartTag = element;
    if (element == HtmlElement::Unknown)
        return;
    // What is not the head's ends it, unless a template in it holds it.
    if (Top().element == HtmlElement::Head && !BelongsInHead(element))
        CloseHead();
    const HtmlKind kind = KindOf(element);
    if (kind != HtmlKind::Document && kind != HtmlKind::Head && !BelongsInHead(element))
        OpenBody();
    switch (kind) {
    case HtmlKind::Document:
        // A second <html> or <body> adds nothing.
        if (OpenCount(element) == 0 && (element != HtmlElement::Html || m_frames.size() == 1)) {
            if (Push(element) && element == HtmlElement::Body)
                m_bodyOpen = true;
        }
        return;
    case HtmlKind::Head:
        if (element == HtmlElement::Head && (OpenCount(HtmlElement::Head) > 0 || m_bodyOpen))
            return;
        Push(element);
        return;
    case HtmlKind::RawText:
        if (element == HtmlElement::Style) {
            // A sheet for print, say, or one in a template is not for the screen.
            const std::string_view *media = m_tokenizer.Attribute("media");
            m_styleApplies = OpenCount(HtmlElement::Template) == 0
                             && (media == nullptr || TrimHtmlSpace(*media).empty()
                                 || FindIgnoringCase(*media, "screen") != std::string_view::npos
                                 || FindIgnoringCase(*media, "all") != std::string_view::npos);
        }
        return;
    case HtmlKind::Void:
        if (element == HtmlElement::Br) {
            Break(Top().character);
        } else if (element == HtmlElement::Hr) {
            CloseParagraphElement();
            Boundary();
        }
        return;
    case HtmlKind::Inline:
        Push(element);
        return;
    case HtmlKind::Block:
    case HtmlKind::Preformatted:
    case HtmlKind::List:
    case HtmlKind::DefinitionList:
    case HtmlKind::Table:
        CloseParagraphElement();
        // A heading does not hold another.
        if (HeadingLevel(element) > 0 && HeadingLevel(Top().element) > 0)
            PopFrame();
        Push(element);
        return;
    case HtmlKind::ListItem:
        if (Top().listItem >= 0)
            PopTo(Top().listItem);
        CloseParagraphElement();
        Push(element);
        return;
    case HtmlKind::Definition:
        if (Top().definition >= 0)
            PopTo(Top().definition);
        CloseParagraphElement();
        Push(element);
        return;
    case HtmlKind::TableSection:
    case HtmlKind::Caption:
        if (Top().table < 0)
            return;
        PopTo(Top().table + 1);
        Push(element);
        return;
    case HtmlKind::Row:
        if (Top().table < 0)
            return;
        while (Top().kind != HtmlKind::Table && Top().kind != HtmlKind::TableSection)
            PopFrame();
        Push(element);
        return;
    case HtmlKind::Cell:
        // A cell outside a table is not one: its content reads on.
        if (Top().table < 0)
            return;
        if (Top().cell >= 0)
            PopTo(Top().cell);
        if (Top().row < 0) {
            while (Top().kind != HtmlKind::Table && Top().kind != HtmlKind::TableSection)
                PopFrame();
            if (!Push(HtmlElement::Tr, /*fromTag=*/false))
                return;
        }
        while (Top().kind != HtmlKind::Row)
            PopFrame();
        Push(element);
        return;
    }
}

void HtmlReader::OnEndTag(std::string_view name)
{
    const HtmlElement element = HtmlElementNamed(name);
    const Frame &top = Top();
    switch (element) {
    case HtmlElement::Unknown:
    case HtmlElement::Html:
    case HtmlElement::Body:
        // What follows </body> is still the body's, as browsers show it.
        return;
    case HtmlElement::Br:
        Break(top.character); // </br> is read as <br>
        return;
    case HtmlElement::P:
        // A </p> with no p open is an empty paragraph: it only ends the one before.
        if (top.p >= 0)
            PopTo(top.p);
        else
            Boundary();
        return;
    case HtmlElement::Li:
        if (top.listItem >= 0)
            PopTo(top.listItem);
        return;
    case HtmlElement::Dd:
    case HtmlElement::Dt:
        if (top.definition >= 0)
            PopTo(top.definition);
        return;
    case HtmlElement::Td:
    case HtmlElement::Th:
        if (top.cell >= 0)
            PopTo(top.cell);
        return;
    case HtmlElement::Tr:
        if (top.row >= 0)
            PopTo(top.row);
        return;
    case HtmlElement::Table:
        if (top.table >= 0)
            PopTo(top.table);
        return;
    default:
        break;
    }
    // Any heading's end tag ends the heading open, as in browsers.
    if (HeadingLevel(element) > 0) {
        if (m_headingsOpen > 0)
            PopTo(NearestOpenHeading());
        return;
    }
    if (OpenCount(element) > 0)
        PopTo(NearestOpen(element));
}

void HtmlReader::OnRawText(std::string_view text, bool afterPreStart)
{
    switch (m_lastStartTag) {
    case HtmlElement::Style:
        if (m_styleApplies)
            AddPageRules(text);
        return;
    case HtmlElement::Textarea:
        OnText(text, afterPreStart);
        return;
    case HtmlElement::Xmp:
    case HtmlElement::Plaintext:
        // Their text is shown exactly as written, references and all.
        m_decodeReferences = false;
        OnText(text, afterPreStart);
        m_decodeReferences = true;
        return;
    default: // script, title, iframe, …: never shown
        return;
    }
}

void HtmlReader::AddPageRules(std::string_view sheet)
{
    if (m_pageRules.Size() >= kHtmlMaxCssRules)
        return;
    std::vector<CssRule> rules;
    ParseCssRules(sheet, rules, kHtmlMaxCssRules - m_pageRules.Size());
    if (rules.empty())
        return;
    m_pageRules.Add(std::move(rules));
    // The elements already open (html, body) count as ancestors for the new
    // rules' selectors; their own look stays as it was.
    CssStyle unused;
    for (std::size_t i = 1; i < m_frames.size(); ++i)
        m_pageRules.Apply(i, m_frames[i].element, m_frames[i].classes, unused);
}

void HtmlReader::OnText(std::string_view text, bool afterPreStart)
{
    if (!m_bodyOpen) {
        // Text ends the head, as in browsers; white space before the body
        // or between the head's elements is nothing.
        if (TrimHtmlSpace(text).empty())
            return;
        if (Top().element == HtmlElement::Head)
            CloseHead();
        OpenBody();
    }
    const Frame &top = Top();
    if (top.hidden)
        return;
    const CharFormat format = top.character;
    if (top.preformatted) {
        OnPreText(text, afterPreStart, format);
        return;
    }
    // Each run of white space is one space, and none at the start or end
    // of a line.
    std::string &out = m_text;
    out.clear();
    bool space = false;
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        i += Decode(text, i, codePoint);
        if (IsSpaceCharacter(codePoint)) {
            space = true;
            continue;
        }
        if (!Shown(codePoint))
            continue;
        if (space) {
            if (out.empty())
                Space(format);
            else
                out.push_back(' ');
            space = false;
        }
        AppendUtf8(out, codePoint);
    }
    if (!out.empty())
        EmitText(out, format);
    if (space)
        Space(format);
}

void HtmlReader::OnPreText(std::string_view text, bool afterPreStart, const CharFormat &format)
{
    if (afterPreStart) {
        if (text.starts_with("\r\n"))
            text.remove_prefix(2);
        else if (text.starts_with('\n') || text.starts_with('\r'))
            text.remove_prefix(1);
    }
    std::string &out = m_text;
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        i += Decode(text, i, codePoint);
        if (codePoint == '\r') {
            if (i < text.size() && text[i] == '\n')
                ++i;
            codePoint = '\n';
        }
        if (codePoint == '\n') {
            if (!out.empty())
                EmitText(out, format);
            out.clear();
            Break(format);
        } else if (codePoint == '\t') {
            out.push_back('\t');
        } else if (IsSpaceCharacter(codePoint)) {
            out.push_back(' ');
        } else if (Shown(codePoint)) {
            AppendUtf8(out, codePoint);
        }
    }
    if (!out.empty())
        EmitText(out, format);
}

std::size_t HtmlReader::Decode(std::string_view text, std::size_t at, char32_t &codePoint) const
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '&' && m_decodeReferences) {
        const std::size_t used = ReadHtmlEntity(text.substr(at), codePoint);
        if (used > 0)
            return used;
    }
    if (byte < 0x80) {
        codePoint = byte;
        return 1;
    }
    switch (m_encoding) {
    case Encoding::Utf8:
        return ReadUtf8(text.substr(at), codePoint);
    case Encoding::Cp1251:
        codePoint = DecodeByte(CodePage::Cp1251, byte);
        return 1;
    case Encoding::Cp1252:
        break;
    }
    codePoint = DecodeByte(CodePage::Cp1252, byte);
    return 1;
}

// --- Elements -------------------------------------------------------------

CssStyle HtmlReader::PresentationalHints(HtmlElement element) const
{
    CssStyle hints;
    const HtmlKind kind = KindOf(element);
    // On a table, a row or a cell, align places the table or the cell's
    // text; rows here are a line of tab-parted cells, which keeps its own.
    if (kind == HtmlKind::Block || kind == HtmlKind::Caption) {
        if (const std::string_view *align = m_tokenizer.Attribute("align"))
            hints.alignment = ParseCssAlignment(*align);
    }
    if (element == HtmlElement::Font) {
        if (const std::string_view *color = m_tokenizer.Attribute("color"))
            hints.color = ParseCssColor(*color);
        if (const std::string_view *size = m_tokenizer.Attribute("size"))
            hints.fontSize = LegacyFontSize(*size);
    }
    return hints;
}

bool HtmlReader::Push(HtmlElement element, bool fromTag)
{
    if (m_frames.size() > kHtmlMaxNesting)
        return false;
    const auto index = static_cast<int>(m_frames.size());
    const HtmlKind kind = KindOf(element);
    // A list or table inside a list item puts an item's marker, if it has
    // had no content yet, on a line of its own first.
    if (m_markerPending && (kind == HtmlKind::List || kind == HtmlKind::DefinitionList || kind == HtmlKind::Table))
        OpenParagraph();

    const Frame &parent = m_frames.back();
    Frame frame;
    frame.element = element;
    frame.kind = kind;
    frame.character = parent.character;
    frame.alignment = parent.alignment;
    frame.leftIndent = parent.leftIndent;
    frame.rightIndent = parent.rightIndent;
    frame.block = IsBlockKind(kind);
    frame.preformatted = parent.preformatted || kind == HtmlKind::Preformatted;
    frame.hidden = parent.hidden || kind == HtmlKind::Head;
    frame.listDepth = parent.listDepth;
    frame.p = element == HtmlElement::P ? index : (BoundsButtonScope(element) ? -1 : parent.p);
    frame.listItem = kind == HtmlKind::ListItem ? index : (BoundsListItemScope(element) ? -1 : parent.listItem);
    frame.definition = kind == HtmlKind::Definition ? index : (BoundsListItemScope(element) ? -1 : parent.definition);
    frame.list = kind == HtmlKind::List ? index : parent.list;
    frame.table = kind == HtmlKind::Table ? index : (element == HtmlElement::Template ? -1 : parent.table);
    frame.row = kind == HtmlKind::Row ? index : (kind == HtmlKind::Table ? -1 : parent.row);
    frame.cell = kind == HtmlKind::Cell ? index : (kind == HtmlKind::Table || kind == HtmlKind::Row ? -1 : parent.cell);
    if (fromTag)
        frame.classes = ClassesOf(m_tokenizer.Attribute("class"));

    // The cascade: the browser's defaults, what the element's attributes
    // say, the page's rules, the element's own style attribute.
    CssStyle style;
    const auto at = static_cast<std::size_t>(index);
    m_defaultRules.Apply(at, element, frame.classes, style);
    if (fromTag)
        style.Merge(PresentationalHints(element));
    m_pageRules.Apply(at, element, frame.classes, style);
    if (fromTag) {
        if (const std::string_view *inlineStyle = m_tokenizer.Attribute("style"))
            style.Merge(ParseCssDeclarations(*inlineStyle));
    }
    CharFormat &character = frame.character;
    if (style.bold)
        character.bold = *style.bold;
    if (style.italic)
        character.italic = *style.italic;
    if (style.underline)
        character.underline = *style.underline;
    if (style.strike)
        character.strike = *style.strike;
    if (style.color)
        character.color = style.color;
    if (style.fontSize)
        character.halfPoints = HalfPoints(*style.fontSize, parent.character.halfPoints);
    // Rows of tab-parted cells line up only from the left: a table starts
    // there unless its own style says otherwise, and a cell keeps its row's.
    if (style.alignment && kind != HtmlKind::Cell)
        frame.alignment = *style.alignment;
    else if (kind == HtmlKind::Table)
        frame.alignment = Alignment::Left;
    const int marginTop = Twips(style.marginTop, character.halfPoints);
    frame.marginBottom = Twips(style.marginBottom, character.halfPoints);

    int indent = 0;
    switch (kind) {
    case HtmlKind::List:
        ++frame.listDepth;
        indent = kListIndent;
        if (element == HtmlElement::Ol && fromTag)
            frame.nextNumber = NumberAttribute(m_tokenizer.Attribute("start")).value_or(1);
        break;
    case HtmlKind::ListItem:
        // An item outside any list stands as in one.
        if (frame.list < 0) {
            ++frame.listDepth;
            indent = kListIndent;
        }
        break;
    default:
        if (element == HtmlElement::Blockquote) {
            indent = kQuoteIndent;
            frame.rightIndent = std::min(frame.rightIndent + kQuoteIndent, kMaxParagraphTwips);
        } else if (element == HtmlElement::Dd) {
            indent = kListIndent;
        }
        break;
    }
    frame.leftIndent = std::min(frame.leftIndent + indent, kMaxParagraphTwips);

    m_frames.push_back(std::move(frame));
    ++OpenCount(element);
    if (HeadingLevel(element) > 0)
        ++m_headingsOpen;

    const Frame &pushed = m_frames.back();
    if (pushed.hidden)
        return true;
    if (pushed.block) {
        Boundary();
        m_topMargin = std::max(m_topMargin, marginTop);
    }
    if (kind == HtmlKind::ListItem)
        StartListItem();
    if (kind == HtmlKind::Cell && pushed.row >= 0 && m_frames[static_cast<std::size_t>(pushed.row)].cells++ > 0)
        Tab(pushed.character);
    if (kind == HtmlKind::Preformatted)
        m_skipNewline = true;
    return true;
}

void HtmlReader::StartListItem()
{
    const Frame &item = m_frames.back();
    if (item.list >= 0 && m_frames[static_cast<std::size_t>(item.list)].element == HtmlElement::Ol) {
        Frame &list = m_frames[static_cast<std::size_t>(item.list)];
        if (const std::optional<long long> value = NumberAttribute(m_tokenizer.Attribute("value")))
            list.nextNumber = *value;
        m_marker = std::to_string(list.nextNumber) + ".";
        list.nextNumber = std::min(list.nextNumber + 1, 2'000'000'000LL);
    } else {
        // Disc, circle and square by depth, as browsers draw them.
        static constexpr std::array<std::string_view, 3> kBullets = {"\u2022", "\u25E6", "\u25AA"};
        m_marker = kBullets[static_cast<std::size_t>(std::clamp(item.listDepth, 1, 3) - 1)];
    }
    m_marker.push_back('\t');
    m_markerFormat = item.character;
    m_markerPending = true;
    m_markerOwner = TopIndex();
}

void HtmlReader::PopFrame()
{
    const Frame &frame = m_frames.back();
    if (frame.block && !frame.hidden) {
        // An item left empty still shows its marker.
        if (m_markerPending && m_markerOwner == TopIndex())
            OpenParagraph();
        Boundary();
        AddBottomMargin(frame.marginBottom);
    }
    --OpenCount(frame.element);
    if (HeadingLevel(frame.element) > 0)
        --m_headingsOpen;
    m_frames.pop_back();
}

// Pops the element at `index` and all above it; never the document.
void HtmlReader::PopTo(int index)
{
    index = std::max(index, 1);
    while (TopIndex() >= index)
        PopFrame();
}

int HtmlReader::NearestOpen(HtmlElement element) const
{
    for (int i = TopIndex(); i > 0; --i) {
        if (m_frames[static_cast<std::size_t>(i)].element == element)
            return i;
    }
    return -1;
}

int HtmlReader::NearestOpenHeading() const
{
    for (int i = TopIndex(); i > 0; --i) {
        if (HeadingLevel(m_frames[static_cast<std::size_t>(i)].element) > 0)
            return i;
    }
    return -1;
}

// Every page has a body, its tags written or not, so that what the style
// sheet says of html and body holds either way.
void HtmlReader::OpenBody()
{
    if (m_bodyOpen || Top().hidden)
        return;
    m_bodyOpen = true;
    if (m_frames.size() == 1)
        Push(HtmlElement::Html, /*fromTag=*/false);
    Push(HtmlElement::Body, /*fromTag=*/false);
}

void HtmlReader::CloseHead()
{
    PopTo(NearestOpen(HtmlElement::Head));
}

// A block's start tag closes a p still open, as HTML's p may leave out
// its end tag.
void HtmlReader::CloseParagraphElement()
{
    if (Top().p >= 0)
        PopTo(Top().p);
}

// --- Paragraphs and text ------------------------------------------------

void HtmlReader::Boundary()
{
    if (m_open && !m_ended) {
        m_ended = true;
        m_spacePending = false;
    }
}

// A block's bottom margin and the top margin of the next one collapse into
// the larger of them, as in CSS, through any empty blocks between.
void HtmlReader::AddBottomMargin(int twips)
{
    if (m_open)
        m_paragraph.spaceAfter = std::max(m_paragraph.spaceAfter, twips);
    else
        m_topMargin = std::max(m_topMargin, twips);
}

void HtmlReader::OpenParagraph()
{
    if (m_open && !m_ended)
        return;
    if (m_open)
        WriteParagraphEnd();
    const Frame &top = Top();
    m_paragraph = ParagraphFormat{};
    m_paragraph.alignment = top.alignment;
    m_paragraph.leftIndent = top.leftIndent;
    m_paragraph.rightIndent = top.rightIndent;
    m_paragraph.spaceBefore = std::max(0, m_topMargin - m_lastBottom);
    m_topMargin = 0;
    m_open = true;
    m_ended = false;
    m_lineStart = true;
    m_spacePending = false;
    m_breaks = 0;
    if (m_markerPending) {
        m_markerPending = false;
        m_paragraph.firstLineIndent = -kMarkerHang;
        m_document.AppendText(m_marker, m_markerFormat);
    }
}

void HtmlReader::WriteParagraphEnd()
{
    // A line break at the very end of a paragraph shows nothing in a
    // browser; one more before it shows an empty line.
    if (m_breaks > 1)
        WriteBreaks(m_breaks - 1);
    m_breaks = 0;
    m_document.AppendParagraphEnd(m_paragraph);
    m_lastBottom = m_paragraph.spaceAfter;
    m_open = false;
    m_ended = false;
}

// The one place a line break within a paragraph is written.
void HtmlReader::WriteBreaks(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        m_document.AppendLineBreak(m_breakFormat);
}

void HtmlReader::EmitText(std::string_view utf8, const CharFormat &format)
{
    OpenParagraph();
    WriteBreaks(std::exchange(m_breaks, 0));
    if (m_spacePending) {
        m_document.AppendText(" ", m_spaceFormat);
        m_spacePending = false;
    }
    m_document.AppendText(utf8, format);
    m_lineStart = false;
}

// Of white space across tags the first space stays, in its own format.
void HtmlReader::Space(const CharFormat &format)
{
    if (m_open && !m_ended && !m_lineStart && m_breaks == 0 && !m_spacePending) {
        m_spacePending = true;
        m_spaceFormat = format;
    }
}

void HtmlReader::Break(const CharFormat &format)
{
    if (Top().hidden)
        return;
    OpenParagraph();
    m_spacePending = false;
    ++m_breaks;
    m_breakFormat = format;
}

void HtmlReader::Tab(const CharFormat &format)
{
    OpenParagraph();
    WriteBreaks(std::exchange(m_breaks, 0));
    m_spacePending = false;
    m_document.AppendText("\t", format);
    m_lineStart = true;
}

} // namespace

bool ReadHtml(std::string_view bytes, TextDocument &document, const TextLimits &limits)
{
    if (bytes.starts_with(kUtf16LittleEndianBom) || bytes.starts_with(kUtf16BigEndianBom)) {
        const std::string utf8 = Utf16ToUtf8(bytes.substr(2), bytes.starts_with(kUtf16LittleEndianBom));
        HtmlReader reader(utf8, document, limits);
        return reader.Read(Encoding::Utf8);
    }
    Encoding encoding = Encoding::Utf8;
    if (bytes.starts_with(kUtf8Bom))
        bytes.remove_prefix(kUtf8Bom.size());
    else
        encoding = DeclaredEncoding(bytes);
    HtmlReader reader(bytes, document, limits);
    return reader.Read(encoding);
}

} // namespace velorith
