#include "window_placement.h"

#include <algorithm>

namespace velorith {

namespace {

// Along one axis: the start of a span `size` long moved onto [areaStart,
// areaStart + areaSize), its start first when it cannot fit.
int KeptOnSpan(int start, int size, int areaStart, int areaSize)
{
    return std::max(areaStart, std::min(start, areaStart + areaSize - size));
}

} // namespace

Rect KeptOnArea(const Rect &window, const Rect &area)
{
    return Rect{KeptOnSpan(window.left, window.width, area.left, area.width),
                KeptOnSpan(window.top, window.height, area.top, area.height), window.width, window.height};
}

} // namespace velorith
