#include "content_panel.h"

#include "main_unit.h"
#include "platform/document_sink.h"
#include "platform/path_text.h"
#include "platform/web_browser.h"
#include "text/data_folder.h"
#include "text/text_loader.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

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

// An empty document set up like the view's own: its font (the view's
// Tahoma), its text options (wrapping, tab stops) and margins.
std::unique_ptr<QTextDocument> DocumentLike(const QTextEdit &view)
{
    const QTextDocument *current = view.document();
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(view.font());
    document->setDefaultTextOption(current->defaultTextOption());
    document->setDocumentMargin(current->documentMargin());
    document->setUndoRedoEnabled(false);
    return document;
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

    // Loaded aside and swapped in whole: a text that fails to load leaves
    // the view as it was.
    std::unique_ptr<QTextDocument> document = DocumentLike(view);
    velorith::DocumentSink sink(*document);
    velorith::LoadTextFile(velorith::NumberTextPath(DataFolder(), number), sink);

    // The view's first document belongs to the view itself, which drops it
    // on the swap; the ones we give it are ours to delete.
    QTextDocument *previous = view.document();
    const bool previousIsOurs = previous->parent() == &view;
    document->setParent(&view);
    view.setDocument(document.release());
    if (previousIsOurs)
        delete previous;
    view.verticalScrollBar()->setValue(0);

    YouNameAndPlanet->WebBrowser->SetVisible(false);
}
