#pragma once
// Where a form goes on the screen: the free area of a monitor (without the
// task bar), and keeping a window on it.

#include "win_api.h"

namespace velorith::win {

// The free area of the monitor `rect` lies on mostly, or the nearest.
RECT WorkAreaFor(const RECT &rect);

// `rect` moved as little as possible to lie on `area`; one larger than the
// area keeps its top-left corner, and so its title bar, on it.
RECT KeptOnArea(const RECT &rect, const RECT &area);

// Moves a window so that its frame's top-left corner comes to `corner`,
// then onto its monitor's free area where it would not lie on it.
void MoveOntoScreen(HWND window, POINT corner);

} // namespace velorith::win
