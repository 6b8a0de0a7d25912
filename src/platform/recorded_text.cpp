/*
 * Keeps runs and paragraph ends in one list in arrival order, so a replay repeats the same calls.
 */
#include "recorded_text.h"

namespace velorith {

void RecordedText::Text(std::string_view utf8, const CharFormat &format)
{
    // Copied, since the view's bytes may be gone by the replay.
    m_pieces.push_back(Piece{false, std::string(utf8), format, {}});
}

void RecordedText::ParagraphEnd(const ParagraphFormat &format)
{
    m_pieces.push_back(Piece{true, {}, {}, format});
}

void RecordedText::Replay(TextSink &sink) const
{
    for (const Piece &piece : m_pieces) {
        if (piece.paragraphEnd)
            sink.ParagraphEnd(piece.paragraph);
        else
            sink.Text(piece.utf8, piece.character);
    }
}

} // namespace velorith
