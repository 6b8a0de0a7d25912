#pragma once
// Fonts as the forms store them: the program's look's fonts
// (src/model/program_look.json), a character height in pixels at 96 dots per
// inch, in the Russian character set, made for a window's own density.

#include "program_look.h"
#include "win_api.h"

#include <memory>
#include <type_traits>

namespace velorith::win {

// One font, deleted with its owner.
class Font {
public:
    Font() = default;
    Font(const look::Font &style, int dpi);
    HFONT Get() const { return m_font.get(); }

private:
    struct Deleter {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    std::unique_ptr<std::remove_pointer_t<HFONT>, Deleter> m_font;
};

// Gives `control` the font; it is redrawn.
inline void SetFont(HWND control, const Font &font)
{
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
}

// How wide and high `text` is in `font`.
SIZE TextExtent(HWND window, HFONT font, const wchar_t *text);

} // namespace velorith::win
