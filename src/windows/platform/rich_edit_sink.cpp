#include "rich_edit_sink.h"

#include "text/paragraph_geometry.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>

namespace velorith::win {

namespace {

void Append(std::string &out, std::string_view word, long long value)
{
    out += word;
    out += std::to_string(value);
}

// The text of a run, escaped for RTF: what is not printable ASCII goes as
// \u with its UTF-16 code unit (a signed 16-bit number, as RTF counts), with
// no stand-in character after it (\uc0).
void AppendEscaped(std::string &out, std::string_view utf8, std::u16string &units)
{
    units.clear();
    const int size = static_cast<int>(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    units.resize(static_cast<std::size_t>(wide));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, reinterpret_cast<wchar_t *>(units.data()), wide);
    for (const char16_t unit : units) {
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            Append(out, "\\u", static_cast<std::int16_t>(unit));
            out += ' ';
        }
    }
}

BYTE ToLineSpacingRule(LineSpacing rule)
{
    switch (rule) {
    case LineSpacing::AtLeast:
        return 3;
    case LineSpacing::Exactly:
        return 4;
    case LineSpacing::Multiple:
        return 5; // in twentieths of a line
    case LineSpacing::Auto:
        break;
    }
    return 0; // single
}

WORD ToAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center:
        return PFA_CENTER;
    case Alignment::Right:
        return PFA_RIGHT;
    case Alignment::Justify:
        return PFA_JUSTIFY;
    case Alignment::Left:
        break;
    }
    return PFA_LEFT;
}

PARAFORMAT2 ToParagraphFormat(const ParagraphFormat &format)
{
    PARAFORMAT2 out{};
    out.cbSize = sizeof out;
    out.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_SPACEBEFORE | PFM_SPACEAFTER
                 | PFM_LINESPACING;
    out.wAlignment = ToAlignment(format.alignment);
    // Rich Edit, like RTF, counts in twips, but indents from the first
    // line's start: the other lines stand dxOffset from it.
    const ParagraphGeometry geometry = GeometryOf(format);
    out.dxStartIndent = geometry.FirstLineStart();
    out.dxOffset = -geometry.firstLineIndent;
    out.dxRightIndent = geometry.rightIndent;
    out.dySpaceBefore = geometry.spaceBefore;
    out.dySpaceAfter = geometry.spaceAfter;
    out.bLineSpacingRule = ToLineSpacingRule(format.lineSpacingRule);
    switch (format.lineSpacingRule) {
    case LineSpacing::Multiple:
        out.dyLineSpacing = format.lineSpacing / 12; // 240ths to twentieths of a line
        break;
    case LineSpacing::AtLeast:
    case LineSpacing::Exactly:
        out.dyLineSpacing = format.lineSpacing;
        break;
    case LineSpacing::Auto:
        break;
    }
    return out;
}

} // namespace

RichEditSink::RichEditSink(const ViewLook &look)
    : m_look(look)
{
}

int RichEditSink::ColorIndex(const Rgb &rgb)
{
    const auto found = std::find(m_colors.begin(), m_colors.end(), rgb);
    if (found != m_colors.end())
        return static_cast<int>(found - m_colors.begin()) + 1;
    m_colors.push_back(rgb);
    return static_cast<int>(m_colors.size());
}

void RichEditSink::WriteCharFormat(const CharFormat &format)
{
    // Only what differs from the view's own format, which holds outside
    // every group. A run with a format of its own states its weight; plain
    // text takes the view's.
    const bool ownLook = format == CharFormat{};
    if (!ownLook && format.bold != m_look.bold)
        m_body += format.bold ? "\\b" : "\\b0";
    if (format.italic)
        m_body += "\\i";
    if (format.underline)
        m_body += "\\ul";
    if (format.strike)
        m_body += "\\strike";
    if (format.halfPoints > 0)
        Append(m_body, "\\fs", format.halfPoints);
    if (format.color)
        Append(m_body, "\\cf", ColorIndex(*format.color));
    if (format.highlight)
        Append(m_body, "\\highlight", ColorIndex(*format.highlight));
    // A space ends the last control word; with none, it would be text.
    if (!m_body.empty() && m_body.back() != '{')
        m_body += ' ';
}

void RichEditSink::Use(const CharFormat &format)
{
    if (m_open && *m_open == format)
        return;
    CloseGroup();
    m_body += '{';
    WriteCharFormat(format);
    m_open = format;
}

void RichEditSink::CloseGroup()
{
    if (m_open) {
        m_body += '}';
        m_open.reset();
    }
}

void RichEditSink::Text(std::string_view utf8, const CharFormat &format)
{
    Use(format);
    AppendEscaped(m_body, utf8, m_units);
    m_lastText = format;
}

void RichEditSink::LineBreak(const CharFormat &format)
{
    // In the format where it stands, so that an empty line is as tall as
    // its font.
    Use(format);
    // A vertical tab, the line break Rich Edit keeps for Shift+Enter.
    m_body += "\\u11 ";
    m_lastText = format;
}

