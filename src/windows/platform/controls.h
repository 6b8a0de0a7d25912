#pragma once
// The few kinds of control the forms need beyond the standard ones, each a
// standard control underneath, so that screen readers know it:
//
// - a panel: a child window of one colour, with a raised bevel, holding
//   controls; what its controls tell it goes on to the form;
// - a push button drawn by the program, for its coloured caption;
// - a flat button that never takes the focus, even when clicked;
// - a link: a SysLink control drawn in the forms' blue, opened by a click,
//   Enter or Space;
// - a read-only text view (Rich Edit) that keeps the Tab key, while
//   Ctrl+Tab leaves it.

#include "win_api.h"

#include <string>

namespace velorith::win {

// WM_COMMAND's notification code a link sends its parent when Enter or
// Space opens it; a click comes as NM_CLICK.
inline constexpr WORD kLinkActivated = BN_CLICKED;

// --- Panel ---------------------------------------------------------------------

HWND CreatePanel(HWND parent, int id, COLORREF color, bool raised);

// --- Push button with a coloured caption -----------------------------------------

HWND CreateColouredButton(HWND parent, int id, const wchar_t *caption);
// Draws it (from WM_DRAWITEM) with its caption in `color`.
void DrawColouredButton(const DRAWITEMSTRUCT &item, COLORREF color);

// --- Flat button ---------------------------------------------------------------

HWND CreateFlatButton(HWND parent, int id, const wchar_t *caption);
// Draws it (from WM_DRAWITEM) on its panel's `background`: raised while
// the pointer is over it, sunk while pressed.
void DrawFlatButton(const DRAWITEMSTRUCT &item, COLORREF background);

// --- Link ------------------------------------------------------------------------

HWND CreateLink(HWND parent, int id, const wchar_t *caption, COLORREF background);
// What the link shows, without its markup.
std::wstring LinkCaption(HWND link);
// The width and height its caption takes in its font.
SIZE LinkIdealSize(HWND link);

// --- Read-only text view ---------------------------------------------------------

// A Rich Edit (MSFTEDIT's RICHEDIT50W) that is read-only, wraps lines at
// its width and scrolls vertically.
HWND CreateTextView(HWND parent, int id, bool visible);
// Shows a view's text at a window's density: Rich Edit lays twips out at the
// system's density, which a window on another monitor may not have.
void ScaleTextView(HWND view, int dpi);

// --- Labels ----------------------------------------------------------------------

// A static label, its text never taken for mnemonics.
HWND CreateLabel(HWND parent, int id, const wchar_t *caption, DWORD align = SS_LEFT, bool visible = true);

} // namespace velorith::win
