#include "rich_edit_sink.h"

#include "text/paragraph_geometry.h"

#include <richedit.h>

#include <cwchar>
#include <optional>

namespace velorith::win {

namespace {

COLORREF ToColor(const Rgb &rgb)
{
    return RGB(rgb.red, rgb.green, rgb.blue);
}

CHARFORMAT2W ToCharFormat(const CharFormat &format, const ViewLook &look)
{
    CHARFORMAT2W out{};
    out.cbSize = sizeof out;
    out.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_BACKCOLOR
                 | CFM_FACE | CFM_CHARSET;
    // A run with a format of its own states its weight; plain text takes
    // the view's.
    const bool ownLook = format == CharFormat{};
    if (ownLook ? look.bold : format.bold)
        out.dwEffects |= CFE_BOLD;
    if (format.italic)
        out.dwEffects |= CFE_ITALIC;
    if (format.underline)
        out.dwEffects |= CFE_UNDERLINE;
    if (format.strike)
        out.dwEffects |= CFE_STRIKEOUT;
    out.yHeight = format.halfPoints > 0 ? format.halfPoints * 10 : look.pixels * kTwipsPerPixel;
    out.crTextColor = format.color ? ToColor(*format.color) : look.color;
    if (format.highlight)
        out.crBackColor = ToColor(*format.highlight);
    else
        out.dwEffects |= CFE_AUTOBACKCOLOR;
    out.bCharSet = RUSSIAN_CHARSET;
    out.bPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    wcsncpy(out.szFaceName, look.face, LF_FACESIZE - 1);
    return out;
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

void SetCharFormat(HWND view, const CHARFORMAT2W &format, WPARAM scope)
{
    SendMessageW(view, EM_SETCHARFORMAT, scope, reinterpret_cast<LPARAM>(&format));
}

void SetParagraphFormat(HWND view, const PARAFORMAT2 &format)
{
    SendMessageW(view, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

void Insert(HWND view, const wchar_t *text)
{
    SendMessageW(view, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

// A run's text as the control takes it: UTF-16. The document keeps no
// control character but tab in a run, so nothing in it ends a line.
void ToControlText(std::string_view utf8, std::wstring &out)
{
    out.clear();
    if (utf8.empty())
        return;
    const int size = static_cast<int>(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    out.resize(static_cast<std::size_t>(wide));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), wide);
}

// Vertical tab: the line break Rich Edit inserts for Shift+Enter and
// writes as \line.
constexpr wchar_t kLineBreak = L'\v';

} // namespace

RichEditSink::RichEditSink(HWND view, const ViewLook &look)
    : m_view(view)
    , m_look(look)
{
}

void RichEditSink::AddText(std::wstring_view text, const CharFormat &format)
{
    // Joined to the piece before when that is text of the same format: a
    // line break in the format of the run it ends.
    if (!m_pieces.empty() && m_pieces.back().kind == Piece::Kind::Text
        && m_charFormats[m_pieces.back().format] == format) {
        m_text += text;
        m_pieces.back().end = m_text.size();
        return;
    }
    m_text += text;
    m_charFormats.push_back(format);
    m_pieces.push_back(Piece{Piece::Kind::Text, m_text.size(), m_charFormats.size() - 1});
}

void RichEditSink::Text(std::string_view utf8, const CharFormat &format)
{
    ToControlText(utf8, m_run);
    if (!m_run.empty())
        AddText(m_run, format);
}

void RichEditSink::LineBreak(const CharFormat &format)
{
    // A character of its own, in the format where it stands, so that an
    // empty line is as tall as its font.
    AddText(std::wstring_view(&kLineBreak, 1), format);
}

void RichEditSink::ParagraphEnd(const ParagraphFormat &format)
{
    m_text += L'\r';
    m_paragraphFormats.push_back(format);
    m_pieces.push_back(Piece{Piece::Kind::ParagraphEnd, m_text.size(), m_paragraphFormats.size() - 1});
}

const ParagraphFormat &RichEditSink::FormatOfParagraphAt(std::size_t piece) const
{
    static const ParagraphFormat kOpen{}; // a last paragraph left open
    for (; piece < m_pieces.size(); ++piece) {
        if (m_pieces[piece].kind == Piece::Kind::ParagraphEnd)
            return m_paragraphFormats[m_pieces[piece].format];
    }
    return kOpen;
}

void RichEditSink::Finish()
{
    // Each piece goes in at the end, in its format, set just before it: the
    // control then lays out only the paragraph being written, where setting
    // formats on text already in place would lay out again each paragraph
    // a format touches and every one after it. The view was reset to its
    // own look and the default paragraph, and so starts with those. What a
    // new paragraph's first text is written in is the control's choice (a
    // paragraph mark's format, not the text's before it), so it is set
    // there each time.
    std::optional<CharFormat> charShown = CharFormat{};
    ParagraphFormat paragraphShown{};
    bool paragraphStarts = true;
    std::size_t start = 0;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        if (paragraphStarts) {
            const ParagraphFormat &format = FormatOfParagraphAt(i);
            if (!(format == paragraphShown)) {
                SetParagraphFormat(m_view, ToParagraphFormat(format));
                paragraphShown = format;
            }
        }
        const Piece &piece = m_pieces[i];
        std::size_t end = piece.end;
        if (piece.kind == Piece::Kind::Text) {
            const CharFormat &format = m_charFormats[piece.format];
            if (!charShown || !(format == *charShown)) {
                SetCharFormat(m_view, ToCharFormat(format, m_look), SCF_SELECTION);
                charShown = format;
            }
            paragraphStarts = false;
        } else {
            // Empty paragraphs that follow in the same format go with it: a
            // new paragraph takes the format of the one it was split from.
            // A paragraph mark has the format of the text before it, so an
            // empty paragraph is as high as that text.
            while (i + 1 < m_pieces.size() && m_pieces[i + 1].kind == Piece::Kind::ParagraphEnd
                   && m_paragraphFormats[m_pieces[i + 1].format] == paragraphShown)
                end = m_pieces[++i].end;
            paragraphStarts = true;
            charShown.reset();
        }
        m_run.assign(m_text, start, end - start);
        Insert(m_view, m_run.c_str());
        start = end;
    }
}

void PrepareRichEdit(HWND view, COLORREF background)
{
    SendMessageW(view, EM_SETUNDOLIMIT, 0, 0);
    SendMessageW(view, EM_SETTYPOGRAPHYOPTIONS, TO_ADVANCEDTYPOGRAPHY, TO_ADVANCEDTYPOGRAPHY);
    SendMessageW(view, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(background));
    SendMessageW(view, EM_SETEVENTMASK, 0, 0);
}

void ReplaceRichEditContent(HWND view, const ViewLook &look, const TextDocument &text)
{
    // Drawn once, when complete. WM_SETREDRAW also shows a window, so a
    // hidden view is left as it is: it draws nothing anyway.
    const bool shown = (GetWindowLongPtrW(view, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown)
        SendMessageW(view, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(view, L"");
    // Nothing of the old text's formats carries over.
    SetCharFormat(view, ToCharFormat(CharFormat{}, look), SCF_ALL);
    SetParagraphFormat(view, ToParagraphFormat(ParagraphFormat{}));
    RichEditSink sink(view, look);
    text.Replay(sink);
    sink.Finish();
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
