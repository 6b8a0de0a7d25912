/*
 * Converts lengths of the stored 96-dpi layout to a window's real density, choosing at run time
 * among the density calls this Windows offers. The lookup runs once, on first use, and fills a
 * shared read-only table of function pointers; a caller tests its pointer and falls back to an
 * older call when it is null. The placing and sizing functions take the density as an argument, so
 * a caller obtains it first, from DpiOf or from the result of MoveForNewDpi.
 */
#include "dpi.h"

#include "system_library.h"

#include <shellscalingapi.h>

namespace velorith::win {

namespace {

// Functions of Windows 10 (1607 and later) and of Windows 8.1, looked up once.
struct DpiFunctions {
    UINT(WINAPI *getDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI *adjustWindowRectExForDpi)(RECT *, DWORD, BOOL, DWORD, UINT) = nullptr;
    int(WINAPI *getSystemMetricsForDpi)(int, UINT) = nullptr;
    // Windows 8.1's density of a monitor, in shcore.dll.
    HRESULT(WINAPI *getDpiForMonitor)(HMONITOR, MONITOR_DPI_TYPE, UINT *, UINT *) = nullptr;

    DpiFunctions()
    {
        if (HMODULE user = GetModuleHandleW(L"user32.dll")) {
            getDpiForWindow = FindFunction<decltype(getDpiForWindow)>(user, "GetDpiForWindow");
            adjustWindowRectExForDpi =
                FindFunction<decltype(adjustWindowRectExForDpi)>(user, "AdjustWindowRectExForDpi");
            getSystemMetricsForDpi = FindFunction<decltype(getSystemMetricsForDpi)>(user, "GetSystemMetricsForDpi");
        }
        // Not needed where Windows has the window's own density. Kept
        // loaded for the program's lifetime.
        if (!getDpiForWindow) {
            getDpiForMonitor =
                FindFunction<decltype(getDpiForMonitor)>(LoadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
        }
    }
};

const DpiFunctions &Functions()
{
    // Built on the first call, which the language makes thread-safe; later calls only read it.
    static const DpiFunctions functions;
    return functions;
}

int SystemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kLayoutDpi;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kLayoutDpi;
}

} // namespace

int DpiOf(HWND window)
{
    if (Functions().getDpiForWindow && window) {
        const UINT dpi = Functions().getDpiForWindow(window);
        // GetDpiForWindow gives 0 for an invalid handle. The monitor call is looked up only when
        // this one is absent, so that case ends in SystemDpi.
        if (dpi > 0)
            return static_cast<int>(dpi);
    }
    if (Functions().getDpiForMonitor && window) {
        UINT dpiX = 0;
        UINT dpiY = 0;
        HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
        if (monitor && SUCCEEDED(Functions().getDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiY > 0)
            return static_cast<int>(dpiY);
    }
    return SystemDpi();
}

void PlaceScaled(HWND child, const StoredRect &rect, int dpi)
{
    SetWindowPos(child, nullptr, Scaled(rect.left, dpi), Scaled(rect.top, dpi), Scaled(rect.width, dpi),
                 Scaled(rect.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi)
{
    // At 144 dpi a 400 by 300 client area becomes 600 by 450. The adjusting call then grows the
    // rectangle outwards, so left and top go negative for a framed style, and the window size is
    // the difference of the edges. FALSE says that the window has no menu bar.
    RECT rect{0, 0, Scaled(clientWidth, dpi), Scaled(clientHeight, dpi)};
    if (Functions().adjustWindowRectExForDpi)
        Functions().adjustWindowRectExForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void SizeForClient(HWND window, int clientWidth, int clientHeight, int dpi)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    const SIZE size = WindowSizeForClient(clientWidth, clientHeight, style, exStyle, dpi);
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int MoveForNewDpi(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The suggested rectangle is already in pixels of the new density, so it is used without
    // Scaled.
    const RECT &suggested = *reinterpret_cast<const RECT *>(lParam);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return HIWORD(wParam);
}

int SystemMetric(int index, int dpi)
{
    if (Functions().getSystemMetricsForDpi)
        return Functions().getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
    return GetSystemMetrics(index);
}

} // namespace velorith::win
