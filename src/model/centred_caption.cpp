#include "centred_caption.h"

#include <algorithm>

namespace velorith {

namespace {

// Twice the centre, so that a centre between two pixels stays exact.
int TwiceCentre(const Rect &stored, int growth)
{
    return 2 * stored.left + stored.width + growth;
}

// The widest caption about that centre that stays within [left, right).
int Room(int twiceCentre, int left, int right)
{
    return std::min(twiceCentre - 2 * left, 2 * right - twiceCentre);
}

} // namespace

Rect CentredCaption(const Rect &stored, int needed, int left, int right, int growth, OddPixel oddPixel)
{
    const int twiceCentre = TwiceCentre(stored, growth);
    const int width = std::min(needed, Room(twiceCentre, left, right));
    const int rounding = oddPixel == OddPixel::Right ? 1 : 0;
    return Rect{(twiceCentre - width + rounding) / 2, stored.top, width, stored.height};
}

Rect CentredLabel(const Rect &stored, int needed, int left, int right, int growth, OddPixel oddPixel)
{
    return CentredCaption(stored, std::max(stored.width, needed), left, right, growth, oddPixel);
}

int CentredShortfall(const Rect &stored, int needed, int left, int right)
{
    return std::max(0, needed - Room(TwiceCentre(stored, 0), left, right));
}

} // namespace velorith
