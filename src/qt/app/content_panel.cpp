/*
 * Carries out the content panel's display steps by passing each one on to the two widgets that lie
 * over each other in the panel, and works out which folder the data is looked for in. The panel
 * object holds nothing but references, so it is cheap to make for a single call, but the three
 * widgets must outlive it.
 */
#include "content_panel.h"

#include "model/data_folder.h"
#include "qt/platform/document_sink.h"
#include "qt/platform/html_view.h"
#include "qt/platform/path_text.h"

#include <QCoreApplication>
#include <QTextEdit>

namespace velorith::qt {

namespace {

std::optional<std::filesystem::path> &ProgramFolderOverride()
{
    // Created on the first call and shared by the setter and the lookup, so a new folder counts
    // from the next DataFolder call on.
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path ProgramFolder()
{
    if (const auto &folder = ProgramFolderOverride())
        return *folder;
    return QStringToPath(QCoreApplication::applicationDirPath());
}

} // namespace

std::filesystem::path DataFolder()
{
    return velorith::FindDataFolder(ProgramFolder());
}

void SetProgramFolder(std::optional<std::filesystem::path> folder)
{
    ProgramFolderOverride() = std::move(folder);
}

ContentPanel::ContentPanel(HtmlView &pageView, QWidget &panel, QTextEdit &view)
    : m_pageView(pageView)
    , m_panel(panel)
    , m_view(view)
{
}

void ContentPanel::NavigatePageView(const std::filesystem::path &page)
{
    m_pageView.Navigate(PathToQString(page));
}

void ContentPanel::SetPageViewVisible(bool visible)
{
    m_pageView.SetVisible(visible);
}

void ContentPanel::FitPageViewToPanel()
{
    m_pageView.move(0, 0);
    m_pageView.resize(m_panel.width(), m_panel.height());
}

void ContentPanel::FitAndShowTextView()
{
    m_view.move(0, 0);
    m_view.resize(m_panel.width(), m_panel.height());
    m_view.show();
}

void ContentPanel::ReplaceText(const velorith::TextDocument &text)
{
    ReplaceContent(m_view, text);
}

void ContentPanel::NameTextView(const std::string &name)
{
    m_view.setAccessibleName(QString::fromStdString(name));
}

void KeepFocusOffCoveredPage(QWidget &pageView, QWidget &view)
{
    // isHidden, unlike !isVisible, is false for a view whose window is merely not shown yet. Both
    // geometries are relative to the parent, so the widgets need the same one; equal rectangles
    // count as covered.
    const bool covered = !view.isHidden() && view.geometry().contains(pageView.geometry());
    // Qt::StrongFocus is the page view's own: Tab and a click give it the focus.
    pageView.setFocusPolicy(covered ? Qt::NoFocus : Qt::StrongFocus);
    // A changed policy does not take away focus already held, so it is moved explicitly.
    if (covered && pageView.hasFocus())
        view.setFocus(Qt::OtherFocusReason);
}

} // namespace velorith::qt
