/*
 * Places a window by working out its frame at the wanted corner, fitting that to a monitor's work
 * area through the model's rule, and applying the position alone.
 */
#include "window_placement.h"

#include "model/window_placement.h"

namespace velorith::win {

namespace {

Rect ModelRect(const RECT &rect)
{
    // Edges become sizes: left 100 and right 340 give width 240.
    return Rect{static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
                static_cast<int>(rect.bottom - rect.top)};
}

} // namespace

RECT WorkAreaFor(const RECT &rect)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

void MoveOntoScreen(HWND window, POINT corner)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    // Shifted before the monitor is looked up, so the destination's monitor counts, not the
    // present one.
    OffsetRect(&rect, corner.x - rect.left, corner.y - rect.top);
    const Rect kept = KeptOnArea(ModelRect(rect), ModelRect(WorkAreaFor(rect)));
    SetWindowPos(window, nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace velorith::win
