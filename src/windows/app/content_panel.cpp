/*
 * Fits the page view and the number text's view to the panel and fills them. The panel object owns
 * nothing: it keeps a reference to the caller's Layout and a copy of the control handles, so these
 * must outlive it. Both fitting steps place a view first and then update the page's tab stop,
 * which is worked out from the views' current screen rectangles.
 */
#include "content_panel.h"

#include "windows/platform/look.h"
#include "windows/platform/text_utf.h"

#include <string>

namespace velorith::win {

namespace {

// The union equals `upper` only when `lower` adds nothing to it: 0..100 over 20..80 covers, over
// 20..120 it does not.
bool Covers(HWND upper, HWND lower)
{
    RECT up{}, low{}, both{};
    GetWindowRect(upper, &up);
    GetWindowRect(lower, &low);
    UnionRect(&both, &up, &low);
    return EqualRect(&both, &up) != FALSE;
}

std::filesystem::path ProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (got == 0)
            return std::filesystem::current_path();
        // A full buffer means the path was cut off: 260 returned for 260 characters retries with
        // 520.
        if (got < path.size()) {
            path.resize(got);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path();
}

} // namespace

ContentPanel::ContentPanel(Layout &layout, const ContentPanelControls &controls)
    : m_layout(layout)
    , m_controls(controls)
{
}

// Stored places are relative to the parent, so a view filling the panel starts at 0, 0.
StoredRect ContentPanel::WholePanel() const
{
    const StoredRect panel = m_layout.Of(m_controls.panel);
    return StoredRect{0, 0, panel.width, panel.height};
}

void ContentPanel::NavigatePageView(const std::filesystem::path &page)
{
    m_controls.page->Navigate(page);
}

void ContentPanel::SetPageViewVisible(bool visible)
{
    m_controls.page->SetVisible(visible);
}

void ContentPanel::FitPageViewToPanel()
{
    m_layout.Place(m_controls.pageView, WholePanel());
    KeepFocusOffCoveredPage(m_controls.pageView, m_controls.textView);
}

void ContentPanel::FitAndShowTextView()
{
    m_layout.Place(m_controls.textView, WholePanel());
    // Shown before the focus check, which takes a hidden text view as covering nothing.
    ShowWindow(m_controls.textView, SW_SHOWNA);
    KeepFocusOffCoveredPage(m_controls.pageView, m_controls.textView);
}

void ContentPanel::ReplaceText(const TextDocument &text)
{
    ReplaceRichEditContent(m_controls.textView, NumberTextLook(), text);
}

void ContentPanel::NameTextView(const std::string &name)
{
    SetWindowTextW(m_controls.textViewName, Widen(name).c_str());
}

ViewLook NumberTextLook()
{
    constexpr look::Font kFont = look::fonts::kNumberText;
    return ViewLook{kFont.wideFamily, kFont.pixels, kFont.bold, ColorRef(look::colors::kNumberText)};
}

void KeepFocusOffCoveredPage(HWND pageView, HWND textView)
{
    const bool covered = IsWindowVisible(textView) && Covers(textView, pageView);
    auto style = static_cast<DWORD>(GetWindowLongPtrW(pageView, GWL_STYLE));
    style = covered ? (style & ~static_cast<DWORD>(WS_TABSTOP)) : (style | WS_TABSTOP);
    SetWindowLongPtrW(pageView, GWL_STYLE, static_cast<LONG_PTR>(style));
    // Clearing the tab stop does not move a focus the page already has.
    if (covered && GetFocus() == pageView)
        SetFocus(textView);
}

std::filesystem::path DataFolder()
{
    // A Windows program keeps its data beside itself, installed or
    // unpacked; there is no shared folder elsewhere to fall back on, so a
    // missing text is reported where it was looked for.
    return ProgramFolder();
}

} // namespace velorith::win
