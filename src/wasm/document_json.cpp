/*
 * Turns a replayed text into one JSON object, written as the calls come in. Text in one format
 * gathers in m_run; a change of format or the end of a paragraph makes FlushRun write it, opening
 * the paragraph first if need be. A paragraph's format arrives only with its end, so its keys
 * follow its runs. Finish closes what the constructor opened, so it is called once, after the last
 * text.
 */
#include "document_json.h"

#include "text/paragraph_geometry.h"

#include <algorithm>
#include <cmath>

namespace velorith::web {

namespace {

const char *AlignmentName(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center:
        return "center";
    case Alignment::Right:
        return "right";
    case Alignment::Justify:
        return "justify";
    case Alignment::Left:
        break;
    }
    return "left";
}

const char *LineSpacingName(LineSpacing rule)
{
    switch (rule) {
    case LineSpacing::AtLeast:
        return "atLeast";
    case LineSpacing::Exactly:
        return "exactly";
    case LineSpacing::Multiple:
        return "multiple";
    case LineSpacing::Auto:
        break;
    }
    return "auto";
}

std::string Hex(const Rgb &rgb)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    // Two digits for each part, high half first, so a small one keeps its zero: 10 gives "0a".
    for (const std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
        out += kDigits[part >> 4];
        out += kDigits[part & 0x0F];
    }
    return out;
}

void WriteColor(JsonWriter &json, const std::optional<Rgb> &color)
{
    if (color)
        json.String(Hex(*color));
    else
        json.Null();
}

} // namespace

DocumentJson::DocumentJson(std::optional<std::string_view> name)
{
    m_json.BeginObject();
    if (name) {
        m_json.Key("name");
        m_json.String(*name);
    }
    m_json.Key("paragraphs");
    m_json.BeginArray();
}

void DocumentJson::Text(std::string_view utf8, const CharFormat &format)
{
    // Without this, an empty text in another format would split a run: bold "a", plain "", bold
    // "b" would come out as two bold runs.
    if (utf8.empty())
        return;
    // The old run must go out before m_runFormat changes, since FlushRun writes the gathered text
    // with that format.
    if (!m_run.empty() && !(format == m_runFormat))
        FlushRun();
    m_runFormat = format;
    m_run.append(utf8);
}

void DocumentJson::LineBreak(const CharFormat &format)
{
    // The page keeps white space as it is, so "\n" is a break there.
    Text("\n", format);
}

void DocumentJson::FlushRun()
{
    if (m_run.empty())
        return;
    // The first run opens the paragraph; later ones join the same "runs" array, which stays open
    // until WriteParagraph.
    if (!m_paragraphOpen) {
        m_json.BeginObject();
        m_json.Key("runs");
        m_json.BeginArray();
        m_paragraphOpen = true;
    }
    m_json.BeginObject();
    m_json.Key("text");
    m_json.String(m_run);
    m_json.Key("format");
    if (m_runFormat == CharFormat{}) {
        m_json.Null();
    } else {
        m_json.BeginObject();
        m_json.Key("bold");
        m_json.Boolean(m_runFormat.bold);
        m_json.Key("italic");
        m_json.Boolean(m_runFormat.italic);
        m_json.Key("underline");
        m_json.Boolean(m_runFormat.underline);
        m_json.Key("strike");
        m_json.Boolean(m_runFormat.strike);
        m_json.Key("points");
        // Half a point is 50 hundredths: 23 half points give 1150, written as 11.5. A negative
        // size counts as 0, and the product is 64 bits wide so that it cannot overflow.
        m_json.Hundredths(std::int64_t{std::max(m_runFormat.halfPoints, 0)} * 50);
        m_json.Key("color");
        WriteColor(m_json, m_runFormat.color);
        m_json.Key("highlight");
        WriteColor(m_json, m_runFormat.highlight);
        m_json.EndObject();
    }
    m_json.EndObject();
    m_run.clear();
}

void DocumentJson::WriteParagraph(const ParagraphFormat &format)
{
    FlushRun();
    // A paragraph without text has had no run to open it; it still gets an object with an empty
    // "runs", which the EndArray below closes.
    if (!m_paragraphOpen) {
        m_json.BeginObject();
        m_json.Key("runs");
        m_json.BeginArray();
    }
    m_json.EndArray();
    m_paragraphOpen = false;
    const ParagraphGeometry geometry = GeometryOf(format);
    m_json.Key("align");
    m_json.String(AlignmentName(format.alignment));
    m_json.Key("indent");
    m_json.Number(TwipsToPixels(geometry.firstLineIndent));
    m_json.Key("left");
    m_json.Number(TwipsToPixels(geometry.leftIndent));
    m_json.Key("right");
    m_json.Number(TwipsToPixels(geometry.rightIndent));
    m_json.Key("before");
    m_json.Number(TwipsToPixels(geometry.spaceBefore));
    m_json.Key("after");
    m_json.Number(TwipsToPixels(geometry.spaceAfter));
    // "line" is pixels for atLeast and exactly, lines for multiple
    // (240ths of one, as RTF counts them).
    m_json.Key("lineRule");
    m_json.String(LineSpacingName(format.lineSpacingRule));
    m_json.Key("line");
    // A multiple of 276 is 115 per cent, and so is written as 1.15.
    if (format.lineSpacingRule == LineSpacing::Multiple)
        m_json.Hundredths(std::llround(SpacingPercent(format.lineSpacing))); // per cent: hundredths of a line
    else
        m_json.Number(TwipsToPixels(format.lineSpacing));
    m_json.EndObject();
}

void DocumentJson::ParagraphEnd(const ParagraphFormat &format)
{
    WriteParagraph(format);
}

std::string DocumentJson::Finish()
{
    // Flushing comes first because leftover text may itself open the last paragraph. When the text
    // ended with a paragraph end, nothing is open and no empty paragraph is added.
    FlushRun();
    if (m_paragraphOpen)
        WriteParagraph(ParagraphFormat{});
    m_json.EndArray();
    m_json.EndObject();
    return m_json.Text();
}

} // namespace velorith::web
