#pragma once
// The command line's text sink: a number text as plain UTF-8, one paragraph a
// line, so that scripts can take the text line by line. Formats are dropped.

#include "text/text_sink.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velorith {

class PlainOutput final : public TextSink {
public:
    // Takes each piece of output; a piece is whole lines.
    using Writer = std::function<void(std::string_view)>;

    // Keeps the whole output for Finish; or, with a writer, hands it on in
    // pieces of about kPieceBytes as it comes, which keeps a long text out
    // of memory.
    PlainOutput() = default;
    explicit PlainOutput(Writer writer)
        : writer_(std::move(writer))
    {
    }

    // Text is printed as it comes: the document holds no control character
    // but tab, so no stray CR or form feed breaks the line rule and no
    // escape sequence from a damaged file reaches the user's terminal.
    void Text(std::string_view utf8, const CharFormat &format) override;
    // A line break inside a paragraph (\line) starts a new line, as a
    // paragraph does.
    void LineBreak(const CharFormat &format) override;
    void ParagraphEnd(const ParagraphFormat &format) override;

    // Everything received and not yet handed to the writer, each paragraph
    // ending in '\n'; a last paragraph the document left open is closed
    // when it has any text or line break. With a writer, hands that on too.
    std::string Finish();

    static constexpr std::size_t kPieceBytes = 64 * 1024;

private:
    void EndLine();

    Writer writer_;
    std::string out_;
    bool paragraphOpen_ = false;
};

} // namespace velorith
