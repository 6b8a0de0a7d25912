#pragma once
// The command line's text sink: a number text as plain UTF-8, one paragraph a
// line, so that scripts can take the text line by line. Formats are dropped.

#include "text/text_sink.h"

#include <string>

namespace velorith {

class PlainOutput final : public TextSink {
public:
    // A line break inside a paragraph becomes a space: the paragraph stays on
    // one line. Tabs are kept. Other control characters (C0, DEL, C1) are
    // left out: a stray CR or form feed would break the one-line rule, and an
    // escape sequence in a damaged file would reach the user's terminal.
    void Text(std::string_view utf8, const CharFormat &format) override;
    void ParagraphEnd(const ParagraphFormat &format) override;

    // Everything received, each paragraph ending in '\n'; a last paragraph
    // the document left open is closed when it has any text.
    std::string Finish();

private:
    void Append(char c);

    std::string out_;
    bool pendingBreak_ = false; // a line break waiting for the paragraph's next text
    bool afterC2_ = false;      // the previous byte of the run was 0xC2
};

} // namespace velorith
