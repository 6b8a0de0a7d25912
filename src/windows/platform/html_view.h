#pragma once
// The content panel's page view: a view of an HTML page (the instruction
// page), a read-only Rich Edit, since no HTML engine can be had here; the
// page is read by the core and played in through the Rich Edit sink.
//
// `Visible` is the view's own property, as the program sets it; it is
// kept apart from the window's visibility, which the program never changes:
// the view stays shown throughout the run.

#include "rich_edit_sink.h"
#include "win_api.h"

#include <filesystem>

namespace velorith::win {

class HtmlView {
public:
    explicit HtmlView(HWND view);

    // Shows the page at `path`, a plain file path. A missing or unreadable
    // page shows as an empty page; that is the view's own affair.
    void Navigate(const std::filesystem::path &path);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // The look of text the page gives no format of its own.
    static ViewLook PageLook();

private:
    HWND m_view;
    bool m_visible = true;
};

} // namespace velorith::win
