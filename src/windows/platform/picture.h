#pragma once
// A picture stored with the program as a JPEG, decoded by Windows' own
// imaging component (WIC) into a bitmap a static control can show.

#include "win_api.h"

#include <string_view>

namespace velorith::win {

// The picture at its own size scaled from 96 dots per inch to `dpi`; null
// when it cannot be decoded.
HBITMAP DecodePicture(std::string_view jpeg, int dpi);

} // namespace velorith::win
