#include "rtf_reader.h"

#include "rtf_control_words.h"
#include "rtf_tokenizer.h"
#include "utf8_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velorith {

namespace {

constexpr std::string_view kRtfSignature = "{\\rtf";

// Tables grow no further than this; a damaged file cannot make them eat
// memory, and no real document comes near.
constexpr std::size_t kMaxFonts = 65536;
constexpr std::size_t kMaxColors = 65536;

int ParagraphTwips(std::int32_t value, bool mayBeNegative)
{
    return std::clamp(value, mayBeNegative ? -kMaxParagraphTwips : 0, kMaxParagraphTwips);
}

enum class Destination : std::uint8_t {
    Text,      // body text: shown
    FontTable, // read for the fonts' code pages
    ColorTable,
    Object,    // an embedded object: only its \result shows
    Skip,      // not shown, nothing read
};

// The code pages the reader decodes, and the one standing for all others.
enum class Page : std::uint8_t { Cp1251, Cp1252, Undecoded };

struct GroupState {
    CharFormat character;
    ParagraphFormat paragraph;
    // \sl and \slmult as given; paragraph.lineSpacing says what they mean.
    std::int32_t lineSpacing = 0;
    bool lineSpacingMultiple = false;
    std::optional<std::int32_t> font; // none: the document's default font
    std::int32_t unicodeSkip = 1;     // \uc: fallback characters after \uN
    Destination destination = Destination::Text;
    bool hidden = false;
};

struct FontEntry {
    std::optional<std::int32_t> charset;
    std::optional<std::int32_t> codePage;
};

const Utf8ByteTable &TableFor(Page page)
{
    switch (page) {
    case Page::Cp1251:
        return Utf8TableOf(CodePage::Cp1251);
    case Page::Cp1252:
        return Utf8TableOf(CodePage::Cp1252);
    case Page::Undecoded:
        break;
    }
    return AsciiOnlyUtf8Table();
}

// \sl and \slmult as the paragraph's line spacing: \sl0 (or none) is
// automatic; with \slmult1 \sl is a multiple of a line, 240 a single one;
// without it a positive \sl is a least height and a negative one an exact
// height, in twips.
void SetLineSpacing(GroupState &state)
{
    ParagraphFormat &paragraph = state.paragraph;
    const int twips = ParagraphTwips(state.lineSpacing, true);
    if (twips == 0) {
        paragraph.lineSpacingRule = LineSpacing::Auto;
        paragraph.lineSpacing = 0;
    } else if (state.lineSpacingMultiple) {
        paragraph.lineSpacingRule = LineSpacing::Multiple;
        paragraph.lineSpacing = std::abs(twips);
    } else {
        paragraph.lineSpacingRule = twips > 0 ? LineSpacing::AtLeast : LineSpacing::Exactly;
        paragraph.lineSpacing = std::abs(twips);
    }
}

std::optional<Page> PageOfCodePage(std::int32_t codePage)
{
    if (codePage == 1251)
        return Page::Cp1251;
    if (codePage == 1252)
        return Page::Cp1252;
    return std::nullopt;
}

CharFormat RtfDefaultCharFormat()
{
    CharFormat format;
    format.halfPoints = kRtfDefaultHalfPoints;
    return format;
}

} // namespace

class RtfReader {
public:
    RtfReader(TextDocument &document, const TextLimits &limits)
        : m_document(document)
        , m_limits(limits)
    {
        m_stack.reserve(32);
    }

    // As RtfPieceReader::Read, but leaves emptying the document to it.
    std::optional<RtfStatus> Read(std::string_view piece, bool last);
    std::size_t Unread() const { return m_tokenizer.Unread(); }

private:
    GroupState &State() { return m_stack.back(); }

    std::optional<RtfStatus> ReadTokens();
    std::optional<RtfStatus> CheckTheRest();

    void OnControlWord(const RtfToken &token);
    void OnControlSymbol(char symbol);
    void OnText(RtfText &text);
    void OnColorTableText(RtfText &text);

