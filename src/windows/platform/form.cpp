/*
 * Ties a C++ object to a Win32 window and steers its keyboard focus. CreateFormWindow passes the
 * object along with the creation call; WindowProc stores it in the window's user data at
 * WM_NCCREATE and from then on hands messages to the virtual HandleMessage inside the guard, until
 * WM_NCDESTROY cuts the link. Keys take another path: PreTranslateMessage must see them before
 * they are dispatched, and a false result leaves them to normal handling.
 */
#include "form.h"

#include "guard.h"

namespace velorith::win {

Form::~Form()
{
    // The link is cut before the window is destroyed, so the messages DestroyWindow sends go to
    // DefWindowProcW. Otherwise they would reach HandleMessage on an object whose derived part is
    // already gone.
    if (m_window && IsWindow(m_window)) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

void Form::CreateFormWindow(const wchar_t *className, const wchar_t *caption, DWORD style, DWORD exStyle,
                            HWND owner, HBRUSH background, HICON icon, HICON smallIcon, const RECT &place)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    // A class name is registered once per module, so later forms with the same name keep the brush
    // and icons of the first.
    if (!GetClassInfoExW(instance, className, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &Form::WindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = background;
        windowClass.lpszClassName = className;
        windowClass.hIcon = icon;
        windowClass.hIconSm = smallIcon;
        RegisterClassExW(&windowClass);
    }
    // The returned handle is not needed here: WindowProc has already set m_window during this
    // call.
    CreateWindowExW(exStyle, className, caption, style, place.left, place.top, place.right - place.left,
                    place.bottom - place.top, owner, nullptr, instance, this);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(m_window, message, wParam, lParam);
}

bool Form::Escape()
{
    return false;
}

namespace {

bool IsPushButton(HWND control)
{
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    if (lstrcmpiW(className, L"Button") != 0)
        return false;
    const auto type = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

} // namespace

bool Form::PreTranslateMessage(MSG &message)
{
    if (message.message != WM_KEYDOWN)
        return false;
    HWND focus = GetFocus();
    if (focus && !IsChild(m_window, focus))
        focus = nullptr;
    // The focused control is asked whether it wants this very key, so an edit or other control
    // that claims Tab, Enter or Esc still receives it.
    const LRESULT wants =
        focus ? SendMessageW(focus, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)) : 0;
    constexpr LRESULT kWantsEveryKey = DLGC_WANTALLKEYS | DLGC_WANTMESSAGE;
    switch (message.wParam) {
    case VK_TAB:
        if (wants & (kWantsEveryKey | DLGC_WANTTAB))
            return false;
        MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return true;
    case VK_RETURN:
        if (wants & kWantsEveryKey)
            return false;
        // Enter presses the button that has the focus; there is no default
        // button, so anywhere else it does nothing.
        if (focus && IsPushButton(focus))
            SendMessageW(focus, BM_CLICK, 0, 0);
        return true;
    case VK_ESCAPE:
        if (wants & kWantsEveryKey)
            return false;
        return Escape();
    default:
        return false;
    }
}

void Form::MoveFocus(bool backwards)
{
    HWND focus = GetFocus();
    if (focus && !IsChild(m_window, focus))
        focus = nullptr;
    // With no focused child, the search starts from the form's first tab stop, or from its last
    // when going backwards.
    if (HWND next = GetNextDlgTabItem(m_window, focus, backwards ? TRUE : FALSE)) {
        SetFocus(next);
        // As in a dialog, a field reached by the keyboard is all selected.
        wchar_t className[16] = {};
        GetClassNameW(next, className, 16);
        if (lstrcmpiW(className, L"Edit") == 0)
            SendMessageW(next, EM_SETSEL, 0, -1);
    }
}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *form = reinterpret_cast<Form *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        form = static_cast<Form *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    // Windows sends some messages, such as WM_GETMINMAXINFO, before WM_NCCREATE, when no object is
    // linked yet.
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    // This is the last message a window gets. Clearing m_window here also keeps the destructor
    // from destroying the window a second time.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->m_window = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    // When the handler throws, result stays 0 and Windows gets that as the answer.
    RunGuarded([&] { result = form->HandleMessage(message, wParam, lParam); });
    return result;
}

bool KeepFocusOnActivate(HWND form, WPARAM wParam, HWND &lastFocus, HWND firstFocus)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(form, focus))
            lastFocus = focus;
        return false;
    }
    if (IsIconic(form))
        return false;
    // The remembered control may have been destroyed, hidden or disabled in the meantime;
    // firstFocus then takes its place.
    HWND target = lastFocus && IsWindow(lastFocus) && IsWindowVisible(lastFocus) && IsWindowEnabled(lastFocus)
                      ? lastFocus
                      : firstFocus;
    if (!target)
        return false;
    SetFocus(target);
    return true;
}

} // namespace velorith::win
