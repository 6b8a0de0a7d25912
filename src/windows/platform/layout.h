#pragma once
// A form's stored layout: where each control stands at 96 dots per inch,
// placed scaled for the form's density, and placed again when the density
// changes (the form is moved to another monitor, or the user rescales).

#include "dpi.h"

#include <vector>

namespace velorith::win {

class Layout {
public:
    void SetDpi(int dpi) { m_dpi = dpi; }
    int Dpi() const { return m_dpi; }

    // Keeps `control` at `rect` and places it there.
    void Place(HWND control, const StoredRect &rect);
    // Where `control` is kept; an empty rectangle for one not laid out here.
    StoredRect Of(HWND control) const;
    // Places every control again, at the current density.
    void Apply() const;

private:
    struct Entry {
        HWND control;
        StoredRect rect;
    };
    std::vector<Entry> m_entries;
    int m_dpi = kLayoutDpi;
};

} // namespace velorith::win
