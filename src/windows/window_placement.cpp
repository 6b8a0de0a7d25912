/*
 * Moves a window by computing its rectangle at the new corner, clamping that to the nearest
 * monitor's work area, and applying only the resulting position.
 */
#include "window_placement.h"

#include <algorithm>

namespace velorith::win {

RECT WorkAreaFor(const RECT &rect)
{
    MONITORINFO monitor{};
    // GetMonitorInfoW needs cbSize set before the call.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

RECT KeptOnArea(const RECT &rect, const RECT &area)
{
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    // The outer max wins: width 1200 on area 0..1000 gives min -200, then left 0.
    const LONG left = std::max(std::min(rect.left, area.right - width), area.left);
    const LONG top = std::max(std::min(rect.top, area.bottom - height), area.top);
    return RECT{left, top, left + width, top + height};
}

void MoveOntoScreen(HWND window, POINT corner)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    OffsetRect(&rect, corner.x - rect.left, corner.y - rect.top);
    const RECT kept = KeptOnArea(rect, WorkAreaFor(rect));
    SetWindowPos(window, nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace velorith::win