    Page CurrentPage();
    Page PageOfFont(std::int32_t font) const;
    std::optional<Rgb> ColorAt(std::int32_t index) const;

    // Hidden text (\v) shows nothing of any kind: neither text nor the
    // characters of \'hh, \uN, symbol words and control symbols.
    bool Showing() { return State().destination == Destination::Text && !State().hidden; }
    void AppendBytes(RtfText &text);
    void AppendUnicode(char32_t cp);
    void AppendCodePoint(char32_t cp);
    void Append(char32_t cp);
    void AppendLineBreak();
    void DropLoneSurrogate();
    void EndParagraph();
    void Finish();

    RtfTokenizer m_tokenizer;
    TextDocument &m_document;
    const TextLimits m_limits;
    std::vector<GroupState> m_stack;
    bool m_started = false;

    // Past a limit: how deep the groups are, and where the limit was passed.
    bool m_checkingTheRest = false;
    std::size_t m_depth = 0;
    std::size_t m_tooLargeAt = 0;

    // Fallback characters of the last \uN still to skip; ends with its group.
    std::int64_t m_fallbackLeft = 0;
    bool m_starPending = false;
    char32_t m_highSurrogate = 0;

    // Document-wide settings and tables.
    std::int32_t m_defaultFont = 0;
    std::optional<std::int32_t> m_ansiCodePage;
    std::unordered_map<std::int32_t, FontEntry> m_fonts;
    std::optional<std::int32_t> m_fontBeingRead;
    std::vector<std::optional<Rgb>> m_colors;
    Rgb m_colorBeingRead;
    bool m_colorHasValue = false;
};

std::optional<RtfStatus> RtfReader::Read(std::string_view piece, bool last)
{
    m_tokenizer.Continue(piece, last);
    if (!m_started) {
        if (piece.size() < kRtfSignature.size() && !last)
            return std::nullopt;
        if (!piece.starts_with(kRtfSignature))
            return RtfStatus{RtfError::NotRtf, 0};
        // Text takes fewer bytes than the RTF that writes it, as a rule: a
        // Cyrillic letter is four as \'hh and two in UTF-8.
        if (last)
            m_document.ReserveText(std::min(piece.size(), m_limits.utf8Bytes));
        GroupState initial;
        initial.character = RtfDefaultCharFormat();
        // The outermost group's state: the document's own opening brace
        // pushes a copy of it.
        m_stack.push_back(initial);
        m_started = true;
    }
    return m_checkingTheRest ? CheckTheRest() : ReadTokens();
}

