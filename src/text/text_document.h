#pragma once
// A text as the readers record it: runs of UTF-8 text, each in one
// character format, line breaks, and paragraph ends, each with its
// paragraph format, in the order they come. The readers build it in one
// pass; front ends take it whole through Replay, so a view is replaced by a
// complete text or not touched at all.
//
// What a text may hold is decided here, once, for every reader and every
// sink: the text of a document is valid UTF-8 whose only control character
// is tab. Whatever a reader hands in,
//   - C0 controls but tab, DEL and C1 controls are left out, so that no view
//     shows a stray box and no terminal is handed an escape sequence from a
//     damaged file;
//   - a malformed UTF-8 sequence becomes U+FFFD, one for each bad byte (as
//     ReadUtf8 reads it), so that a damaged text still shows what it can;
//   - U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR become line
//     breaks (text has no paragraph format to end a paragraph with), so that
//     no sink ever has to look for a break inside a run.
// Line breaks and paragraph ends are pieces of their own, never characters.
//
// The text of all runs lies in one buffer, one run after the other; a run
// is where its text ends and which format it has. Formats are kept once
// for a stretch of runs that reuse them, so a document costs little more
// than its text.

#include "text_sink.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace velorith {

// How much a reader may put into a document before it stops: lines that a
// view lays out (paragraph ends and line breaks), and bytes of UTF-8 text.
struct TextLimits {
    std::size_t lines = std::numeric_limits<std::size_t>::max();
    std::size_t utf8Bytes = std::numeric_limits<std::size_t>::max();
};

class TextDocument {
public:
    // Hands every run, line break and paragraph end to `sink`, in order.
    // Text after the last paragraph end is a last paragraph left open.
    void Replay(TextSink &sink) const;

    bool Empty() const { return m_pieces.empty(); }
    std::size_t Paragraphs() const { return m_paragraphs; } // paragraph ends
    std::size_t LineBreaks() const { return m_lineBreaks; }
    std::size_t TextBytes() const { return m_textSize; }    // UTF-8 bytes of all runs
    // A run or a line break came after the last paragraph end, or there is
    // no paragraph end and something came.
    bool ParagraphOpen() const { return !m_pieces.empty() && m_pieces.back().kind != PieceKind::ParagraphEnd; }
    bool Exceeds(const TextLimits &limits) const
    {
        return m_paragraphs + m_lineBreaks > limits.lines || m_textSize > limits.utf8Bytes;
    }

    // Building. Text is kept as the rule above says; a run joins the one
    // before it when nothing came between and its format is the same; text
    // of which nothing is kept adds nothing.
    void AppendText(std::string_view utf8, const CharFormat &format);
    void AppendLineBreak(const CharFormat &format);
    void AppendParagraphEnd(const ParagraphFormat &format);

    // For a reader that decodes straight into the document: room for up to
    // `most` bytes at the end of the text, valid until the next change;
    // CommitText then appends the first `used` of them, as AppendText would.
    char *TextSpace(std::size_t most);
    void CommitText(std::size_t used, const CharFormat &format);
    // Room for this much text in all, so that a reader that knows about how
    // much is coming does not move it as it grows.
    void ReserveText(std::size_t bytes);

    void Clear() { *this = TextDocument(); }

    TextDocument() = default;
    TextDocument(const TextDocument &other);
    TextDocument &operator=(const TextDocument &other);
    TextDocument(TextDocument &&) noexcept = default;
    TextDocument &operator=(TextDocument &&) noexcept = default;

private:
    enum class PieceKind : std::uint8_t { Run, LineBreak, ParagraphEnd };
    struct Piece {
        std::size_t textEnd = 0;   // a run: where its text ends; it starts where the run before ended
        std::uint32_t format = 0;  // into m_paragraphFormats for a paragraph end, else m_charFormats
        PieceKind kind = PieceKind::Run;
    };

    // Index of `format` among the last few kept, or of a new entry.
    template <typename Format>
    static std::uint32_t FormatIndex(std::vector<Format> &formats, const Format &format);

    // Appends the `kept` bytes at the end of the text, which the rule keeps
    // as they are, as a run.
    void AddRun(std::size_t kept, const CharFormat &format);
    // Appends `text`, which starts with a character the rule does not keep
    // as it is, by the rule.
    void AppendByRule(std::string_view text, const CharFormat &format);

    // m_textSize bytes of text, then room not yet written: a buffer of its
    // own, since a string would fill the room with zeros first.
    std::unique_ptr<char[]> m_text;
    std::size_t m_textCapacity = 0;
    std::size_t m_textSize = 0;
    std::vector<Piece> m_pieces;
    std::vector<CharFormat> m_charFormats;
    std::vector<ParagraphFormat> m_paragraphFormats;
    std::size_t m_paragraphs = 0;
    std::size_t m_lineBreaks = 0;
};

} // namespace velorith
