#pragma once
// A rectangle printed by its numbers when a row of a table fails.

#include "model/rect.h"

#include <ostream>

namespace velorith {

inline void PrintTo(const Rect &rect, std::ostream *out)
{
    *out << rect.left << ',' << rect.top << ' ' << rect.width << 'x' << rect.height;
}

} // namespace velorith
