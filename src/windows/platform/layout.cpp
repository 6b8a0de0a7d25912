/*
 * Keeps each control's unscaled rectangle in a list searched by handle and derives its place on
 * screen from it.
 */
#include "layout.h"

#include <algorithm>

namespace velorith::win {

void Layout::Place(HWND control, const StoredRect &rect)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [control](const Entry &entry) { return entry.control == control; });
    if (found != m_entries.end())
        found->rect = rect;
    else
        m_entries.push_back(Entry{control, rect});
    PlaceScaled(control, rect, m_dpi);
}

StoredRect Layout::Of(HWND control) const
{
    for (const Entry &entry : m_entries) {
        if (entry.control == control)
            return entry.rect;
    }
    return {};
}

void Layout::Apply() const
{
    // Scaling starts from the stored rectangle each time, so rounding does not build up over
    // repeated density changes.
    for (const Entry &entry : m_entries)
        PlaceScaled(entry.control, entry.rect, m_dpi);
}

} // namespace velorith::win
