#include "main_window.h"

#include "about_dialog.h"
#include "content_panel.h"
#include "form_fonts.h"
#include "form_layout.h"
#include "model/main_window.h"
#include "model/number_texts.h"
#include "program_texts.h"
#include "qt/platform/application.h"
#include "qt/platform/document_sink.h"
#include "qt/platform/field_text.h"
#include "qt/platform/guard.h"
#include "qt/platform/window_placement.h"
#include "text/text_loader.h"
#include "ui_main_window.h"

#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QPalette>

#include <algorithm>

// The window's icon and placeholder text live in a static library; this
// keeps the linker from dropping them. Q_INIT_RESOURCE works only outside a
// namespace.
static void InitWindowResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(window);
        return true;
    }();
    (void)done;
}

namespace velorith::qt {

namespace {

void SetColor(QWidget &widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MainWindow>())
{
    InitWindowResources();
    ui->setupUi(this);
    ApplyCaptions();
    ApplyStoredLook();
    MakeReadableByKeyboard();
    LoadPlaceholderText();

    ConnectGuarded(ui->calculateButton, &QPushButton::clicked, this, &MainWindow::Calculate);
    ConnectGuarded(ui->aboutButton, &QToolButton::clicked, this, &MainWindow::ShowAbout);

    // A failure here is reported while the window is being created; the
    // rest of ShowInstructionPage is skipped and the window is made all the
    // same.
    RunGuarded([this] { ShowInstructionPage(); });

    // People start by typing the first name.
    ui->firstNameEdit->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ApplyCaptions()
{
    using namespace velorith::texts;
    setWindowTitle(QString::fromUtf8(kMainWindowCaption));
    ui->firstNameLabel->setText(QString::fromUtf8(kFirstNameLabel));
    ui->surnameLabel->setText(QString::fromUtf8(kSurnameLabel));
    ui->calculateButton->setText(QString::fromUtf8(kCalculateButton));
    ui->aboutButton->setText(QString::fromUtf8(kAboutButton));
}

MainWindow::~MainWindow() = default;

void MainWindow::ApplyStoredLook()
{
    // A fixed single border: system menu, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    constexpr velorith::forms::FormRect kForm = velorith::forms::main_window::kForm;
    setFixedSize(kForm.width, kForm.height);
    move(kForm.left, kForm.top);
    setWindowIcon(QIcon(QStringLiteral(":/window/icon.png")));

    // "The system window colour" is that of text-entry backgrounds, not the
    // button face.
    namespace fonts = velorith::look::fonts;
    namespace colors = velorith::look::colors;
    setFont(PixelFont(fonts::kForm));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    // Children take their parent's background role unless given their own.
    ui->inputPanel->setBackgroundRole(QPalette::Window);
    SetColor(*ui->inputPanel, QPalette::Window, LookColor(colors::kStrip));
    ui->firstNameLabel->setFont(PixelFont(fonts::kText));
    ui->firstNameEdit->setFont(PixelFont(fonts::kText));
    ui->surnameLabel->setFont(PixelFont(fonts::kText));
    ui->surnameEdit->setFont(PixelFont(fonts::kText));
    ui->calculateButton->setFont(PixelFont(fonts::kStrong));
    SetColor(*ui->calculateButton, QPalette::ButtonText, LookColor(colors::kLink));
    ui->aboutButton->setFont(PixelFont(fonts::kSmall));
    // The labels are as wide as their captions in Tahoma. Where the system
    // has no Tahoma and the stand-in runs wider, a label grows to the right
    // instead of cutting its caption off, as a self-sizing label would.
    for (QLabel *label : {ui->firstNameLabel, ui->surnameLabel})
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());

    ui->contentPanel->setBackgroundRole(QPalette::Base);
    ui->contentPanel->setFont(PixelFont(fonts::kText));

    ui->numberTextView->setFont(PixelFont(fonts::kNumberText));
    QPalette view = ui->numberTextView->palette();
    view.setColor(QPalette::Base, view.color(QPalette::ToolTipBase));
    view.setColor(QPalette::Text, LookColor(colors::kNumberText));
    ui->numberTextView->setPalette(view);
    // Tab stops every half inch, as in a rich edit control.
    ui->numberTextView->setTabStopDistance(48);
}

void MainWindow::MakeReadableByKeyboard()
{
    // Both views stay read-only, but keep a caret that the arrows, Page Up
    // and Page Down, Ctrl+Home and Ctrl+End move, with Shift selecting and
    // Ctrl+C copying; screen readers read along by line, word and character.
    // The instruction page keeps its links.
    ui->numberTextView->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    ui->instructionView->setTextInteractionFlags(ui->instructionView->textInteractionFlags()
                                                 | Qt::TextSelectableByKeyboard);
    // What screen readers call them; the fields are named by their labels.
    ui->instructionView->setAccessibleName(QString::fromUtf8(velorith::texts::kInstructionName));
    ui->numberTextView->setAccessibleName(QString::fromStdString(velorith::NumberTextName(0)));
    // The focus never goes where nothing can be seen.
    ui->numberTextView->installEventFilter(this);
    ui->instructionView->installEventFilter(this);
    KeepFocusOffCoveredPage(*ui->instructionView, *ui->numberTextView);
    // «о программе» is a flat button that takes no focus, so Tab never
    // reaches it; F1, the key for help and About, presses it from anywhere
    // in the window, and screen readers announce it as the button's key.
    ui->aboutButton->setShortcut(QKeySequence(Qt::Key_F1));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->numberTextView || watched == ui->instructionView) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            KeepFocusOffCoveredPage(*ui->instructionView, *ui->numberTextView);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        KeepOnScreen(*this);
    QWidget::setVisible(visible);
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The size is fixed and there is no maximise button, but a window
    // manager may maximise all the same (a shortcut, a tiling layout).
    // Back to the stored size then, once the state change is through.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); }, Qt::QueuedConnection);
    }
}

void MainWindow::LoadPlaceholderText()
{
    // The view holds a text for number 1 until the first one is loaded;
    // it is seen only when that first load fails. Stored as UTF-8 (or RTF).
    QFile file(QStringLiteral(":/window/placeholder_gs1.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    ReplaceContent(*ui->numberTextView, velorith::ReadPlaceholderText(text));
}

void MainWindow::ShowInstructionPage()
{
    ContentPanel panel(*ui->instructionView, *ui->contentPanel, *ui->numberTextView);
    velorith::PrepareContentPanel(panel, DataFolder());
}

void MainWindow::Calculate()
{
    ContentPanel panel(*ui->instructionView, *ui->contentPanel, *ui->numberTextView);
    velorith::Calculate(panel, DataFolder(), FieldToCp1251(ui->firstNameEdit->text()),
                        FieldToCp1251(ui->surnameEdit->text()));
}

void MainWindow::ShowNumberText(int number)
{
    ContentPanel panel(*ui->instructionView, *ui->contentPanel, *ui->numberTextView);
    velorith::ShowNumberText(panel, DataFolder(), number);
}

void MainWindow::ShowAbout()
{
    // The application object owns the one About dialog, made at start.
    if (const Application *application = Application::Instance()) {
        if (AboutDialog *about = application->FindForm<AboutDialog>())
            about->exec();
    }
}

} // namespace velorith::qt
