#pragma once
// The main window's content panel on Win32: the page view and the number
// text's view over the panel, carrying out the steps the program model
// decides (model/main_window.h).

#include "windows/platform/html_view.h"
#include "windows/platform/layout.h"
#include "model/main_window.h"
#include "windows/platform/rich_edit_sink.h"

#include <filesystem>

namespace velorith::win {

// The controls of the panel, as the main window made them.
struct ContentPanelControls {
    HWND panel = nullptr;
    HtmlView *page = nullptr;
    HWND pageView = nullptr;
    HWND textView = nullptr;
    HWND textViewName = nullptr; // the hidden label screen readers take the text view's name from
};

class ContentPanel final : public ContentPanelView {
public:
    ContentPanel(Layout &layout, const ContentPanelControls &controls);

    void NavigatePageView(const std::filesystem::path &page) override;
    void SetPageViewVisible(bool visible) override;
    void FitPageViewToPanel() override;
    void FitAndShowTextView() override;
    void ReplaceText(const TextDocument &text) override;
    void NameTextView(const std::string &name) override;

private:
    StoredRect WholePanel() const;

    Layout &m_layout;
    ContentPanelControls m_controls;
};

// The number text's own look (the program's look's numberText: Tahoma 13
// bold, navy).
ViewLook NumberTextLook();

// The page view takes the focus only while it can be seen: while the text
// view lies over it, Tab passes it by, and a focus it had goes to the view.
void KeepFocusOffCoveredPage(HWND pageView, HWND textView);

// Where the instruction page and the number texts are: the program's own
// folder, as installed or unpacked.
std::filesystem::path DataFolder();

} // namespace velorith::win
