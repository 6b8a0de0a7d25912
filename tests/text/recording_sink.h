#pragma once
// A sink that keeps what a reader hands it, and writes it out compactly for
// comparison in tests:
//   a run in RTF's default format (12 pt, nothing else) is its bare text;
//   any other run is prefixed by its format: [b,i,u,s,fs32,cf#rrggbb,hl#rrggbb];
//   a run with the all-default format of plain text is prefixed by [plain];
//   a line break is ↵, prefixed by its format as a run is;
//   a paragraph end is ¶, followed by C, R or J when it is not left-aligned
//   and by its indents and spacing in twips when it has any: (fi-360 li720
//   ri0 sb0 sa120), and its line spacing when it is not automatic: (… sl>=240),
//   (… sl=240) or (… sl*276) for at least, exactly or a multiple.

#include "text/rtf_reader.h"
#include "text/text_document.h"
#include "text/text_sink.h"

#include <cstdio>
#include <string>
#include <vector>

namespace velorith::test {

class RecordingSink : public TextSink {
public:
    struct Run {
        std::string utf8;
        CharFormat format;
        int paragraph = 0; // how many paragraph ends came before it
    };
    // Where a line break stood: before the run of that index (or after the
    // last one), in the paragraph after that many paragraph ends.
    struct Break {
        std::size_t beforeRun = 0;
        int paragraph = 0;
    };

    RecordingSink() = default;
    explicit RecordingSink(const TextDocument &document) { document.Replay(*this); }

    void Text(std::string_view utf8, const CharFormat &format) override
    {
        runs.push_back({std::string(utf8), format, paragraphs});
        m_out += FormatPrefix(format);
        m_out += utf8;
        m_text.append(utf8);
    }

    void LineBreak(const CharFormat &format) override
    {
        ++lineBreaks;
        breaks.push_back({runs.size(), paragraphs});
        m_out += FormatPrefix(format) + "↵";
        m_text.push_back('\n');
    }

    void ParagraphEnd(const ParagraphFormat &format) override
    {
        ++paragraphs;
        paragraphFormats.push_back(format);
        m_out += "¶";
        switch (format.alignment) {
        case Alignment::Center:
            m_out += 'C';
            break;
        case Alignment::Right:
            m_out += 'R';
            break;
        case Alignment::Justify:
            m_out += 'J';
            break;
        case Alignment::Left:
            break;
        }
        const ParagraphFormat aligned{format.alignment};
        if (format != aligned) {
            m_out += "(fi" + std::to_string(format.firstLineIndent) + " li" + std::to_string(format.leftIndent)
                     + " ri" + std::to_string(format.rightIndent) + " sb" + std::to_string(format.spaceBefore)
                     + " sa" + std::to_string(format.spaceAfter);
            switch (format.lineSpacingRule) {
            case LineSpacing::AtLeast:
                m_out += " sl>=" + std::to_string(format.lineSpacing);
                break;
            case LineSpacing::Exactly:
                m_out += " sl=" + std::to_string(format.lineSpacing);
                break;
            case LineSpacing::Multiple:
                m_out += " sl*" + std::to_string(format.lineSpacing);
                break;
            case LineSpacing::Auto:
                if (format.lineSpacing != 0)
                    m_out += " sl?" + std::to_string(format.lineSpacing);
                break;
            }
            m_out += ')';
        }
        m_text.push_back('\n');
    }

    // Everything received, in the form described above, UTF-8.
    const std::string &Described() const { return m_out; }
    // The text alone, a paragraph a line, a line break starting a line too.
    const std::string &PlainText() const { return m_text; }
    bool Empty() const { return runs.empty() && paragraphs == 0 && lineBreaks == 0; }

    std::vector<Run> runs;
    std::vector<Break> breaks;
    std::vector<ParagraphFormat> paragraphFormats;
    int paragraphs = 0;
    int lineBreaks = 0;

private:
    static std::string Hex(const Rgb &rgb)
    {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", unsigned{rgb.red}, unsigned{rgb.green}, unsigned{rgb.blue});
        return hex;
    }

    static std::string FormatPrefix(const CharFormat &format)
    {
        if (format == CharFormat{})
            return "[plain]";
        std::string parts;
        const auto add = [&](const std::string &part) { parts += (parts.empty() ? "" : ",") + part; };
        if (format.bold)
            add("b");
        if (format.italic)
            add("i");
        if (format.underline)
            add("u");
        if (format.strike)
            add("s");
        if (format.halfPoints != kRtfDefaultHalfPoints)
            add("fs" + std::to_string(format.halfPoints));
        if (format.color)
            add("cf" + Hex(*format.color));
        if (format.highlight)
            add("hl" + Hex(*format.highlight));
        if (parts.empty())
            return {};
        return '[' + parts + ']';
    }

    std::string m_out;
    std::string m_text;
};

} // namespace velorith::test