void RichEditSink::ParagraphEnd(const ParagraphFormat &format)
{
    // Its mark has the format of the text before it: an empty paragraph is
    // as high as that text.
    if (m_lastText)
        Use(*m_lastText);
    m_body += "\\par ";
    CloseGroup();
    AddParagraph(format);
}

void RichEditSink::AddParagraph(const ParagraphFormat &format)
{
    // Paragraphs in a row that share a format make one span.
    if (!m_paragraphs.empty() && m_paragraphs.back().format == format)
        m_paragraphs.back().rtf += m_body;
    else
        m_paragraphs.push_back(ParagraphSpan{format, m_body});
    m_body.clear();
}

RichEditSink::Written RichEditSink::Finish()
{
    CloseGroup();
    // A last paragraph left open keeps the default format; it ends with the
    // control's own last mark.
    if (!m_body.empty())
        AddParagraph(ParagraphFormat{});
    std::string face;
    for (const wchar_t *c = m_look.face; *c; ++c)
        face += static_cast<char>(*c < 0x80 ? *c : '?');
    std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc0{\\fonttbl{\\f0\\fswiss\\fcharset204 " + face + ";}}";
    out += "{\\colortbl;";
    for (const Rgb &rgb : m_colors) {
        Append(out, "\\red", rgb.red);
        Append(out, "\\green", rgb.green);
        Append(out, "\\blue", rgb.blue);
        out += ';';
    }
    out += '}';
    return Written{std::move(out), std::move(m_paragraphs)};
}

namespace {

struct Reading {
    std::string_view rtf;
};

DWORD CALLBACK ReadRtf(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG *got)
{
    auto &reading = *reinterpret_cast<Reading *>(cookie);
    const std::size_t count = std::min(reading.rtf.size(), static_cast<std::size_t>(std::max(size, LONG{0})));
    std::memcpy(buffer, reading.rtf.data(), count);
    reading.rtf.remove_prefix(count);
    *got = static_cast<LONG>(count);
    return 0;
}

void SetParagraphFormat(HWND view, const PARAFORMAT2 &format)
{
    SendMessageW(view, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

CHARFORMAT2W LookFormat(const ViewLook &look)
{
    CHARFORMAT2W out{};
    out.cbSize = sizeof out;
    out.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_BACKCOLOR
                 | CFM_FACE | CFM_CHARSET;
    out.dwEffects = (look.bold ? CFE_BOLD : 0) | CFE_AUTOBACKCOLOR;
    out.yHeight = look.pixels * kTwipsPerPixel;
    out.crTextColor = look.color;
    out.bCharSet = RUSSIAN_CHARSET;
    out.bPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    wcsncpy(out.szFaceName, look.face, LF_FACESIZE - 1);
    return out;
}

} // namespace

void PrepareRichEdit(HWND view, COLORREF background)
{
    SendMessageW(view, EM_SETUNDOLIMIT, 0, 0);
    SendMessageW(view, EM_SETTYPOGRAPHYOPTIONS, TO_ADVANCEDTYPOGRAPHY, TO_ADVANCEDTYPOGRAPHY);
    SendMessageW(view, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(background));
    SendMessageW(view, EM_SETEVENTMASK, 0, 0);
}

void ReplaceRichEditContent(HWND view, const ViewLook &look, const TextDocument &text)
{
    RichEditSink sink(look);
    text.Replay(sink);
    const RichEditSink::Written written = sink.Finish();

    // Drawn once, when complete. WM_SETREDRAW also shows a window, so a
    // hidden view is left as it is: it draws nothing anyway.
    const bool shown = (GetWindowLongPtrW(view, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown)
        SendMessageW(view, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(view, L"");
    // The view's own look is what every group of the RTF starts from;
    // nothing of the old text's formats carries over.
    const CHARFORMAT2W own = LookFormat(look);
    SendMessageW(view, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&own));
    SendMessageW(view, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&own));
    // Span by span, each at the end in its paragraph format, set on the
    // empty last paragraph before its text comes: the control's reader
    // keeps it for the paragraphs it makes, and nothing is laid out twice.
    // Each starts in the view's own look.
    std::string rtf;
    for (const RichEditSink::ParagraphSpan &span : written.paragraphs) {
        SendMessageW(view, EM_SETSEL, static_cast<WPARAM>(-1), static_cast<LPARAM>(-1));
        SetParagraphFormat(view, ToParagraphFormat(span.format));
        SendMessageW(view, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&own));
        rtf = written.header;
        rtf += span.rtf;
        rtf += '}';
        Reading reading{rtf};
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&reading), 0, ReadRtf};
        SendMessageW(view, EM_STREAMIN, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
    }
    SendMessageW(view, EM_SETSEL, 0, 0);
    SendMessageW(view, WM_VSCROLL, SB_TOP, 0);
    if (shown) {
        SendMessageW(view, WM_SETREDRAW, TRUE, 0);
        // The frame too: the scroll bar came or went while nothing was
        // drawn, and is part of the frame.
        RedrawWindow(view, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
}

} // namespace velorith::win