std::optional<RtfStatus> RtfReader::ReadTokens()
{
    for (;;) {
        const RtfToken token = m_tokenizer.Next();
        const bool starred = m_starPending;
        m_starPending = false;
        switch (token.kind) {
        case RtfTokenKind::NeedMore:
            m_starPending = starred;
            return std::nullopt;
        case RtfTokenKind::End:
            if (!m_tokenizer.Status().Ok())
                return m_tokenizer.Status();
            Finish();
            return m_document.Exceeds(m_limits) ? RtfStatus{RtfError::TooLarge, token.offset} : RtfStatus{};
        case RtfTokenKind::GroupOpen:
            // Below the open groups lies `initial`.
            if (m_stack.size() > kRtfMaxNesting)
                return RtfStatus{RtfError::NestingTooDeep, token.offset};
            m_stack.push_back(State());
            m_fallbackLeft = 0;
            break;
        case RtfTokenKind::GroupClose:
            m_fallbackLeft = 0;
            // The document starts with its brace, so only `initial` is left
            // below its last group: what follows is not read. The last
            // paragraph ends in the format it has inside that group.
            if (m_stack.size() <= 2) {
                Finish();
                return m_document.Exceeds(m_limits) ? RtfStatus{RtfError::TooLarge, token.offset}
                                                    : RtfStatus{};
            }
            if (State().destination == Destination::FontTable)
                m_fontBeingRead.reset();
            m_stack.pop_back();
            break;
        case RtfTokenKind::ControlWord:
            if (m_fallbackLeft > 0) {
                --m_fallbackLeft;
                break;
            }
            if (starred && State().destination != Destination::Skip) {
                // {\*\name …}: a destination a reader may ignore, and does.
                State().destination = Destination::Skip;
                break;
            }
            OnControlWord(token);
            break;
        case RtfTokenKind::ControlSymbol:
            if (m_fallbackLeft > 0) {
                --m_fallbackLeft;
                break;
            }
            OnControlSymbol(token.symbol);
            break;
        case RtfTokenKind::Binary:
            // Data of pictures and objects; one character as a fallback.
            if (m_fallbackLeft > 0)
                --m_fallbackLeft;
            break;
        case RtfTokenKind::Text: {
            RtfText &text = m_tokenizer.Text();
            std::uint8_t skipped = 0;
            while (m_fallbackLeft > 0 && text.Next(skipped))
                --m_fallbackLeft;
            OnText(text);
            // A run without a byte of text is as good as none: a \* before
            // it still marks what follows.
            if (!m_tokenizer.FinishText())
                m_starPending = starred;
            break;
        }
        }
        if (m_document.Exceeds(m_limits)) {
            // Past a limit the text is refused, unless the rest of it shows
            // damage that makes it no RTF at all; only the braces and the
            // tokenizer's own check matter for that, and nothing more is
            // kept.
            m_document.Clear();
            m_checkingTheRest = true;
            m_depth = m_stack.size() - 1;
            m_tooLargeAt = token.offset;
            return CheckTheRest();
        }
    }
}

std::optional<RtfStatus> RtfReader::CheckTheRest()
{
    for (;;) {
        const RtfToken token = m_tokenizer.Next();
        switch (token.kind) {
        case RtfTokenKind::NeedMore:
            return std::nullopt;
        case RtfTokenKind::End:
            if (!m_tokenizer.Status().Ok())
                return m_tokenizer.Status();
            return RtfStatus{RtfError::TooLarge, m_tooLargeAt};
        case RtfTokenKind::GroupOpen:
            if (++m_depth > kRtfMaxNesting)
                return RtfStatus{RtfError::NestingTooDeep, token.offset};
            break;
        case RtfTokenKind::GroupClose:
            if (--m_depth == 0)
                return RtfStatus{RtfError::TooLarge, m_tooLargeAt};
            break;
        default:
            break;
        }
    }
}

void RtfReader::OnText(RtfText &text)
{
    switch (State().destination) {
    case Destination::Text:
        if (!State().hidden)
            AppendBytes(text);
        break;
    case Destination::ColorTable:
        OnColorTableText(text);
        break;
    case Destination::FontTable: // font names
    case Destination::Object:
    case Destination::Skip:
        break;
    }
}

void RtfReader::OnColorTableText(RtfText &text)
{
    // Each ';' ends an entry; one without colour words is the automatic
    // colour, which leaves the view's own.
    std::uint8_t byte = 0;
    while (text.Next(byte)) {
        if (byte != ';')
            continue;
        if (m_colors.size() < kMaxColors)
            m_colors.push_back(m_colorHasValue ? std::optional<Rgb>(m_colorBeingRead) : std::nullopt);
        m_colorBeingRead = Rgb{};
        m_colorHasValue = false;
    }
}

void RtfReader::OnControlSymbol(char symbol)
{
    if (symbol == '*') {
        m_starPending = true;
        return;
    }
    if (symbol == '\n') { // a backslash before a line end is a \par
        if (State().destination == Destination::Text)
            EndParagraph();
        return;
    }
    if (!Showing())
        return;
    switch (symbol) {
    case '~':
        AppendCodePoint(U'\u00A0'); // no-break space
        break;
    case '-':
        AppendCodePoint(U'\u00AD'); // optional hyphen
        break;
    case '_':
        AppendCodePoint(U'\u2011'); // non-breaking hyphen
        break;
    default: // \: \| and any other: nothing to show
        break;
    }
}

