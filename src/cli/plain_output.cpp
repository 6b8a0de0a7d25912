/*
 * Gathers text in out_ and turns line breaks and paragraph ends into newlines, while
 * paragraphOpen_ tells Finish whether one last newline is due.
 */
#include "plain_output.h"

namespace velorith {

void PlainOutput::Text(std::string_view utf8, const CharFormat & /*format*/)
{
    out_.append(utf8);
    paragraphOpen_ = paragraphOpen_ || !utf8.empty();
}

void PlainOutput::LineBreak(const CharFormat & /*format*/)
{
    EndLine();
    paragraphOpen_ = true;
}

void PlainOutput::ParagraphEnd(const ParagraphFormat & /*format*/)
{
    EndLine();
    paragraphOpen_ = false;
}

void PlainOutput::EndLine()
{
    out_.push_back('\n');
    // Tested only after a newline, so a piece ends on a whole line and may run past kPieceBytes.
    if (writer_ && out_.size() >= kPieceBytes) {
        writer_(out_);
        out_.clear();
    }
}

std::string PlainOutput::Finish()
{
    if (paragraphOpen_)
        out_.push_back('\n');
    paragraphOpen_ = false;
    std::string text = std::move(out_);
    out_.clear();
    if (writer_ && !text.empty())
        writer_(text);
    return text;
}

} // namespace velorith
