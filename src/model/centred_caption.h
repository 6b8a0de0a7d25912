#pragma once
// Centred captions of the About dialog that need more room than the stored
// layout gives them (a wider stand-in for Tahoma, a longer address than the
// form was drawn for): a caption grows evenly about its centre, within the
// bounds it must keep clear of (the picture beside it, the dialog's edges),
// instead of being cut off at both ends.
//
// Where the dialog itself may grow (the Win32 program), it grows by the
// largest shortfall, and every centre moves right by half of that growth.

#include "rect.h"

namespace velorith {

// Which side of a caption takes the odd pixel when it grows by an odd
// number of pixels, or when its centre falls between two pixels. The Qt
// window puts it on the left, the Win32 program on the right; each keeps
// its own so that nothing it shows moves.
enum class OddPixel { Left, Right };

// A caption `needed` pixels wide, centred where `stored` is centred moved
// right by half of `growth`, and no wider than its room within [left,
// right): twice the distance from that centre to the nearer bound. It may
// come out narrower than `stored` (a link as wide as its text). Its top
// and height are `stored`'s.
Rect CentredCaption(const Rect &stored, int needed, int left, int right, int growth, OddPixel oddPixel);

// The same for a label, which keeps at least its stored width: a caption
// that fits leaves it where it is stored (moved by half of `growth`).
Rect CentredLabel(const Rect &stored, int needed, int left, int right, int growth, OddPixel oddPixel);

// How much wider a caption's room within [left, right) must be for
// `needed`, for a caption centred on `stored`; 0 when it fits. Growing
// the right bound by that much and moving the centre by half of it gives
// the room exactly that much more.
int CentredShortfall(const Rect &stored, int needed, int left, int right);

} // namespace velorith