void RtfReader::OnControlWord(const RtfToken &token)
{
    GroupState &state = State();
    const Destination destination = state.destination;
    if (destination == Destination::Skip)
        return;
    const RtfControlWord *word = FindRtfControlWord(token.name);
    if (!word)
        return;
    if (destination == Destination::Object) {
        if (word->action == RtfAction::ObjectResult)
            state.destination = Destination::Text;
        return;
    }

    const std::int32_t value = token.parameter;
    const bool on = !token.hasParameter || value != 0;
    CharFormat &character = state.character;
    switch (word->action) {
    case RtfAction::ParagraphEnd:
        if (destination == Destination::Text)
            EndParagraph();
        break;
    case RtfAction::ResetParagraph:
        state.paragraph = ParagraphFormat{};
        state.lineSpacing = 0;
        state.lineSpacingMultiple = false;
        break;
    case RtfAction::ResetCharacter:
        character = RtfDefaultCharFormat();
        state.font.reset();
        state.hidden = false;
        break;
    case RtfAction::AlignLeft:
        state.paragraph.alignment = Alignment::Left;
        break;
    case RtfAction::AlignCenter:
        state.paragraph.alignment = Alignment::Center;
        break;
    case RtfAction::AlignRight:
        state.paragraph.alignment = Alignment::Right;
        break;
    case RtfAction::AlignJustify:
        state.paragraph.alignment = Alignment::Justify;
        break;
    case RtfAction::FirstLineIndent:
        state.paragraph.firstLineIndent = ParagraphTwips(value, true);
        break;
    case RtfAction::LeftIndent:
        state.paragraph.leftIndent = ParagraphTwips(value, true);
        break;
    case RtfAction::RightIndent:
        state.paragraph.rightIndent = ParagraphTwips(value, true);
        break;
    case RtfAction::SpaceBefore:
        state.paragraph.spaceBefore = ParagraphTwips(value, false);
        break;
    case RtfAction::SpaceAfter:
        state.paragraph.spaceAfter = ParagraphTwips(value, false);
        break;
    case RtfAction::LineSpacing:
        state.lineSpacing = value;
        SetLineSpacing(state);
        break;
    case RtfAction::LineSpacingMultiple:
        state.lineSpacingMultiple = on;
        SetLineSpacing(state);
        break;
    case RtfAction::UnderlineOff:
        character.underline = false;
        break;
    case RtfAction::ObjectResult:
        break;
    case RtfAction::Bold:
        character.bold = on;
        break;
    case RtfAction::Italic:
        character.italic = on;
        break;
    case RtfAction::Underline:
        character.underline = on;
        break;
    case RtfAction::Strike:
        character.strike = on;
        break;
    case RtfAction::Hidden:
        state.hidden = on;
        break;
    case RtfAction::FontSize:
        if (token.hasParameter)
            character.halfPoints = value <= 0 ? kRtfDefaultHalfPoints : std::min(value, kMaxHalfPoints);
        break;
    case RtfAction::Color:
        character.color = ColorAt(token.hasParameter ? value : 0);
        break;
    case RtfAction::Highlight:
        character.highlight = ColorAt(token.hasParameter ? value : 0);
        break;
    case RtfAction::Font:
        if (!token.hasParameter)
            break;
        if (destination == Destination::FontTable) {
            // A font table entry begins.
            if (m_fonts.size() < kMaxFonts || m_fonts.count(value))
                m_fontBeingRead = value;
            else
                m_fontBeingRead.reset();
        } else {
            state.font = value;
        }
        break;
    case RtfAction::DefaultFont:
        if (token.hasParameter)
            m_defaultFont = value;
        break;
    case RtfAction::AnsiCodePage:
        if (token.hasParameter)
            m_ansiCodePage = value;
        break;
    case RtfAction::FontCharset:
        if (destination == Destination::FontTable && m_fontBeingRead && token.hasParameter)
            m_fonts[*m_fontBeingRead].charset = value;
        break;
    case RtfAction::FontCodePage:
        if (destination == Destination::FontTable && m_fontBeingRead && token.hasParameter)
            m_fonts[*m_fontBeingRead].codePage = value;
        break;
    case RtfAction::Red:
    case RtfAction::Green:
    case RtfAction::Blue:
        if (destination == Destination::ColorTable) {
            const auto component = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
            if (word->action == RtfAction::Red)
                m_colorBeingRead.red = component;
            else if (word->action == RtfAction::Green)
                m_colorBeingRead.green = component;
            else
                m_colorBeingRead.blue = component;
            m_colorHasValue = true;
        }
        break;
    case RtfAction::Unicode: {
        if (!token.hasParameter)
            break;
        // A signed 16-bit value: negative ones stand for 65536 + N.
        const std::int64_t code = value < 0 ? std::int64_t{value} + 65536 : value;
        if (Showing())
            AppendUnicode(code < 0 || code > 0xFFFF ? U'\uFFFD' : static_cast<char32_t>(code));
        m_fallbackLeft = state.unicodeSkip;
        break;
    }
    case RtfAction::UnicodeSkip:
        if (token.hasParameter)
            state.unicodeSkip = std::max(value, 0);
        break;
    case RtfAction::FontTable:
        state.destination = Destination::FontTable;
        break;
    case RtfAction::ColorTable:
        state.destination = Destination::ColorTable;
        m_colorBeingRead = Rgb{};
        m_colorHasValue = false;
        break;
    case RtfAction::Object:
        state.destination = Destination::Object;
        break;
    case RtfAction::Skip:
        state.destination = Destination::Skip;
        break;
    case RtfAction::Character:
        if (!Showing())
            break;
        if (word->character == U'\n')
            AppendLineBreak(); // \line: a break within the paragraph
        else
            AppendCodePoint(word->character);
        break;
    }
}

