/*
 * Creates the forms' child controls from standard window classes and changes how they paint and
 * take input. The Create functions return children of zero size, which the caller has to place,
 * and give some of them a subclass procedure for mouse, keyboard and painting. What a control
 * reports climbs by WM_COMMAND, WM_NOTIFY or WM_DRAWITEM through PanelProc to the panel's parent,
 * and the Draw functions are meant to be called from there for the owner-drawn buttons. Painting
 * shares one brush cache, kept without a lock, and one table of theme functions filled at its
 * first use.
 */
#include "controls.h"

#include "look.h"
#include "system_library.h"

#include <commctrl.h>
#include <richedit.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <memory>

// MinGW-w64's headers lack the SysLink message that measures its caption.
#ifndef LM_GETIDEALSIZE
#define LM_GETIDEALSIZE (WM_USER + 0x301)
#endif

namespace velorith::win {

namespace {

constexpr COLORREF kLinkColor = ColorRef(look::colors::kLink);
constexpr wchar_t kPanelClass[] = L"VelorithPanel";
// Set on a flat button while the pointer is over it: FlatButtonProc puts it on and takes it off,
// and DrawFlatButton reads it to choose the raised edge.
constexpr wchar_t kHotProperty[] = L"VelorithHot";

// Brushes of one colour, made once for the program's few colours and kept
// for its lifetime.
HBRUSH SolidBrush(COLORREF color)
{
    // The brush returned is shared, between paintings and with the system through
    // WM_CTLCOLORSTATIC, so a caller must not delete it.
    struct Entry {
        COLORREF color;
        HBRUSH brush;
    };
    static Entry entries[8] = {};
    static std::size_t used = 0;
    for (std::size_t i = 0; i < used; ++i) {
        if (entries[i].color == color)
            return entries[i].brush;
    }
    HBRUSH brush = CreateSolidBrush(color);
    if (used < std::size(entries))
        entries[used++] = Entry{color, brush};
    return brush;
}

HWND CreateChild(DWORD exStyle, const wchar_t *className, const wchar_t *text, DWORD style, HWND parent, int id)
{
    // For a child window the menu parameter carries the control's id, which GetDlgCtrlID reads
    // back and WM_COMMAND reports.
    return CreateWindowExW(exStyle, className, text, WS_CHILD | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// The visual styles' drawing functions, from UxTheme.dll in the system
// folder, looked up once; a button is drawn unthemed where any is missing.
struct ThemeFunctions {
    HTHEME(WINAPI *open)(HWND, LPCWSTR) = nullptr;
    HRESULT(WINAPI *close)(HTHEME) = nullptr;
    BOOL(WINAPI *isPartlyTransparent)(HTHEME, int, int) = nullptr;
    HRESULT(WINAPI *drawParentBackground)(HWND, HDC, const RECT *) = nullptr;
    HRESULT(WINAPI *drawBackground)(HTHEME, HDC, int, int, const RECT *, const RECT *) = nullptr;

    ThemeFunctions()
    {
        // Kept loaded for the program's lifetime, as an imported library is.
        HMODULE library = LoadSystemLibrary(L"uxtheme.dll");
        // Taking the type from the member itself keeps the cast and the declaration above in step.
        open = FindFunction<decltype(open)>(library, "OpenThemeData");
        close = FindFunction<decltype(close)>(library, "CloseThemeData");
        isPartlyTransparent =
            FindFunction<decltype(isPartlyTransparent)>(library, "IsThemeBackgroundPartiallyTransparent");
        drawParentBackground = FindFunction<decltype(drawParentBackground)>(library, "DrawThemeParentBackground");
        drawBackground = FindFunction<decltype(drawBackground)>(library, "DrawThemeBackground");
    }

    // All five or none: one test before opening a theme lets the drawing code call the others
    // without checking each pointer.
    bool Complete() const { return open && close && isPartlyTransparent && drawParentBackground && drawBackground; }
};

const ThemeFunctions &Themes()
{
    // Built on the first call, so the library is loaded only when a coloured button is first
    // drawn.
    static const ThemeFunctions functions;
    return functions;
}

// --- Panel -----------------------------------------------------------------------

struct PanelLook {
    // One of these per panel, allocated by CreatePanel, reached through the window's user data and
    // deleted by PanelProc when the window goes.
    COLORREF color;
    bool raised;
};

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_NCCREATE has stored it and again after WM_NCDESTROY, which is why the painting
    // cases test it first.
    const auto *look = reinterpret_cast<const PanelLook *>(GetWindowLongPtrW(panel, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE:
        // Stored this early because the first erase already needs the colour. The message still
        // goes on to DefWindowProcW, whose result lets the creation continue.
        SetWindowLongPtrW(panel, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams));
        break;
    case WM_NCDESTROY:
        delete look;
        SetWindowLongPtrW(panel, GWLP_USERDATA, 0);
        break;
    case WM_ERASEBKGND:
        if (look) {
            RECT client;
            GetClientRect(panel, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, SolidBrush(look->color));
            // Nonzero says the background is done; the window class has no brush of its own to
            // fall back on.
            return 1;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint has a pending erase carried out first, so the colour lies under the edge
        // drawn next.
        HDC dc = BeginPaint(panel, &paint);
        if (look && look->raised) {
            RECT client;
            GetClientRect(panel, &client);
            DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
        }
        EndPaint(panel, &paint);
        return 0;
    }
    // A label asks its parent for colours. Text background and brush are both the panel's colour,
    // so no box shows around the letters.
    case WM_CTLCOLORSTATIC:
        if (look) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, look->color);
            return reinterpret_cast<LRESULT>(SolidBrush(look->color));
        }
        break;
    // A multi-line edit, Rich Edit among them, asks its parent to close on
    // Esc, as it would close a dialog; a panel is no dialog, and closing it
    // would take its views with it.
    case WM_CLOSE:
        return 0;
    // What the panel's controls tell it is for the form.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
        // Sent, not posted: the structures lParam points to live only during the call, and the
        // form's answer has to get back to the control. A panel inside a panel passes the message
        // up in the same way.
        return SendMessageW(GetParent(panel), message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(panel, message, wParam, lParam);
}

// --- Flat button ----------------------------------------------------------------------

bool IsInside(HWND window, LPARAM point)
{
    RECT client;
    GetClientRect(window, &client);
    // Coordinates are signed, since a captured pointer can be left of or above the button: x = -5
    // arrives as 65531 in the low word, and the cast to short makes it -5 again.
    const POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    return PtInRect(&client, at) != FALSE;
}

// Does what a button does with the mouse, but without taking the focus.
LRESULT CALLBACK FlatButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    // The second press of a quick pair arrives as a double click and is treated as a plain press,
    // so fast clicking loses none. Returning 0 keeps the button's own procedure, which would take
    // the focus, from seeing it.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // With the capture held, the release reaches the button even when the pointer has left it.
        SetCapture(button);
        // The pushed state comes back as ODS_SELECTED when the button is next drawn.
        SendMessageW(button, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_MOUSEMOVE:
        // The property also marks that leave tracking is on. Windows ends tracking once it sends
        // WM_MOUSELEAVE, so that case removes the property and the next move asks again.
        if (!GetPropW(button, kHotProperty)) {
            SetPropW(button, kHotProperty, reinterpret_cast<HANDLE>(1));
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, button, 0};
            TrackMouseEvent(&track);
            InvalidateRect(button, nullptr, FALSE);
        }
        // While the mouse button is held, the flat button rises when the pointer is dragged off it
        // and sinks when it returns.
        if (GetCapture() == button)
            SendMessageW(button, BM_SETSTATE, IsInside(button, lParam) ? TRUE : FALSE, 0);
        return 0;
    case WM_MOUSELEAVE:
        RemovePropW(button, kHotProperty);
        InvalidateRect(button, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP:
        // Without the capture the press did not start here or was broken off, so it is no click.
        // The parent is told last, after capture and pushed state are cleared, because its handler
        // may open a modal window.
        if (GetCapture() == button) {
            const bool inside = IsInside(button, lParam);
            ReleaseCapture();
            SendMessageW(button, BM_SETSTATE, FALSE, 0);
            if (inside)
                SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                             reinterpret_cast<LPARAM>(button));
        }
        return 0;
    // Comes from ReleaseCapture above, and also when another window takes the capture in
    // mid-press; the button then rises, and the later release sends no click.
    case WM_CAPTURECHANGED:
        SendMessageW(button, BM_SETSTATE, FALSE, 0);
        return 0;
    case WM_NCDESTROY:
        // A window property has to be removed before its window is gone.
        RemovePropW(button, kHotProperty);
        RemoveWindowSubclass(button, FlatButtonProc, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

// --- Link ---------------------------------------------------------------------------

void PaintLink(HWND link, COLORREF background)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(link, &paint);
    RECT client;
    GetClientRect(link, &client);
    // Fills the whole client area, which lets LinkProc skip the separate erase.
    FillRect(dc, &client, SolidBrush(background));
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(link, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kLinkColor);
    const std::wstring caption = LinkCaption(link);
    constexpr UINT kFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    DrawTextW(dc, caption.c_str(), -1, &client, kFormat);
    if (GetFocus() == link) {
        // DT_CALCRECT shrinks the rectangle to the caption, so the focus frame fits the words and
        // not the whole control. The intersection trims it where the caption is wider: text 130
        // wide in a link 100 wide gets a frame of 100.
        RECT text = client;
        DrawTextW(dc, caption.c_str(), -1, &text, kFormat | DT_CALCRECT);
        IntersectRect(&text, &text, &client);
        DrawFocusRect(dc, &text);
    }
    SelectObject(dc, oldFont);
    EndPaint(link, &paint);
}

bool OpensLink(WPARAM key)
{
    return key == VK_RETURN || key == VK_SPACE;
}

// The last parameter is the background colour CreateLink gave when it attached this procedure.
LRESULT CALLBACK LinkProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR background)
{
    switch (message) {
    case WM_PAINT:
        PaintLink(link, static_cast<COLORREF>(background));
        return 0;
    case WM_ERASEBKGND:
        // Claims the erase without doing it: PaintLink covers everything, and a separate erase
        // would flicker.
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus frame is part of PaintLink's drawing, so gaining or losing the focus needs a
        // repaint.
        InvalidateRect(link, nullptr, FALSE);
        break;
    case WM_GETDLGCODE:
        // Dialog key handling passes the key in question in lParam, or null for a general query.
        // Only Enter and Space are claimed; without that Enter could go to the default button,
        // while Tab still moves on.
        if (const auto *key = reinterpret_cast<const MSG *>(lParam);
            key && key->message == WM_KEYDOWN && OpensLink(key->wParam))
            return DLGC_WANTMESSAGE;
        break;
    case WM_KEYDOWN:
        if (OpensLink(wParam)) {
            SendMessageW(GetParent(link), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(link), kLinkActivated),
                         reinterpret_cast<LPARAM>(link));
            return 0;
        }
        break;
    case WM_CHAR:
        // The key that opened the link also produces a character, which is dropped here so that
        // the control does not handle the same press again.
        if (wParam == L' ' || wParam == L'\r')
            return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(link, LinkProc, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(link, message, wParam, lParam);
}

// --- Text view -------------------------------------------------------------------------

bool ControlDown()
{
    // The high bit of the key state means the key is down, as of the message now being handled.
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

LRESULT CALLBACK TextViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // Rich Edit's own answer comes first and is then adjusted for Tab and Enter alone, so the
        // arrows and other keys keep their usual handling.
        LRESULT code = DefSubclassProc(view, message, wParam, lParam);
        const auto *key = reinterpret_cast<const MSG *>(lParam);
        if (key && key->message == WM_KEYDOWN) {
            if (key->wParam == VK_TAB) {
                // Tab stays here; Ctrl+Tab and Ctrl+Shift+Tab leave.
                if (ControlDown())
                    code &= ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
                else
                    code |= DLGC_WANTTAB;
            } else if (key->wParam == VK_RETURN) {
                // Gives Enter back to the dialog key handling, as read-only text has no use for a
                // line break.
                code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
            }
        }
        return code;
    }
    case WM_KEYDOWN:
        // Read-only: Tab has nothing to insert, and is taken all the same.
        if (wParam == VK_TAB && !ControlDown())
            return 0;
        break;
    case WM_CHAR:
        // The character that follows a Tab key press is dropped like the key itself.
        if (wParam == L'\t')
            return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(view, TextViewProc, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(view, message, wParam, lParam);
}

} // namespace

HWND CreatePanel(HWND parent, int id, COLORREF color, bool raised)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    // The first panel registers the class and later ones find it. The class gets no background
    // brush, since each panel fills itself with its own colour.
    if (!GetClassInfoExW(instance, kPanelClass, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = PanelProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kPanelClass;
        RegisterClassExW(&windowClass);
    }
    auto look = std::make_unique<PanelLook>(PanelLook{color, raised});
    // WS_EX_CONTROLPARENT lets Tab navigation enter the panel and reach its controls, and
    // WS_CLIPCHILDREN keeps the panel's fill from painting over them.
    HWND panel = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, look.get());
    if (panel)
        look.release(); // the panel's own now
    return panel;
}

HWND CreateColouredButton(HWND parent, int id, const wchar_t *caption)
{
    return CreateChild(0, L"BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, parent, id);
}

void DrawColouredButton(const DRAWITEMSTRUCT &item, COLORREF color)
{
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const ThemeFunctions &themes = Themes();
    HTHEME theme = themes.Complete() ? themes.open(item.hwndItem, L"BUTTON") : nullptr;
    if (theme) {
        // The first state that applies wins: a button both pressed and focused is drawn pressed,
        // and a disabled one is drawn disabled whatever else is set.
        const int state = disabled ? PBS_DISABLED : pushed ? PBS_PRESSED : focused ? PBS_DEFAULTED : PBS_NORMAL;
        // Where the theme's shape leaves parts uncovered, such as rounded corners, the parent's
        // background has to be there before the button is drawn.
        if (themes.isPartlyTransparent(theme, BP_PUSHBUTTON, state))
            themes.drawParentBackground(item.hwndItem, dc, &rect);
        themes.drawBackground(theme, dc, BP_PUSHBUTTON, state, &rect, nullptr);
        themes.close(theme);
    } else {
        DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0u));
    }
    // Holds 63 characters and the terminator; a longer caption is drawn cut off.
    wchar_t caption[64] = {};
    GetWindowTextW(item.hwndItem, caption, 64);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : color);
    RECT text = rect;
    // The classic frame looks pressed only if its caption moves too. The theme is already closed
    // here, and its handle merely tells which way the frame was drawn.
    if (pushed && !theme)
        OffsetRect(&text, 1, 1);
    DrawTextW(dc, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    // Windows sets ODS_NOFOCUSRECT while keyboard cues are hidden. The frame sits 3 pixels in on
    // each side, so a 75 by 25 button gets one of 69 by 19.
    if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
        InflateRect(&rect, -3, -3);
        DrawFocusRect(dc, &rect);
    }
}

