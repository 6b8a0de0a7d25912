#pragma once
// The program's look (src/model/program_look.json) as Win32 takes it.

#include "program_look.h"
#include "win_api.h"

namespace velorith::win {

constexpr COLORREF ColorRef(const look::Color &color)
{
    return RGB(color.red, color.green, color.blue);
}

} // namespace velorith::win
