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

#include <QString>
#include <QStringList>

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
        m_out += FormatPrefix(format) + QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        m_text.append(utf8);
    }

    void LineBreak(const CharFormat &format) override
    {
        ++lineBreaks;
        breaks.push_back({runs.size(), paragraphs});
        m_out += FormatPrefix(format) + QStringLiteral("↵");
        m_text.push_back('\n');
    }

    void ParagraphEnd(const ParagraphFormat &format) override
    {
        ++paragraphs;
        paragraphFormats.push_back(format);
        m_out += QStringLiteral("¶");
        switch (format.alignment) {
        case Alignment::Center:
            m_out += QLatin1Char('C');
            break;
        case Alignment::Right:
            m_out += QLatin1Char('R');
            break;
        case Alignment::Justify:
            m_out += QLatin1Char('J');
            break;
        case Alignment::Left:
            break;
        }
        const ParagraphFormat aligned{format.alignment};
        if (format != aligned) {
            m_out += QStringLiteral("(fi%1 li%2 ri%3 sb%4 sa%5")
                         .arg(format.firstLineIndent)
                         .arg(format.leftIndent)
                         .arg(format.rightIndent)
                         .arg(format.spaceBefore)
                         .arg(format.spaceAfter);
            switch (format.lineSpacingRule) {
            case LineSpacing::AtLeast:
                m_out += QStringLiteral(" sl>=%1").arg(format.lineSpacing);
                break;
            case LineSpacing::Exactly:
                m_out += QStringLiteral(" sl=%1").arg(format.lineSpacing);
                break;
            case LineSpacing::Multiple:
                m_out += QStringLiteral(" sl*%1").arg(format.lineSpacing);
                break;
            case LineSpacing::Auto:
                if (format.lineSpacing != 0)
                    m_out += QStringLiteral(" sl?%1").arg(format.lineSpacing);
                break;
            }
            m_out += QLatin1Char(')');
        }
        m_text.push_back('\n');
    }

    // Everything received, in the form described above.
    QString Described() const { return m_out; }
    // The text alone, a paragraph a line, a line break starting a line too.
    QString PlainText() const { return QString::fromStdString(m_text); }
    bool Empty() const { return runs.empty() && paragraphs == 0 && lineBreaks == 0; }

    std::vector<Run> runs;
    std::vector<Break> breaks;
    std::vector<ParagraphFormat> paragraphFormats;
    int paragraphs = 0;
    int lineBreaks = 0;

private:
    static QString Hex(const Rgb &rgb)
    {
        return QStringLiteral("#%1%2%3")
            .arg(rgb.red, 2, 16, QLatin1Char('0'))
            .arg(rgb.green, 2, 16, QLatin1Char('0'))
            .arg(rgb.blue, 2, 16, QLatin1Char('0'));
    }

    static QString FormatPrefix(const CharFormat &format)
    {
        if (format == CharFormat{})
            return QStringLiteral("[plain]");
        QStringList parts;
        if (format.bold)
            parts << QStringLiteral("b");
        if (format.italic)
            parts << QStringLiteral("i");
        if (format.underline)
            parts << QStringLiteral("u");
        if (format.strike)
            parts << QStringLiteral("s");
        if (format.halfPoints != kRtfDefaultHalfPoints)
            parts << QStringLiteral("fs%1").arg(format.halfPoints);
        if (format.color)
            parts << QStringLiteral("cf") + Hex(*format.color);
        if (format.highlight)
            parts << QStringLiteral("hl") + Hex(*format.highlight);
        if (parts.isEmpty())
            return {};
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }

    QString m_out;
    std::string m_text;
};

} // namespace velorith::test
