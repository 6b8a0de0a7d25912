#pragma once
// A text as the readers record it: runs of UTF-8 text, each in one
// character format, and paragraph ends, each with its paragraph format, in
// the order they come. The RTF and plain-text readers build it in one pass;
// front ends take it whole through Replay, so a view is replaced by a
// complete text or not touched at all.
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

// How much a reader may put into a document before it stops: paragraph
// ends, and bytes of UTF-8 text.
struct TextLimits {
    std::size_t paragraphs = std::numeric_limits<std::size_t>::max();
    std::size_t utf8Bytes = std::numeric_limits<std::size_t>::max();
};

class TextDocument {
public:
    // Hands every run and paragraph end to `sink`, in order. Text after the
    // last paragraph end is a last paragraph left open.
    void Replay(TextSink &sink) const;

    bool Empty() const { return m_pieces.empty(); }
    std::size_t Paragraphs() const { return m_paragraphs; } // paragraph ends
    std::size_t TextBytes() const { return m_textSize; }    // UTF-8 bytes of all runs
    bool Exceeds(const TextLimits &limits) const
    {
        return m_paragraphs > limits.paragraphs || m_textSize > limits.utf8Bytes;
    }

    // Building. A run joins the one before it when nothing came between
    // and its format is the same; an empty run adds nothing.
    void AppendText(std::string_view utf8, const CharFormat &format);
    void AppendParagraphEnd(const ParagraphFormat &format);

    // For a reader that decodes straight into the document: room for up to
    // `most` bytes at the end of the text, valid until the next change;
    // CommitText then appends the first `used` of them as a run.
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
    struct Piece {
        std::size_t textEnd = 0;   // a run: where its text ends; it starts where the run before ended
        std::uint32_t format = 0;  // into m_charFormats, or m_paragraphFormats for a paragraph end
        bool paragraphEnd = false;
    };

    // Index of `format` among the last few kept, or of a new entry.
    template <typename Format>
    static std::uint32_t FormatIndex(std::vector<Format> &formats, const Format &format);

    // m_textSize bytes of text, then room not yet written: a buffer of its
    // own, since a string would fill the room with zeros first.
    std::unique_ptr<char[]> m_text;
    std::size_t m_textCapacity = 0;
    std::size_t m_textSize = 0;
    std::vector<Piece> m_pieces;
    std::vector<CharFormat> m_charFormats;
    std::vector<ParagraphFormat> m_paragraphFormats;
    std::size_t m_paragraphs = 0;
};

} // namespace velorith
