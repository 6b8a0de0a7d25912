#include "plain_output.h"

namespace velorith {

namespace {

bool AtParagraphStart(const std::string &out)
{
    return out.empty() || out.back() == '\n';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

void PlainOutput::Append(char c)
{
    if (pendingBreak_) {
        pendingBreak_ = false;
        if (!IsBlank(c) && !IsBlank(out_.back()))
            out_.push_back(' ');
    }
    out_.push_back(c);
}

void PlainOutput::Text(std::string_view utf8, const CharFormat & /*format*/)
{
    // The sink is handed whole UTF-8 sequences, so a C1 control (U+0080 to
    // U+009F) is the pair C2 80 … C2 9F and never the tail of another one.
    afterC2_ = false;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (afterC2_) {
            afterC2_ = false;
            if (byte >= 0x80 && byte <= 0x9F)
                continue;
            Append('\xC2');
        }
        if (byte == 0xC2) {
            afterC2_ = true;
        } else if (c == '\n') {
            // A break at the start of a paragraph, or after a blank, adds
            // nothing; one at the end of a paragraph leaves no trailing blank.
            if (!AtParagraphStart(out_))
                pendingBreak_ = true;
        } else if (c == '\t' || (byte >= 0x20 && byte != 0x7F)) {
            Append(c);
        }
    }
    if (afterC2_) { // a cut-short sequence: passed on as it came
        afterC2_ = false;
        Append('\xC2');
    }
}

void PlainOutput::ParagraphEnd(const ParagraphFormat & /*format*/)
{
    pendingBreak_ = false;
    out_.push_back('\n');
}

std::string PlainOutput::Finish()
{
    pendingBreak_ = false;
    if (!AtParagraphStart(out_))
        out_.push_back('\n');
    std::string text = std::move(out_);
    out_.clear();
    return text;
}

} // namespace velorith
