#include "text_document.h"

#include <algorithm>
#include <cstring>

namespace velorith {

namespace {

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
        if (piece.paragraphEnd) {
            sink.ParagraphEnd(m_paragraphFormats[piece.format]);
            continue;
        }
        sink.Text(std::string_view(m_text.get() + start, piece.textEnd - start), m_charFormats[piece.format]);
        start = piece.textEnd;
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

void TextDocument::CommitText(std::size_t used, const CharFormat &format)
{
    if (used == 0)
        return;
    m_textSize += used;
    if (!m_pieces.empty() && !m_pieces.back().paragraphEnd && m_charFormats[m_pieces.back().format] == format) {
        m_pieces.back().textEnd = m_textSize;
        return;
    }
    m_pieces.push_back(Piece{m_textSize, FormatIndex(m_charFormats, format), false});
}

void TextDocument::AppendText(std::string_view utf8, const CharFormat &format)
{
    if (utf8.empty())
        return;
    std::memcpy(TextSpace(utf8.size()), utf8.data(), utf8.size());
    CommitText(utf8.size(), format);
}

void TextDocument::AppendParagraphEnd(const ParagraphFormat &format)
{
    m_pieces.push_back(Piece{m_textSize, FormatIndex(m_paragraphFormats, format), true});
    ++m_paragraphs;
}

} // namespace velorith
