#pragma once
// A text held as the runs and paragraph ends a reader produced, to be played
// into another sink later. Loading into one first keeps a view untouched
// when the load fails halfway, without building a second document.

#include "text/text_sink.h"

#include <string>
#include <vector>

namespace velorith {

class RecordedText : public TextSink {
public:
    void Text(std::string_view utf8, const CharFormat &format) override;
    void ParagraphEnd(const ParagraphFormat &format) override;

    // Hands everything recorded to `sink`, in order.
    void Replay(TextSink &sink) const;

private:
    struct Piece {
        bool paragraphEnd = false;
        std::string utf8;
        CharFormat character;
        ParagraphFormat paragraph;
    };
    std::vector<Piece> m_pieces;
};

} // namespace velorith
