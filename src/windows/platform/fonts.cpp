/*
 * Creates GDI fonts from a look at a given density and measures one line of text in a font, on a
 * device context borrowed from the window.
 */
#include "fonts.h"

#include "dpi.h"

#include <cwchar>

namespace velorith::win {

// A negative height asks for the character height without internal leading: 12 pixels at 144 dpi
// give -18.
Font::Font(const look::Font &style, int dpi)
    : m_font(CreateFontW(-Scaled(style.pixels, dpi), 0, 0, 0, style.bold ? FW_BOLD : FW_NORMAL, FALSE,
                         style.underline ? TRUE : FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, style.wideFamily))
{
}

SIZE TextExtent(HWND window, HFONT font, const wchar_t *text)
{
    SIZE size{0, 0};
    HDC dc = GetDC(window);
    if (!dc)
        return size;
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size;
}

} // namespace velorith::win
