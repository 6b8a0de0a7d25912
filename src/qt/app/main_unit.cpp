#include "main_unit.h"

#include "about_unit.h"
#include "content_panel.h"
#include "form_fonts.h"
#include "form_layout.h"
#include "model/main_window.h"
#include "model/number_texts.h"
#include "program_texts.h"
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

TYouNameAndPlanet *YouNameAndPlanet = nullptr;

namespace {

void SetColor(QWidget &widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

} // namespace

// The window's icon and placeholder text live in a static library; this
// keeps the linker from dropping them.
static void InitWindowResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(window);
        return true;
    }();
    (void)done;
}

TYouNameAndPlanet::TYouNameAndPlanet(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TYouNameAndPlanet>())
{
    // Set before anything else runs, so that what runs during the
    // creation (the About dialog's placement, a failure's box) finds the
    // window.
    YouNameAndPlanet = this;

    InitWindowResources();
    ui->setupUi(this);
    ApplyCaptions();
    ApplyStoredLook();
    MakeReadableByKeyboard();
    LoadPlaceholderText();

    velorith::ConnectGuarded(ui->BitBtn1, &QPushButton::clicked, this, &TYouNameAndPlanet::BitBtn1Click);
    velorith::ConnectGuarded(ui->AboutButton, &QToolButton::clicked, this, &TYouNameAndPlanet::AboutButtonClick);

    // A failure here is reported while the window is being created; the
    // rest of FormCreate is skipped and the window is made all the same.
    velorith::RunGuarded([this] { FormCreate(); });

    // People start by typing the first name.
    ui->Edit1->setFocus(Qt::OtherFocusReason);
}

void TYouNameAndPlanet::ApplyCaptions()
{
    using namespace velorith::texts;
    setWindowTitle(QString::fromUtf8(kMainWindowCaption));
    ui->Label1->setText(QString::fromUtf8(kFirstNameLabel));
    ui->senameLabel->setText(QString::fromUtf8(kSurnameLabel));
    ui->BitBtn1->setText(QString::fromUtf8(kCalculateButton));
    ui->AboutButton->setText(QString::fromUtf8(kAboutButton));
}

TYouNameAndPlanet::~TYouNameAndPlanet()
{
    if (YouNameAndPlanet == this)
        YouNameAndPlanet = nullptr;
}

void TYouNameAndPlanet::ApplyStoredLook()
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
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    // Children take their parent's background role unless given their own.
    ui->InputPanel->setBackgroundRole(QPalette::Window);
    SetColor(*ui->InputPanel, QPalette::Window, QColor(192, 220, 192)); // money green
    ui->Label1->setFont(Tahoma(11));
    ui->Edit1->setFont(Tahoma(11));
    ui->senameLabel->setFont(Tahoma(11));
    ui->Edit2->setFont(Tahoma(11));
    ui->BitBtn1->setFont(Tahoma(11, true));
    SetColor(*ui->BitBtn1, QPalette::ButtonText, QColor(0, 0, 255));
    ui->AboutButton->setFont(Tahoma(9));
    // The labels are as wide as their captions in Tahoma. Where the system
    // has no Tahoma and the stand-in runs wider, a label grows to the right
    // instead of cutting its caption off, as a self-sizing label would.
    for (QLabel *label : {ui->Label1, ui->senameLabel})
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());

    ui->MainPanel->setBackgroundRole(QPalette::Base);
    ui->MainPanel->setFont(Tahoma(11));

    ui->RichEdit1->setFont(Tahoma(13, true));
    QPalette view = ui->RichEdit1->palette();
    view.setColor(QPalette::Base, view.color(QPalette::ToolTipBase));
    view.setColor(QPalette::Text, QColor(0, 0, 128)); // navy
    ui->RichEdit1->setPalette(view);
    // Tab stops every half inch, as in a rich edit control.
    ui->RichEdit1->setTabStopDistance(48);
}

void TYouNameAndPlanet::MakeReadableByKeyboard()
{
    // Both views stay read-only, but keep a caret that the arrows, Page Up
    // and Page Down, Ctrl+Home and Ctrl+End move, with Shift selecting and
    // Ctrl+C copying; screen readers read along by line, word and character.
    // The browser keeps its links.
    ui->RichEdit1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    ui->WebBrowser->setTextInteractionFlags(ui->WebBrowser->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    // What screen readers call them; the fields are named by their labels.
    ui->WebBrowser->setAccessibleName(QString::fromUtf8(velorith::texts::kInstructionName));
    ui->RichEdit1->setAccessibleName(QString::fromStdString(velorith::NumberTextName(0)));
    // The focus never goes where nothing can be seen.
    ui->RichEdit1->installEventFilter(this);
    ui->WebBrowser->installEventFilter(this);
    KeepFocusOffCoveredPage(*ui->WebBrowser, *ui->RichEdit1);
    // «о программе» is a flat button that takes no focus, so Tab never
    // reaches it; F1, the key for help and About, presses it from anywhere
    // in the window, and screen readers announce it as the button's key.
    ui->AboutButton->setShortcut(QKeySequence(Qt::Key_F1));
}

bool TYouNameAndPlanet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->RichEdit1 || watched == ui->WebBrowser) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            KeepFocusOffCoveredPage(*ui->WebBrowser, *ui->RichEdit1);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TYouNameAndPlanet::setVisible(bool visible)
{
    if (visible && !isVisible())
        velorith::KeepOnScreen(*this);
    QWidget::setVisible(visible);
}

void TYouNameAndPlanet::changeEvent(QEvent *event)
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

void TYouNameAndPlanet::LoadPlaceholderText()
{
    // The view holds a text for number 1 until the first one is loaded;
    // it is seen only when that first load fails. Stored as UTF-8 (or RTF).
    QFile file(QStringLiteral(":/window/placeholder_gs1.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    velorith::ReplaceContent(*ui->RichEdit1, velorith::ReadPlaceholderText(text));
}

void TYouNameAndPlanet::FormCreate()
{
    QtContentPanel panel(*ui->WebBrowser, *ui->MainPanel, *ui->RichEdit1);
    velorith::PrepareContentPanel(panel, DataFolder());
}

void TYouNameAndPlanet::BitBtn1Click()
{
    QtContentPanel panel(*ui->WebBrowser, *ui->MainPanel, *ui->RichEdit1);
    velorith::Calculate(panel, DataFolder(), velorith::FieldToCp1251(ui->Edit1->text()),
                        velorith::FieldToCp1251(ui->Edit2->text()));
}

void TYouNameAndPlanet::ShowNumberText(int number)
{
    QtContentPanel panel(*ui->WebBrowser, *ui->MainPanel, *ui->RichEdit1);
    velorith::ShowNumberText(panel, DataFolder(), number);
}

void TYouNameAndPlanet::AboutButtonClick()
{
    if (About)
        About->exec();
}
