#pragma once
// Where a window goes on the screen, apart from asking the system where the
// screen is: both desktops keep their windows wholly on the free area (the
// work area, without task bars and panels) of the monitor they are on.

#include "rect.h"

namespace velorith {

// `window` (its frame: title bar and borders included) moved as little as
// possible to lie on `area`. One that lies on it already stays where it is;
// one larger than the area keeps its top-left corner, and so its title bar,
// on it. The size never changes.
Rect KeptOnArea(const Rect &window, const Rect &area);

} // namespace velorith
