/*
 * Lets the tools reach another process's window: the UTF-8 caption becomes UTF-16, a shown
 * top-level window is found by it, and controls are then found by identifier. Nothing is kept
 * between calls, so callers can repeat a search until the window appears.
 */
#include "program_windows.h"

#include "program_texts.h"

namespace velorith::tools {

std::wstring MainWindowCaption()
{
    const char *utf8 = texts::kMainWindowCaption;
    // The length -1 makes the count include the closing null, which the last resize drops; a
    // failed conversion gives an empty caption.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring caption(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, caption.data(), length);
    caption.resize(caption.size() - 1);
    return caption;
}

HWND FindShownWindow(DWORD process, const std::wstring &caption)
{
    for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, caption.c_str()); window;
         window = FindWindowExW(nullptr, window, nullptr, caption.c_str())) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if ((process == 0 || owner == process) && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

HWND FindControl(HWND window, int id)
{
    struct Wanted {
        int id;
        HWND found;
    } wanted{id, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto *want = reinterpret_cast<Wanted *>(data);
            if (GetDlgCtrlID(child) != want->id)
                return TRUE;
            want->found = child;
            // FALSE ends the enumeration, so the first match wins.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

std::wstring WindowsPath(std::wstring path)
{
    if (path.empty() || path.front() != L'/')
        return path;
    for (wchar_t &c : path)
        c = c == L'/' ? L'\\' : c;
    return L"Z:" + path;
}

} // namespace velorith::tools
