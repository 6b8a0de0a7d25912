#pragma once
// The forms' fixed client areas, in pixels at 96 dots an inch (a front end
// scales them to the screen's density), and where the main window is first
// placed on the screen (moved onto it where that would put it off).

namespace velorith {

struct FormSize {
    int width;
    int height;
};

struct FormPlace {
    int left;
    int top;
};

inline constexpr FormSize kMainWindowClientSize{609, 505};
inline constexpr FormPlace kMainWindowPlace{220, 119};
inline constexpr FormSize kAboutClientSize{315, 179};

} // namespace velorith
