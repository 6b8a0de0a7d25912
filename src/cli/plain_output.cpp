#include "plain_output.h"

namespace velorith {

void PlainOutput::Text(std::string_view utf8, const CharFormat & /*format*/)
{
    // Whole stretches without a character to leave out go in at once. The
    // sink is handed whole UTF-8 sequences, so a C1 control (U+0080 to
    // U+009F) is the pair C2 80 … C2 9F and never the tail of another one.
    std::size_t start = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        std::size_t dropped = 0;
        if (byte == 0xC2) {
            const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
            if (next >= 0x80 && next <= 0x9F)
                dropped = 2;
        } else if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F) {
            dropped = 1;
        }
        if (dropped == 0)
            continue;
        out_.append(utf8.substr(start, i - start));
        i += dropped - 1;
        start = i + 1;
    }
    out_.append(utf8.substr(start));
}

void PlainOutput::ParagraphEnd(const ParagraphFormat & /*format*/)
{
    out_.push_back('\n');
    if (writer_ && out_.size() >= kPieceBytes) {
        writer_(out_);
        out_.clear();
    }
}

std::string PlainOutput::Finish()
{
    // What was handed on ended with a paragraph; what is left tells.
    if (!out_.empty() && out_.back() != '\n')
        out_.push_back('\n');
    std::string text = std::move(out_);
    out_.clear();
    if (writer_ && !text.empty())
        writer_(text);
    return text;
}

} // namespace velorith
