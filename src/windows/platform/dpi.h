#pragma once
// The stored layouts are measured at 96 dots per inch; a window on a screen
// of another density is laid out scaled. The program is aware of each
// monitor's density (its manifest says so), so every window asks its own.

#include "form_layout.h"
#include "win_api.h"

namespace velorith::win {

inline constexpr int kLayoutDpi = 96;

// The density of the monitor a window is on: the window's own on Windows
// 10 (1607 and later), its monitor's on Windows 8.1, the system's on
// Windows 7 and 8, which have no per-monitor density.
int DpiOf(HWND window);

// A length of the stored layout, at `dpi`.
inline int Scaled(int length, int dpi)
{
    return MulDiv(length, dpi, kLayoutDpi);
}

// A rectangle of the stored layout (left, top, width, height), as the
// window layouts give them.
using StoredRect = forms::FormRect;

// Places a child window at its stored rectangle, scaled.
void PlaceScaled(HWND child, const StoredRect &rect, int dpi);

// The window size that gives a client area of the stored size at `dpi`.
SIZE WindowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

// Gives a window the size at which its client area has the stored size at
// `dpi`; it keeps its place.
void SizeForClient(HWND window, int clientWidth, int clientHeight, int dpi);

// Moves a window to the place Windows suggests when its density changes
// (WM_DPICHANGED's lParam); gives the new density (its wParam).
int MoveForNewDpi(HWND window, WPARAM wParam, LPARAM lParam);

// A system metric at `dpi` (GetSystemMetricsForDpi where Windows has it).
int SystemMetric(int index, int dpi);

} // namespace velorith::win
