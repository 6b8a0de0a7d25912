#pragma once
// The main window's content panel on Qt: the page view and the rich text view
// over the panel, carrying out the steps the program model decides
// (model/main_window.h).

#include "model/main_window.h"

#include <QString>

#include <filesystem>
#include <optional>

class QTextEdit;
class QWidget;

namespace velorith::qt {

class HtmlView;

// Where the instruction page and the number texts are: found from the
// program's own folder (see FindDataFolder).
std::filesystem::path DataFolder();

// Makes DataFolder look in another program folder (for tests); nullopt puts
// back the running program's folder.
void SetProgramFolder(std::optional<std::filesystem::path> folder);

class ContentPanel : public velorith::ContentPanelView {
public:
    ContentPanel(HtmlView &pageView, QWidget &panel, QTextEdit &view);

    void NavigatePageView(const std::filesystem::path &page) override;
    void SetPageViewVisible(bool visible) override;
    void FitPageViewToPanel() override;
    void FitAndShowTextView() override;
    void ReplaceText(const velorith::TextDocument &text) override;
    void NameTextView(const std::string &name) override;

private:
    HtmlView &m_pageView;
    QWidget &m_panel;
    QTextEdit &m_view;
};

// The page view takes the focus only while it can be seen: while the text
// view lies over it, Tab and Ctrl+Tab pass it by, and it gets the focus back
// when the view no longer covers it. Called whenever either of them is
// shown, hidden, moved or resized.
void KeepFocusOffCoveredPage(QWidget &pageView, QWidget &view);

} // namespace velorith::qt