std::optional<Rgb> RtfReader::ColorAt(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_colors.size())
        return std::nullopt;
    return m_colors[static_cast<std::size_t>(index)];
}

Page RtfReader::PageOfFont(std::int32_t font) const
{
    const auto found = m_fonts.find(font);
    if (found != m_fonts.end()) {
        const FontEntry &entry = found->second;
        // A font's own code page, when it names one, says more than its
        // character set.
        if (entry.codePage && *entry.codePage != 0)
            return PageOfCodePage(*entry.codePage).value_or(Page::Undecoded);
        if (entry.charset) {
            switch (*entry.charset) {
            case 204: // RUSSIAN_CHARSET
                return Page::Cp1251;
            case 0: // ANSI_CHARSET
            case 2: // SYMBOL_CHARSET: Western letters are the nearest reading
                return Page::Cp1252;
            case 1: // DEFAULT_CHARSET: the document's
                break;
            default:
                return Page::Undecoded;
            }
        }
    }
    // As with a font's \cpg, 0 names no code page; one the reader does not
    // decode is shown as such, never read as Cyrillic it is not.
    if (m_ansiCodePage && *m_ansiCodePage != 0)
        return PageOfCodePage(*m_ansiCodePage).value_or(Page::Undecoded);
    return Page::Cp1251;
}

Page RtfReader::CurrentPage()
{
    return PageOfFont(State().font.value_or(m_defaultFont));
}