HWND CreateFlatButton(HWND parent, int id, const wchar_t *caption)
{
    // No WS_TABSTOP, so Tab passes it by; FlatButtonProc does the same for clicks.
    HWND button = CreateChild(0, L"BUTTON", caption, WS_VISIBLE | BS_OWNERDRAW, parent, id);
    if (button)
        SetWindowSubclass(button, FlatButtonProc, 0, 0);
    return button;
}

void DrawFlatButton(const DRAWITEMSTRUCT &item, COLORREF background)
{
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    FillRect(dc, &rect, SolidBrush(background));
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    // Pressed goes before hovered, as the pointer is normally over a button while it is pressed.
    if (pushed)
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    else if (GetPropW(item.hwndItem, kHotProperty))
        DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    wchar_t caption[64] = {};
    GetWindowTextW(item.hwndItem, caption, 64);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    if (pushed)
        OffsetRect(&rect, 1, 1);
    DrawTextW(dc, caption, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

HWND CreateLink(HWND parent, int id, const wchar_t *caption, COLORREF background)
{
    // SysLink makes a link only of text inside an anchor. The caption goes in as it is, so it must
    // not contain angle brackets.
    const std::wstring markup = std::wstring(L"<a>") + caption + L"</a>";
    HWND link = CreateChild(0, WC_LINK, markup.c_str(), WS_VISIBLE | WS_TABSTOP, parent, id);
    if (link)
        SetWindowSubclass(link, LinkProc, 0, background);
    return link;
}

std::wstring LinkCaption(HWND link)
{
    wchar_t text[512] = {};
    GetWindowTextW(link, text, 512);
    std::wstring caption;
    bool inTag = false;
    // Copies what lies outside angle brackets: "<a>Site</a>" gives "Site", since a, /a and the
    // brackets themselves are skipped.
    for (const wchar_t *c = text; *c; ++c) {
        if (*c == L'<')
            inTag = true;
        else if (*c == L'>')
            inTag = false;
        else if (!inTag)
            caption += *c;
    }
    return caption;
}

SIZE LinkIdealSize(HWND link)
{
    SIZE size{0, 0};
    RECT parent{};
    GetClientRect(GetParent(link), &parent);
    // The parent's client width is the most the link may take; client rectangles start at 0, so
    // right is the width.
    SendMessageW(link, LM_GETIDEALSIZE, static_cast<WPARAM>(parent.right), reinterpret_cast<LPARAM>(&size));
    if (size.cx <= 0 || size.cy <= 0) {
        // Measured in its font where the control does not say.
        HDC dc = GetDC(link);
        HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(link, WM_GETFONT, 0, 0)));
        const std::wstring caption = LinkCaption(link);
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        SelectObject(dc, oldFont);
        ReleaseDC(link, dc);
    }
    return size;
}

