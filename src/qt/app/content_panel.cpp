#include "content_panel.h"

#include "main_unit.h"
#include "qt/platform/document_sink.h"
#include "qt/platform/path_text.h"
#include "qt/platform/web_browser.h"
#include "text/data_folder.h"
#include "text/text_loader.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextEdit>

namespace {

std::optional<std::filesystem::path> &ProgramFolderOverride()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path ProgramFolder()
{
    if (const auto &folder = ProgramFolderOverride())
        return *folder;
    return velorith::QStringToPath(QCoreApplication::applicationDirPath());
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

void OpenInstructionPage()
{
    YouNameAndPlanet->WebBrowser->Navigate(
        velorith::PathToQString(velorith::InstructionPagePath(DataFolder())));
}

void ShowInstructionPage()
{
    velorith::WebBrowser &browser = *YouNameAndPlanet->WebBrowser;
    const QWidget &panel = *YouNameAndPlanet->MainPanel;
    browser.SetVisible(true);
    browser.move(0, 0);
    browser.resize(panel.width(), panel.height());
}

void ShowNumberText(QTextEdit &view, int number)
{
    const QWidget &panel = *YouNameAndPlanet->MainPanel;
    view.move(0, 0);
    view.resize(panel.width(), panel.height());
    view.show();

    // Read whole before the view is touched: a text that fails to load
    // leaves the view as it was.
    velorith::ReplaceContent(view, velorith::LoadTextFile(velorith::NumberTextPath(DataFolder(), number)));

    YouNameAndPlanet->WebBrowser->SetVisible(false);
    view.setAccessibleName(NumberTextName(number));
}

QString NumberTextName(int number)
{
    if (number == 0)
        return QStringLiteral("Описание числа");
    return QStringLiteral("Описание числа %1").arg(number);
}

void KeepFocusOffCoveredPage(QWidget &browser, QWidget &view)
{
    const bool covered = !view.isHidden() && view.geometry().contains(browser.geometry());
    // Qt::StrongFocus is the browser's own: Tab and a click give it the focus.
    browser.setFocusPolicy(covered ? Qt::NoFocus : Qt::StrongFocus);
    if (covered && browser.hasFocus())
        view.setFocus(Qt::OtherFocusReason);
}
