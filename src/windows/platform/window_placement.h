#pragma once
// Where a form goes on the screen: the free area of a monitor (without the
// task bar), and keeping a window on it.

#include "win_api.h"

namespace velorith::win {

// The free area of the monitor `rect` lies on mostly, or the nearest.
RECT WorkAreaFor(const RECT &rect);

// Moves a window so that its frame's top-left corner comes to `corner`,
// then onto its monitor's free area where it would not lie on it, by the
// model's rule (model/window_placement.h).
void MoveOntoScreen(HWND window, POINT corner);

} // namespace velorith::win
