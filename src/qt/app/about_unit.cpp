#include "about_unit.h"

#include "form_fonts.h"
#include "form_layout.h"
#include "main_unit.h"
#include "model/about_dialog.h"
#include "program_texts.h"
#include "qt/platform/application.h"
#include "qt/platform/guard.h"
#include "qt/platform/shell.h"
#include "qt/platform/window_placement.h"
#include "ui_about.h"

#include <QWindow>

#include <algorithm>

TAbout *About = nullptr;

namespace {

// The window the dialog belongs to: the program's main window.
QWidget *MainWindow()
{
    if (const velorith::Application *application = velorith::Application::Instance()) {
        if (QWidget *main = application->MainForm())
            return main;
    }
    return YouNameAndPlanet;
}

// A centred label of fixed size whose caption needs more room than it has
// (a wider stand-in for Tahoma, a longer address than the form was drawn
// for) grows evenly on both sides, within [left, right), instead of cutting
// the caption off at both ends.
void GrowAboutCentre(QLabel &label, int left, int right)
{
    const int needed = label.sizeHint().width();
    if (needed <= label.width())
        return;
    const int twiceCentre = 2 * label.x() + label.width();
    const int room = std::min(twiceCentre - 2 * left, 2 * right - twiceCentre);
    const int width = std::max(label.width(), std::min(needed, room));
    label.setGeometry((twiceCentre - width) / 2, label.y(), width, label.height());
}

void Open(QWidget *owner, const QString &address)
{
    // Empty strings, not null ones, for the parameters and the folder.
    velorith::ShellExecute({owner, QStringLiteral("open"), address, QLatin1String(""), QLatin1String(""),
                            velorith::kShowNormal});
}

} // namespace

// The picture lives in a static library; this keeps the linker from
// dropping it.
static void InitAboutResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(about);
        return true;
    }();
    (void)done;
}

TAbout::TAbout(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TAbout>())
{
    About = this;

    InitAboutResources();
    ui->setupUi(this);
    ApplyStoredLook();

    velorith::ConnectGuarded(ui->L3, &velorith::LinkLabel::clicked, this, &TAbout::L3Click);
    velorith::ConnectGuarded(ui->l4, &velorith::LinkLabel::clicked, this, &TAbout::l4Click);

    velorith::RunGuarded([this] { FormCreate(); });
    MakeRoomForCaptions();
}

TAbout::~TAbout()
{
    if (About == this)
        About = nullptr;
}

void TAbout::ApplyStoredLook()
{
    // A dialog border that cannot be resized; on the title bar the system
    // menu and its close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(velorith::forms::about::kForm.width, velorith::forms::about::kForm.height);
    setSizeGripEnabled(false);

    setFont(Tahoma(11));
    ui->L3->setFont(Tahoma(11, false, true));
    ui->L2->setFont(Tahoma(11, true));
    ui->l4->setFont(Tahoma(11, false, true));
    ui->L1->setFont(Tahoma(9));

    setWindowTitle(QString::fromUtf8(velorith::texts::kAboutCaption));
    // The maker's address, fixed when the program is built.
    ui->L3->setText(QString::fromStdString(velorith::MakerLinkCaption()));
    ui->l4->setText(QString::fromUtf8(velorith::texts::kNewVersionLink));
    // l4 takes the size of its caption, from where it is stored.
    ui->l4->resize(ui->l4->sizeHint());
    // The bevel is a sunken line along its bottom edge.
    ui->Bevel1->setContentsMargins(0, ui->Bevel1->height() - 2, 0, 0);
}

void TAbout::MakeRoomForCaptions()
{
    // Beside the picture the labels keep clear of it.
    const int besidePicture = ui->Image1->geometry().right() + 1;
    GrowAboutCentre(*ui->L3, besidePicture, width());
    GrowAboutCentre(*ui->L2, besidePicture, width());
    GrowAboutCentre(*ui->l5, 0, width());
    GrowAboutCentre(*ui->L1, 0, width());
}

void TAbout::FormCreate()
{
    const velorith::AboutCaptions captions = velorith::AboutFormCaptions();
    ui->L1->setText(QString::fromStdString(captions.sourceNote));
    ui->L2->setText(QString::fromStdString(captions.product));
    ui->l5->setText(QString::fromStdString(captions.useNote));
}

void TAbout::L3Click()
{
    Open(this, ui->L3->text());
}

void TAbout::l4Click()
{
    Open(this, QString::fromStdString(velorith::NewVersionAddress()));
}

void TAbout::setVisible(bool visible)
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
        QWidget *main = MainWindow();
        if (main && main != this && main->isVisible() && !main->isMinimized())
            main->activateWindow();
    }
}

void TAbout::PlaceOverMainWindow()
{
    QWidget *main = MainWindow();
    if (!main || main == this || !main->isVisible())
        return;
    // Centred frame on frame. Before its first showing the dialog has no
    // frame to measure; the main window's, framed by the same window
    // manager, stands in for it.
    QRect frame = velorith::ExpectedFrame(*this, main);
    frame.moveCenter(main->frameGeometry().center());
    // Wholly on the main window's screen, the title bar first.
    frame = velorith::KeptOnArea(frame, velorith::AvailableArea(*main, main->frameGeometry()));
    velorith::MoveFrameTo(*this, frame.topLeft(), main);
    // Window managers keep a dialog above the window it belongs to, and
    // compositors that place windows themselves (Wayland) centre it there.
    if (QWindow *mainWindow = main->windowHandle()) {
        create();
        if (QWindow *own = windowHandle())
            own->setTransientParent(mainWindow);
    }
}
