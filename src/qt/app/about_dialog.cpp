#include "about_dialog.h"

#include "form_fonts.h"
#include "form_layout.h"
#include "model/about_dialog.h"
#include "model/centred_caption.h"
#include "program_texts.h"
#include "qt/platform/application.h"
#include "qt/platform/guard.h"
#include "qt/platform/shell.h"
#include "qt/platform/window_placement.h"
#include "ui_about.h"

#include <QPalette>
#include <QWindow>

// The picture lives in a static library; this keeps the linker from
// dropping it. Q_INIT_RESOURCE works only outside a namespace.
static void InitAboutResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(about);
        return true;
    }();
    (void)done;
}

namespace velorith::qt {

namespace {

// The window the dialog belongs to: the program's main window, as the
// application object holds it.
QWidget *ProgramMainWindow()
{
    if (const Application *application = Application::Instance())
        return application->MainForm();
    return nullptr;
}

// A centred label of fixed size whose caption needs more room than it has
// grows evenly on both sides, within [left, right), by the model's rule
// (model/centred_caption.h); the dialog itself keeps its size.
void GrowAboutCentre(QLabel &label, int left, int right)
{
    const int needed = label.sizeHint().width();
    if (needed <= label.width())
        return;
    const QRect stored = label.geometry();
    const velorith::Rect grown =
        velorith::CentredLabel(velorith::Rect{stored.x(), stored.y(), stored.width(), stored.height()}, needed, left,
                               right, 0, velorith::OddPixel::Left);
    label.setGeometry(grown.left, grown.top, grown.width, grown.height);
}

void Open(QWidget *owner, const QString &address)
{
    // Empty strings, not null ones, for the parameters and the folder.
    ShellExecute({owner, QStringLiteral("open"), address, QLatin1String(""), QLatin1String(""), kShowNormal});
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AboutDialog>())
{
    InitAboutResources();
    ui->setupUi(this);
    ApplyStoredLook();

    ConnectGuarded(ui->makerLink, &LinkLabel::clicked, this, &AboutDialog::OpenMakerSite);
    ConnectGuarded(ui->newVersionLink, &LinkLabel::clicked, this, &AboutDialog::OpenNewVersionPage);

    RunGuarded([this] { SetCaptions(); });
    MakeRoomForCaptions();
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::ApplyStoredLook()
{
    // A dialog border that cannot be resized; on the title bar the system
    // menu and its close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(velorith::forms::about::kForm.width, velorith::forms::about::kForm.height);
    setSizeGripEnabled(false);

    namespace fonts = velorith::look::fonts;
    // The look's strip colour under every child; its links in the look's
    // link colour while it is shown, active or not.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, LookColor(velorith::look::colors::kStrip));
    setPalette(palette);
    for (QLabel *link : {static_cast<QLabel *>(ui->makerLink), static_cast<QLabel *>(ui->newVersionLink)}) {
        QPalette linkPalette = link->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            linkPalette.setColor(group, QPalette::WindowText, LookColor(velorith::look::colors::kLink));
        link->setPalette(linkPalette);
    }

    setFont(PixelFont(fonts::kText));
    ui->makerLink->setFont(PixelFont(fonts::kLink));
    ui->productLabel->setFont(PixelFont(fonts::kStrong));
    ui->newVersionLink->setFont(PixelFont(fonts::kLink));
    ui->sourceNoteLabel->setFont(PixelFont(fonts::kSmall));

    setWindowTitle(QString::fromUtf8(velorith::texts::kAboutCaption));
    // The maker's address, fixed when the program is built.
    ui->makerLink->setText(QString::fromStdString(velorith::MakerLinkCaption()));
    ui->newVersionLink->setText(QString::fromUtf8(velorith::texts::kNewVersionLink));
    // The new-version link takes the size of its caption, from where it is
    // stored.
    ui->newVersionLink->resize(ui->newVersionLink->sizeHint());
    // The bevel is a sunken line along its bottom edge.
    ui->bevel->setContentsMargins(0, ui->bevel->height() - 2, 0, 0);
}

void AboutDialog::MakeRoomForCaptions()
{
    // Beside the picture the labels keep clear of it.
    const int besidePicture = ui->picture->geometry().right() + 1;
    GrowAboutCentre(*ui->makerLink, besidePicture, width());
    GrowAboutCentre(*ui->productLabel, besidePicture, width());
    GrowAboutCentre(*ui->useNoteLabel, 0, width());
    GrowAboutCentre(*ui->sourceNoteLabel, 0, width());
}

void AboutDialog::SetCaptions()
{
    const velorith::AboutCaptions captions = velorith::AboutFormCaptions();
    ui->sourceNoteLabel->setText(QString::fromStdString(captions.sourceNote));
    ui->productLabel->setText(QString::fromStdString(captions.product));
    ui->useNoteLabel->setText(QString::fromStdString(captions.useNote));
}

void AboutDialog::OpenMakerSite()
{
    Open(this, ui->makerLink->text());
}

void AboutDialog::OpenNewVersionPage()
{
    Open(this, QString::fromStdString(velorith::NewVersionAddress()));
}

void AboutDialog::setVisible(bool visible)
{
    const bool wasVisible = isVisible();
    if (visible && !wasVisible) {
        PlaceOverMainWindow();
        // The keyboard starts on the first link, whichever had it last time.
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
    }
    QDialog::setVisible(visible);
    // Closed: the keyboard goes back to the main window, to the field that
    // had it, rather than wherever the system would send it.
    if (!visible && wasVisible) {
        QWidget *main = ProgramMainWindow();
        if (main && main != this && main->isVisible() && !main->isMinimized())
            main->activateWindow();
    }
}

void AboutDialog::PlaceOverMainWindow()
{
    QWidget *main = ProgramMainWindow();
    if (!main || main == this || !main->isVisible())
        return;
    // Centred frame on frame. Before its first showing the dialog has no
    // frame to measure; the main window's, framed by the same window
    // manager, stands in for it.
    QRect frame = ExpectedFrame(*this, main);
    frame.moveCenter(main->frameGeometry().center());
    // Wholly on the main window's screen, the title bar first.
    frame = KeptOnArea(frame, AvailableArea(*main, main->frameGeometry()));
    MoveFrameTo(*this, frame.topLeft(), main);
    // Window managers keep a dialog above the window it belongs to, and
    // compositors that place windows themselves (Wayland) centre it there.
    if (QWindow *mainWindow = main->windowHandle()) {
        create();
        if (QWindow *own = windowHandle())
            own->setTransientParent(mainWindow);
    }
}

} // namespace velorith::qt
