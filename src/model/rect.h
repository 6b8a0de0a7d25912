#pragma once
// A rectangle in whole pixels, as the stored layouts give them: its top-left
// corner and its size. The model's rules of where windows and captions go
// are written over it; each front end turns its own rectangles into it.

namespace velorith {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Rect &, const Rect &) = default;
};

} // namespace velorith