HWND CreateTextView(HWND parent, int id, bool visible)
{
    // Views may lie one over another: each paints only where no sibling
    // above it stands, so a covered view never draws over the one on top.
    HWND view = CreateChild(WS_EX_CLIENTEDGE, MSFTEDIT_CLASS, L"",
                            WS_CLIPSIBLINGS | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL
                                | (visible ? WS_VISIBLE : 0u),
                            parent, id);
    // The Rich Edit class exists only while msftedit.dll is loaded, which the Application
    // constructor does. Without it the creation fails and null is returned.
    if (view)
        SetWindowSubclass(view, TextViewProc, 0, 0);
    return view;
}

void ScaleTextView(HWND view, int dpi)
{
    int systemDpi = 96;
    if (HDC screen = GetDC(nullptr)) {
        systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    // A zoom of 0 over 0 switches zooming off. Otherwise the ratio is window to system density:
    // 144 on a 96 system gives 144/96, text one and a half times as large.
    if (dpi == systemDpi || systemDpi <= 0)
        SendMessageW(view, EM_SETZOOM, 0, 0); // no zoom
    else
        SendMessageW(view, EM_SETZOOM, static_cast<WPARAM>(dpi), static_cast<LPARAM>(systemDpi));
}

HWND CreateLabel(HWND parent, int id, const wchar_t *caption, DWORD align, bool visible)
{
    return CreateChild(0, L"STATIC", caption, SS_NOPREFIX | align | (visible ? WS_VISIBLE : 0u), parent, id);
}

} // namespace velorith::win
