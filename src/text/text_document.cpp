#include "text_document.h"

#include "cp1251.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace velorith {

namespace {

bool IsContinuation(unsigned byte)
{
    return (byte & 0xC0u) == 0x80u;
}

// The length of the character at the start of `p` (`n` bytes, at least
// one) when the document keeps it as it is; 0 for a control character, a
// malformed sequence, or a line or paragraph separator.
std::size_t KeptCharacter(const unsigned char *p, std::size_t n)
{
    const unsigned lead = p[0];
    if (lead < 0x80)
        return (lead < 0x20 ? lead == '\t' : lead != 0x7F) ? 1 : 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        // C2 80 to C2 9F are the C1 controls.
        const bool kept = n >= 2 && IsContinuation(p[1]) && (lead != 0xC2 || p[1] >= 0xA0);
        return kept ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (n < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2]))
            return 0;
        const bool overlong = lead == 0xE0 && p[1] < 0xA0;
        const bool surrogate = lead == 0xED && p[1] >= 0xA0;
        const bool separator = lead == 0xE2 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9); // U+2028, U+2029
        return overlong || surrogate || separator ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (n < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3]))
            return 0;
        const bool overlong = lead == 0xF0 && p[1] < 0x90;
        const bool tooLarge = lead == 0xF4 && p[1] >= 0x90; // past U+10FFFF
        return overlong || tooLarge ? 0 : 4;
    }
    return 0;
}

constexpr std::uint64_t kEachByte = 0x0101010101010101u;
constexpr std::uint64_t kTopBits = kEachByte * 0x80;

// Eight bytes, the first at the start of a character, tested at once for
// what nearly all of a text is: ASCII other than controls, and two-byte
// sequences with lead bytes C3 to DF (Cyrillic, Latin letters with marks).
// Gives how many of them are such characters, whole: 8; 7 when the last
// byte leads a sequence that the next eight bytes finish; else 0, and the
// characters are tested one by one.
std::size_t CommonBytes(std::uint64_t word)
{
    if constexpr (std::endian::native != std::endian::little)
        return 0;
    // Bit 7 of each byte of these masks says what the byte is.
    const std::uint64_t high = word & kTopBits;               // 1xxxxxxx
    const std::uint64_t bit6 = (word << 1) & kTopBits;
    const std::uint64_t bit5 = (word << 2) & kTopBits;
    const std::uint64_t lead = high & bit6 & ~bit5;           // 110xxxxx
    const std::uint64_t continuation = high & ~bit6;          // 10xxxxxx
    const std::uint64_t longer = high & bit6 & bit5;          // 111xxxxx
    // Below, a byte that borrows marks the byte above it too at times;
    // that only sends a word to the slow test.
    const std::uint64_t low5 = word & (kEachByte * 0x1F);
    const std::uint64_t leadBelowC3 = (low5 - kEachByte * 3) & lead; // C0, C1, C2
    const std::uint64_t belowSpace = (word - kEachByte * 0x20) & ~word & kTopBits;
    const std::uint64_t notDel = word ^ (kEachByte * 0x7F);
    const std::uint64_t del = (notDel - kEachByte) & ~notDel & kTopBits;
    if ((longer | leadBelowC3 | belowSpace | del) != 0)
        return 0;
    // Each lead byte followed by a continuation byte, and no other
    // continuation byte; a lead byte last is finished in the next word.
    const std::uint64_t lastLead = lead & (std::uint64_t{0x80} << 56);
    if (continuation != (lead ^ lastLead) << 8)
        return 0;
    return lastLead != 0 ? 7 : 8;
}

// How many bytes at the start of `text` the document keeps as they are: all
// up to the first control character, malformed sequence or line or
// paragraph separator.
std::size_t KeptPrefix(std::string_view text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (n - i >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p + i, 8);
            if (const std::size_t common = CommonBytes(word)) {
                i += common;
                continue;
            }
        }
        const std::size_t length = KeptCharacter(p + i, n - i);
        if (length == 0)
            return i;
        i += length;
    }
    return n;
}

bool IsControl(char32_t cp)
{
    return (cp < 0x20 && cp != '\t') || (cp >= 0x7F && cp <= 0x9F);
}

// How many of the latest formats a new one is compared with. Documents
// switch between a handful (body text, a bold word, a heading), so a
// short look back finds nearly every repeat; a format met again after
// that is kept again, which costs a few bytes and bounds the search.
constexpr std::size_t kFormatsLookedBack = 8;

} // namespace

template <typename Format>
std::uint32_t TextDocument::FormatIndex(std::vector<Format> &formats, const Format &format)
{
    const std::size_t first = formats.size() > kFormatsLookedBack ? formats.size() - kFormatsLookedBack : 0;
    for (std::size_t i = formats.size(); i-- > first;) {
        if (formats[i] == format)
            return static_cast<std::uint32_t>(i);
    }
    formats.push_back(format);
    return static_cast<std::uint32_t>(formats.size() - 1);
}