void RtfReader::AppendBytes(RtfText &text)
{
    if (m_highSurrogate != 0) {
        // Text ends a surrogate pair left half done; a run that turns out
        // to hold no text leaves it open.
        RtfText probe = text;
        std::uint8_t byte = 0;
        if (probe.Next(byte))
            DropLoneSurrogate();
    }
    const Utf8ByteTable &table = TableFor(CurrentPage());
    const CharFormat &format = State().character;
    // Written in place, a block at a time: room for the longest decoding,
    // three bytes a byte.
    constexpr std::size_t kRoom = 3 * 4096;
    bool more = true;
    while (more) {
        char *out = m_document.TextSpace(kRoom);
        std::size_t used = 0;
        bool paragraphEnd = false;
        std::uint8_t byte = 0;
        while (used + 3 <= kRoom && (more = text.Next(byte))) {
            if (byte >= 0x20 && byte < 0x7F) {
                out[used++] = static_cast<char>(byte);
            } else if (byte >= 0x80) {
                const Utf8OfByte &utf8 = table[byte];
                out[used] = utf8.bytes[0];
                out[used + 1] = utf8.bytes[1];
                out[used + 2] = utf8.bytes[2];
                used += utf8.length;
            } else if (byte == '\r' || byte == '\n') {
                // Only an escaped \'0d or \'0a gets here: a paragraph end,
                // as word processors read it.
                paragraphEnd = true;
                break;
            } else {
                // The document leaves out control bytes, NUL among them.
                out[used++] = static_cast<char>(byte);
            }
        }
        m_document.CommitText(used, format);
        if (paragraphEnd)
            EndParagraph();
    }
}

void RtfReader::AppendUnicode(char32_t cp)
{
    const bool high = cp >= 0xD800 && cp <= 0xDBFF;
    const bool low = cp >= 0xDC00 && cp <= 0xDFFF;
    if (high) {
        DropLoneSurrogate();
        m_highSurrogate = cp;
        return;
    }
    if (low) {
        if (m_highSurrogate == 0) {
            AppendCodePoint(U'\uFFFD');
            return;
        }
        const char32_t joined = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (cp - 0xDC00);
        m_highSurrogate = 0;
        AppendCodePoint(joined);
        return;
    }
    AppendCodePoint(cp);
}

void RtfReader::AppendCodePoint(char32_t cp)
{
    // As with bytes: CR and LF end the paragraph.
    if (cp == '\r' || cp == '\n')
        EndParagraph();
    else
        Append(cp);
}

void RtfReader::Append(char32_t cp)
{
    DropLoneSurrogate();
    m_document.CommitText(WriteUtf8(m_document.TextSpace(4), cp), State().character);
}

void RtfReader::AppendLineBreak()
{
    DropLoneSurrogate();
    m_document.AppendLineBreak(State().character);
}

void RtfReader::DropLoneSurrogate()
{
    if (m_highSurrogate == 0)
        return;
    m_highSurrogate = 0;
    AppendCodePoint(U'\uFFFD');
}

void RtfReader::EndParagraph()
{
    DropLoneSurrogate();
    m_document.AppendParagraphEnd(State().paragraph);
}

void RtfReader::Finish()
{
    DropLoneSurrogate();
    // A last paragraph without its \par still ends, in its own format.
    if (m_document.ParagraphOpen())
        EndParagraph();
}

const char *RtfErrorName(RtfError error)
{
    switch (error) {
    case RtfError::None:
        return "none";
    case RtfError::NotRtf:
        return "not RTF";
    case RtfError::NestingTooDeep:
        return "groups nested too deep";
    case RtfError::BinaryPastEnd:
        return "\\bin past the end";
    case RtfError::TooLarge:
        return "beyond the limits";
    }
    return "unknown";
}

RtfPieceReader::RtfPieceReader(TextDocument &document, const TextLimits &limits)
    : m_document(document)
    , m_reader(std::make_unique<RtfReader>(document, limits))
{
}

RtfPieceReader::~RtfPieceReader() = default;

std::optional<RtfStatus> RtfPieceReader::Read(std::string_view piece, bool last)
{
    const std::optional<RtfStatus> status = m_reader->Read(piece, last);
    if (status && !status->Ok())
        m_document.Clear();
    return status;
}

std::size_t RtfPieceReader::Unread() const
{
    return m_reader->Unread();
}

RtfStatus ReadRtf(std::string_view bytes, TextDocument &document, const TextLimits &limits)
{
    // Given the last piece, the reader always comes to an end.
    return RtfPieceReader(document, limits).Read(bytes, true).value_or(RtfStatus{RtfError::NotRtf, 0});
}

} // namespace velorith