void TextDocument::Replay(TextSink &sink) const
{
    std::size_t start = 0;
    for (const Piece &piece : m_pieces) {
        switch (piece.kind) {
        case PieceKind::Run:
            sink.Text(std::string_view(m_text.get() + start, piece.textEnd - start), m_charFormats[piece.format]);
            start = piece.textEnd;
            break;
        case PieceKind::LineBreak:
            sink.LineBreak(m_charFormats[piece.format]);
            break;
        case PieceKind::ParagraphEnd:
            sink.ParagraphEnd(m_paragraphFormats[piece.format]);
            break;
        }
    }
}

TextDocument::TextDocument(const TextDocument &other)
    : m_text(other.m_textSize > 0 ? std::unique_ptr<char[]>(new char[other.m_textSize]) : nullptr)
    , m_textCapacity(other.m_textSize)
    , m_textSize(other.m_textSize)
    , m_pieces(other.m_pieces)
    , m_charFormats(other.m_charFormats)
    , m_paragraphFormats(other.m_paragraphFormats)
    , m_paragraphs(other.m_paragraphs)
    , m_lineBreaks(other.m_lineBreaks)
{
    if (m_textSize > 0)
        std::memcpy(m_text.get(), other.m_text.get(), m_textSize);
}

TextDocument &TextDocument::operator=(const TextDocument &other)
{
    if (this != &other)
        *this = TextDocument(other);
    return *this;
}

void TextDocument::ReserveText(std::size_t bytes)
{
    if (bytes <= m_textCapacity)
        return;
    auto text = std::unique_ptr<char[]>(new char[bytes]);
    if (m_textSize > 0)
        std::memcpy(text.get(), m_text.get(), m_textSize);
    m_text = std::move(text);
    m_textCapacity = bytes;
}

char *TextDocument::TextSpace(std::size_t most)
{
    if (m_textCapacity - m_textSize < most)
        ReserveText(std::max(m_textCapacity * 2, m_textSize + most));
    return m_text.get() + m_textSize;
}

void TextDocument::AddRun(std::size_t kept, const CharFormat &format)
{
    if (kept == 0)
        return;
    m_textSize += kept;
    if (!m_pieces.empty() && m_pieces.back().kind == PieceKind::Run && m_charFormats[m_pieces.back().format] == format) {
        m_pieces.back().textEnd = m_textSize;
        return;
    }
    m_pieces.push_back(Piece{m_textSize, FormatIndex(m_charFormats, format), PieceKind::Run});
}

void TextDocument::AppendByRule(std::string_view text, const CharFormat &format)
{
    while (!text.empty()) {
        const std::size_t kept = KeptPrefix(text);
        if (kept > 0) {
            std::memcpy(TextSpace(kept), text.data(), kept);
            AddRun(kept, format);
            text.remove_prefix(kept);
            continue;
        }
        char32_t cp = 0;
        text.remove_prefix(ReadUtf8(text, cp));
        if (cp == U'\u2028' || cp == U'\u2029')
            AppendLineBreak(format);
        else if (!IsControl(cp))
            AddRun(WriteUtf8(TextSpace(4), cp), format); // U+FFFD for a malformed sequence
    }
}

void TextDocument::CommitText(std::size_t used, const CharFormat &format)
{
    const std::string_view text(m_text.get() + m_textSize, used);
    const std::size_t kept = KeptPrefix(text);
    AddRun(kept, format);
    if (kept < used) {
        // The rest is written again at the end of the text, which is where
        // it lies now: it moves out of the way first.
        const std::string rest(text.substr(kept));
        AppendByRule(rest, format);
    }
}

void TextDocument::AppendText(std::string_view utf8, const CharFormat &format)
{
    const std::size_t kept = KeptPrefix(utf8);
    if (kept > 0) {
        std::memcpy(TextSpace(kept), utf8.data(), kept);
        AddRun(kept, format);
    }
    if (kept < utf8.size())
        AppendByRule(utf8.substr(kept), format);
}

void TextDocument::AppendLineBreak(const CharFormat &format)
{
    m_pieces.push_back(Piece{m_textSize, FormatIndex(m_charFormats, format), PieceKind::LineBreak});
    ++m_lineBreaks;
}

void TextDocument::AppendParagraphEnd(const ParagraphFormat &format)
{
    m_pieces.push_back(Piece{m_textSize, FormatIndex(m_paragraphFormats, format), PieceKind::ParagraphEnd});
    ++m_paragraphs;
}

} // namespace velorith
