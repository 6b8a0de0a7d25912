// The main window as a person meets it: what it shows at start, typing two
// names and clicking "Рассчитать", what a missing text does, how the window
// takes keys, focus and attempts to resize it, and how it is worked with
// the keyboard alone and read by a screen reader.

#include "calc/typed_names.h"
#include "qt/app/about_dialog.h"
#include "qt/app/content_panel.h"
#include "qt/app/form_fonts.h"
#include "qt/app/main_window.h"
#include "qt/app/start_program.h"
#include "qt/form_controls.h"
#include "qt/platform/application.h"
#include "qt/platform/guard.h"
#include "qt/platform/html_view.h"
#include "qt/platform/path_text.h"
#include "qt/window_fixture.h"
#include "qt/window_test_main.h"
#include "unopenable_texts_qt.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QFontInfo>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velorith::qt::AboutDialog;
using velorith::qt::HtmlView;
using velorith::qt::LookColor;
using velorith::qt::MainWindow;
using velorith::qt::SetProgramFolder;
using velorith::qt::StartProgram;

namespace {

// Expected in two places: as the window's title at start, and as the name a screen reader is given
// for the window. The application's own title is a different string, VELORITH_TITLE.
const QString kCaption = QStringLiteral("Числа Вашего имени и планеты");

// Reduces a menu action to the words a person reads. Qt marks the mnemonic with an ampersand and
// puts the shortcut after a tab, so "&Копировать\tCtrl+C" comes back as "Копировать".
QString ActionText(const QAction *action)
{
    QString text = action->text();
    text.remove(u'&');
    return text.section(u'\t', 0, 0);
}

// What a screen reader reads a text view through.
QAccessibleTextInterface *Reader(QWidget *view)
{
    // Null comes back both when the widget has no accessible interface and when that interface
    // offers no text, so callers check the result before reading through it. The interface belongs
    // to Qt and is not deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
    return accessible ? accessible->textInterface() : nullptr;
}

// Whether a view is ringed: the highlight colour all round its viewport's edge.
bool HasFocusRing(QAbstractScrollArea &view)
{
    // The sample points below come from the size of the grabbed image, not of the widget, so they
    // stay on its edge when the image is in device pixels.
    const QImage shown = view.viewport()->grab().toImage();
    // The Active group is named outright, so the expected colour does not change with the palette
    // group the view is using at the moment.
    const QColor ring = view.palette().color(QPalette::Active, QPalette::Highlight);
    const int right = shown.width() - 1;
    const int bottom = shown.height() - 1;
    // Two opposite corners and one point a pixel in from each side, so the ring has to be at least
    // two pixels thick at those four. In an image 609 by 457, right is 608 and bottom 456, and the
    // inner points are (304, 1), (1, 228), (607, 152) and (202, 455). One pixel of another colour
    // is enough to answer false.
    for (const QPoint at : {QPoint(0, 0), QPoint(right / 2, 1), QPoint(right, bottom), QPoint(1, bottom / 2),
                            QPoint(right - 1, bottom / 3), QPoint(right / 3, bottom - 1)}) {
        if (shown.pixelColor(at) != ring)
            return false;
    }
    return true;
}

// Reads the expected line from the program's own resource, so the tests hold no second copy of it.
// If the resource cannot be opened, the marker text returned makes the comparison fail with a
// readable value.
QString PlaceholderFirstLine()
{
    QFile file(QStringLiteral(":/window/placeholder_gs1.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no placeholder>");
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark still present after decoding would count as the first character and spoil
    // the comparison with the line the view shows.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Cutting at the line feed leaves a carriage return behind when the resource has CRLF line
    // ends, hence the removal after it.
    return text.section(u'\n', 0, 0).remove(u'\r');
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name and "_data", with init and
// cleanup round every run, so no window, folder or recorded box passes from one run to the next.
// Most tests open m_window with OpenWindow, drive it with Calculate or single keys, and read it
// back with Shown and Controls. The tests of the whole program leave m_window empty, because there
// the application owns the windows.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> m_data;
    // Records the caption and text of each message box while it exists, so a test can assert that
    // none came or exactly which one did. With it gone the real box appears, which
    // errorBoxIsAnAlert makes use of.
    std::unique_ptr<ShownBoxes> m_boxes;
    // Declared last, so that it is also destroyed first if the members go without cleanup having
    // run: the window goes before the recorder and the data folder it works with.
    std::unique_ptr<MainWindow> m_window;

    // Waits until the window is active, because focus checks and key presses through
    // QApplication::focusWidget() mean nothing before that. The result is returned for the caller
    // to verify: a failing QVERIFY leaves only the function it stands in, so checked in a helper
    // it would not stop the test.
    bool OpenWindow()
    {
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get());
    }

    // Types over what the fields hold and clicks "Рассчитать".
    void Calculate(const QString &firstName, const QString &surname)
    {
        // Both fields are emptied before either is typed into. An empty argument therefore really
        // leaves an empty field, which the rows that calculate 0 after an earlier text depend on.
        for (QLineEdit *field : {Controls(m_window.get()).firstNameEdit, Controls(m_window.get()).surnameEdit}) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Delete);
        }
        TypeText(Controls(m_window.get()).firstNameEdit, firstName);
        TypeText(Controls(m_window.get()).surnameEdit, surname);
        // A real click, not a call of a slot, so the button also takes the focus. focusChain
        // starts from there, and accessibleControls expects the button to be focused after a
        // calculation.
        QTest::mouseClick(Controls(m_window.get()).calculateButton, Qt::LeftButton);
    }

    // Reads the number view whether or not it is visible, so before the first calculation it gives
    // the placeholder. Lines come back separated by a plain line feed, whatever line ends the file
    // had.
    QString Shown() const { return Controls(m_window.get()).numberTextView->toPlainText(); }

    // What the view should hold for a number, with the line feed toPlainText gives. unreadableText
    // writes the same two lines with CRLF and still compares against this.
    static QString TextOf(int number)
    {
        return DataFolderFixture::NumberText(number) + QStringLiteral("\nВторая строка");
    }

    // In the content panel's own coordinates, hence the origin at 0, 0. In the window the panel
    // starts at y = 48, and 48 + 457 gives the window's height of 505.
    static QRect PanelRect() { return QRect(0, 0, 609, 457); }

private Q_SLOTS:
    // The order matters: the folder has to exist and be set as the program's folder before a test
    // opens a window, because the instruction page is loaded while the window is being opened. The
    // recorder is in place by then too, so an error during that loading is caught.
    void init()
    {
        m_data = std::make_unique<DataFolderFixture>();
        QVERIFY(m_data->IsValid());
        SetProgramFolder(velorith::qt::QStringToPath(m_data->Path()));
        m_boxes = std::make_unique<ShownBoxes>();
    }

    // Undoes init from the top down. The window goes while its folder and the recorder still
    // exist, and the program folder is unset before the directory itself is removed. The navigator
    // is shared by all HtmlView objects and may hold references to a finished test's local
    // variables, so it must not outlive that test.
    void cleanup()
    {
        m_window.reset();
        m_boxes.reset();
        SetProgramFolder(std::nullopt);
        HtmlView::SetNavigator({});
        m_data.reset();
    }

    // --- Start-up ---------------------------------------------------------

    void entry()
    {
        velorith::qt::Application &application = *velorith::qt::Application::Instance();
        // A title that is certainly wrong, so that the comparison after StartProgram proves that
        // StartProgram set it.
        application.SetTitle(u"not yet"_s);
        // Runs on every way out, including the early return of a failed check. cleanup knows
        // nothing of windows owned by the application, and later tests compare the application's
        // title. When the test passes, the forms have already been destroyed by then, so
        // DestroyForms is called a second time with none left.
        auto restore = qScopeGuard([&] {
            application.DestroyForms();
            application.SetTitle(QStringLiteral(VELORITH_TITLE));
        });
        StartProgram(application);
        QCOMPARE(application.Title(), QStringLiteral(VELORITH_TITLE));
        // The application owns both windows, the main window first.
        MainWindow *window = application.FindForm<MainWindow>();
        AboutDialog *about = application.FindForm<AboutDialog>();
        QVERIFY(window);
        QCOMPARE(application.MainForm(), window);
        QVERIFY(about);
        QVERIFY(!window->isVisible()); // shown when the message loop starts
        QVERIFY(!about->isVisible());
        // The page is already loaded though the window has not been shown yet, so loading must not
        // be made to wait for the first show.
        QVERIFY(Controls(window).instructionView->toPlainText().contains(DataFolderFixture::PageText()));

        application.ShowMainForm();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!about->isVisible());
        QVERIFY(m_boxes->Boxes().isEmpty());

        // Destroying the forms also has to make the application forget them: both lookups and
        // MainForm must answer null afterwards, not a pointer to a deleted window.
        application.DestroyForms();
        QCOMPARE(application.FindForm<MainWindow>(), nullptr);
        QCOMPARE(application.FindForm<AboutDialog>(), nullptr);
        QCOMPARE(application.MainForm(), nullptr);
    }

    void startupWindow()
    {
        QVERIFY(OpenWindow());
        QCOMPARE(m_window->objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(m_window->windowTitle(), kCaption);
        QCOMPARE(velorith::qt::Application::Instance()->Title(), QStringLiteral(VELORITH_TITLE));
        // Qt appends a display name of the application to every caption.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());

        // The same size as minimum and maximum is what fixes the window. The height is the strip's
        // 41, a gap of 7 and the panel's 457, together 505.
        QCOMPARE(m_window->size(), QSize(609, 505));
        QCOMPARE(m_window->minimumSize(), QSize(609, 505));
        QCOMPARE(m_window->maximumSize(), QSize(609, 505));
        QCOMPARE(m_window->pos(), QPoint(220, 119));
        const Qt::WindowFlags flags = m_window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!m_window->windowIcon().isNull());
        QVERIFY(m_window->windowIcon().availableSizes().contains(QSize(15, 15)));

        // Two different questions: the first is which child the window remembers as focused, the
        // second which widget really receives the keys. The second holds only while the window is
        // active, which OpenWindow has waited for.
        QCOMPARE(m_window->focusWidget(), Controls(m_window.get()).firstNameEdit);
        QCOMPARE(QApplication::focusWidget(), Controls(m_window.get()).firstNameEdit);
        QVERIFY(m_boxes->Boxes().isEmpty());
    }

    // One row per control, with its rectangle in the coordinates of its parent. A null caption
    // means that the control has no caption to compare, and the test then skips both the text and
    // the fitting checks.
    void startupControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        const QString window = QStringLiteral("MainWindow");
        const QString input = QStringLiteral("inputPanel");
        const QString main = QStringLiteral("contentPanel");
        // Each control's font is the program's look's for its role.
        const auto row = [](const char *rowName, const QString &name, const QString &parent, const QRect &rect,
                            const QString &caption, const velorith::look::Font &font) {
            QTest::newRow(rowName) << name << parent << rect << caption << QString::fromUtf8(font.family) << font.pixels
                               << font.bold;
        };
        namespace fonts = velorith::look::fonts;
        // Ends at y = 41 while contentPanel starts at 48. The seven rows of pixels between them
        // belong to the window itself, and startupColours samples one of them at y = 44.
        row("inputPanel", input, window, QRect(0, 0, 609, 41), QString(), fonts::kForm);
        // The space at the end belongs to the caption: it is compared as it stands, and turns up
        // again in the field's accessible name.
        row("firstNameLabel", QStringLiteral("firstNameLabel"), input, QRect(2, 2, 22, 13), QStringLiteral("Имя "), fonts::kText);
        row("firstNameEdit", QStringLiteral("firstNameEdit"), input, QRect(2, 16, 121, 21), QString(), fonts::kText);
        row("surnameLabel", QStringLiteral("surnameLabel"), input, QRect(128, 2, 44, 13), QStringLiteral("Фамилия"), fonts::kText);
        row("surnameEdit", QStringLiteral("surnameEdit"), input, QRect(128, 16, 193, 21), QString(), fonts::kText);
        row("calculateButton", QStringLiteral("calculateButton"), input, QRect(328, 12, 121, 25), QStringLiteral("Рассчитать"), fonts::kStrong);
        row("aboutButton", QStringLiteral("aboutButton"), input, QRect(528, 0, 79, 17), QStringLiteral("о программе"), fonts::kSmall);
        row("contentPanel", main, window, QRect(0, 48, 609, 457), QString(), fonts::kText);
        // The place the view has while it is still hidden. The first calculation stretches it from
        // here over the whole panel, to PanelRect().
        row("numberTextView", QStringLiteral("numberTextView"), main, QRect(0, 344, 601, 81), QString(), fonts::kNumberText);
    }

    void startupControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        QFETCH(QString, caption);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QVERIFY(OpenWindow());
        // Found by object name at any depth below the window, so renaming a control breaks this
        // test. The parent is checked separately, because the rectangle is relative to it.
        auto *control = m_window->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        if (qobject_cast<QLabel *>(control)) {
            // A label is as stored, or wider where the font stands in for
            // Tahoma and its caption needs the room.
            QCOMPARE(control->pos(), rect.topLeft());
            QCOMPARE(control->height(), rect.height());
            // With a stored width of 22, a caption needing 20 pixels must leave the label at
            // exactly 22, while one needing 25 may make it 25 to 27 wide. Position and height have
            // no such leeway.
            const int needed = QFontMetrics(control->font()).horizontalAdvance(caption);
            if (needed <= rect.width())
                QCOMPARE(control->width(), rect.width());
            else
                QVERIFY(control->width() >= needed && control->width() <= needed + 2);
        } else {
            QCOMPARE(control->geometry(), rect);
        }
        // Reading the "text" property serves labels and buttons alike without a cast for each
        // type.
        if (!caption.isNull())
            QCOMPARE(control->property("text").toString(), caption);
        QCOMPARE(control->font().family(), family);
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);
        // The font actually used has Cyrillic letters and the asked-for size.
        QCOMPARE(QFontInfo(control->font()).pixelSize(), pixels);
        if (!caption.isEmpty()) {
            // These are the metrics of the control's own font, so both the presence of the
            // caption's first letter and the room the caption takes are judged with what is really
            // drawn.
            const QFontMetrics metrics(control->font());
            QVERIFY(metrics.inFontUcs4(caption.at(0).unicode()));
            // Nothing cut off: the caption fits in its control.
            QVERIFY2(metrics.horizontalAdvance(caption) <= control->contentsRect().width(),
                     qPrintable(QString::number(metrics.horizontalAdvance(caption))));
            QVERIFY(metrics.height() <= control->height());
        }
    }

    void startupColours()
    {
        QVERIFY(OpenWindow());
        // What is painted: the green strip, the panel in the colour of
        // text-entry backgrounds. The strip is money green, RGB (192, 220,
        // 192), as the program's look has it.
        const QImage strip = Controls(m_window.get()).inputPanel->grab().toImage();
        // Pins the constant to literal numbers. Without this the pixel comparison that follows,
        // which uses the same constant, would also pass if the constant itself were changed.
        QCOMPARE(LookColor(velorith::look::colors::kStrip), QColor(192, 220, 192));
        // A spot of bare strip: right of the calculate button, which ends at x = 449, left of the
        // about button, which starts at 528, and below that button's 17 pixels of height. Moving a
        // control over it would break the check.
        QCOMPARE(strip.pixelColor(480, 30), LookColor(velorith::look::colors::kStrip));
        // Between the strip and the panel: the window's own background.
        QCOMPARE(m_window->grab().toImage().pixelColor(300, 44), QApplication::palette().color(QPalette::Base));
        QCOMPARE(Controls(m_window.get()).inputPanel->frameShape(), QFrame::Panel);
        QCOMPARE(Controls(m_window.get()).inputPanel->frameShadow(), QFrame::Raised);
        QCOMPARE(Controls(m_window.get()).contentPanel->frameShape(), QFrame::Panel);
        QCOMPARE(Controls(m_window.get()).contentPanel->frameShadow(), QFrame::Raised);
        QCOMPARE(Controls(m_window.get()).contentPanel->palette().color(Controls(m_window.get()).contentPanel->backgroundRole()),
                 QApplication::palette().color(QPalette::Base));
        // Qt fills a plain child widget with its palette's background only when this flag is set,
        // so the palette colour checked just above would not be painted without it.
        QVERIFY(Controls(m_window.get()).contentPanel->autoFillBackground());
        QCOMPARE(m_window->palette().color(m_window->backgroundRole()), QApplication::palette().color(QPalette::Base));

        QCOMPARE(Controls(m_window.get()).calculateButton->palette().color(QPalette::ButtonText),
                 LookColor(velorith::look::colors::kLink));
        // Neither default nor auto-default, so Return typed in a name field does not reach the
        // button. enterDoesNotCalculate checks the behaviour that rests on this.
        QVERIFY(!Controls(m_window.get()).calculateButton->isDefault());
        QVERIFY(!Controls(m_window.get()).calculateButton->autoDefault());
        QVERIFY(Controls(m_window.get()).aboutButton->autoRaise());
        // A click on this button must leave the focus in the field being typed in, and Tab must
        // pass the button by.
        QCOMPARE(Controls(m_window.get()).aboutButton->focusPolicy(), Qt::NoFocus);

        const QPalette view = Controls(m_window.get()).numberTextView->palette();
        QCOMPARE(view.color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
        QCOMPARE(view.color(QPalette::Text), LookColor(velorith::look::colors::kNumberText));
    }

    void startupFieldsAndViews()
    {
        QVERIFY(OpenWindow());
        QVERIFY(Controls(m_window.get()).firstNameEdit->text().isEmpty());
        QVERIFY(Controls(m_window.get()).surnameEdit->text().isEmpty());
        // The buddy is more than a place for a mnemonic: Qt takes a field's accessible name from
        // the label that points to it, and accessibleControls expects exactly these captions.
        QCOMPARE(Controls(m_window.get()).firstNameLabel->buddy(), Controls(m_window.get()).firstNameEdit);
        QCOMPARE(Controls(m_window.get()).surnameLabel->buddy(), Controls(m_window.get()).surnameEdit);

        HtmlView &browser = *Controls(m_window.get()).instructionView;
        QCOMPARE(browser.geometry(), PanelRect());
        // Two separate notions. Visible() is the view's own flag, which turns false once a
        // number's text covers the page; isVisible() is Qt's, and it stays true even then. At
        // start they agree.
        QVERIFY(browser.Visible());
        QVERIFY(browser.isVisible());
        QVERIFY(browser.toPlainText().contains(DataFolderFixture::PageText()));

        velorith::qt::RichTextView &view = *Controls(m_window.get()).numberTextView;
        QVERIFY(!view.isVisible());
        QVERIFY(view.isReadOnly());
        QCOMPARE(view.lineWrapMode(), QTextEdit::WidgetWidth);
        // Lines wrap at the view's width, so nothing runs off to the side and only the vertical
        // bar can be needed.
        QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // Stacked above the browser: later among the panel's children.
        const QObjectList children = Controls(m_window.get()).contentPanel->children();
        // Qt paints later siblings over earlier ones. Since the page is never hidden, this order
        // alone makes the number text cover it, and reversing it would leave the text shown but
        // out of sight.
        QVERIFY(children.indexOf(&view) > children.indexOf(&browser));
        // The hidden view already holds the placeholder, which becomes visible if the very first
        // text cannot be loaded.
        QCOMPARE(Shown().section(u'\n', 0, 0), PlaceholderFirstLine());
    }

    void tabOrder()
    {
        QVERIFY(OpenWindow());
        // The stored chain: the panel's views, then the input strip.
        QList<QWidget *> chain;
        QWidget *w = Controls(m_window.get()).numberTextView;
        // Collects five widgets by walking Qt's ring of focus. The ring also holds the window,
        // panels, labels and other widgets that take no focus, so the inner loop steps on until it
        // meets one that does. Hidden widgets are not skipped, which is why the number view is in
        // the expected list.
        for (int i = 0; i < 5; ++i) {
            chain << w;
            do
                w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus || w == m_window.get());
        }
        const MainWindowControls controls = Controls(m_window.get());
        const QList<QWidget *> stored = {controls.numberTextView, controls.instructionView, controls.firstNameEdit,
                                         controls.surnameEdit, controls.calculateButton};
        QCOMPARE(chain, stored);

        // Tabbing through: the hidden view is skipped.
        const QList<QWidget *> visited = {controls.surnameEdit, controls.calculateButton, controls.instructionView,
                                          controls.firstNameEdit};
        // Starts from the first-name field, which has the focus when the window opens. The stored
        // order would go from the calculate button to the number view, but that is still hidden,
        // so the third Tab lands on the instruction page and the fourth is back at the first name.
        for (QWidget *expected : visited) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void qtTextsAreRussian_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("first-name field") << "firstNameEdit";
        QTest::newRow("surname field") << "surnameEdit";
        QTest::newRow("text view") << "numberTextView";
        QTest::newRow("browser") << "instructionView";
    }

    void qtTextsAreRussian()
    {
        QFETCH(QString, control);
        // Checked first, so that a translation that did not load is reported as such and not as a
        // menu with the wrong words.
        QVERIFY(velorith::qt::Application::Instance()->HasQtTranslation());
        QVERIFY(OpenWindow());
        QWidget *widget = m_window->findChild<QWidget *>(control);
        QVERIFY(widget);
        // createStandardContextMenu hands the menu over to its caller, so something here has to
        // delete it.
        std::unique_ptr<QMenu> menu;
        // Both views come through the QTextEdit branch, the browser included. A widget of neither
        // kind leaves the pointer null, and the check after the branches fails.
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            menu.reset(edit->createStandardContextMenu());
        else if (auto *view = qobject_cast<QTextEdit *>(widget))
            menu.reset(view->createStandardContextMenu());
        QVERIFY(menu);
        QStringList texts;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << ActionText(action);
        // Copy is a good word to look for because it is offered by editable fields and read-only
        // views alike, whereas a read-only view has no Cut or Paste.
        QVERIFY2(texts.contains(QStringLiteral("Копировать")), qPrintable(texts.join(u'|')));
    }

    // --- Calculations -----------------------------------------------------

    void calculation_data()
    {
        QTest::addColumn<QStringList>("names"); // first name, surname, first name, surname …
        QTest::addColumn<int>("shown");         // the number whose text is shown; 0 = still the page
        QTest::newRow("Анна Иванова: 10") << QStringList{u"Анна"_s, u"Иванова"_s} << 10;
        QTest::newRow("Ирина Котова: 11") << QStringList{u"Ирина"_s, u"Котова"_s} << 11;
        QTest::newRow("Пётр Сидоров: 9") << QStringList{u"Пётр"_s, u"Сидоров"_s} << 9;
        QTest::newRow("lower and upper case alike") << QStringList{u"АННА"_s, u"иВАНОВА"_s} << 10;
        QTest::newRow("10 then 11") << QStringList{u"Анна"_s, u"Иванова"_s, u"Ирина"_s, u"Котова"_s} << 11;
        QTest::newRow("11 then 10") << QStringList{u"Ирина"_s, u"Котова"_s, u"Анна"_s, u"Иванова"_s} << 10;
        QTest::newRow("0 at start: the page stays") << QStringList{u""_s, u""_s} << 0;
        QTest::newRow("0 of Latin letters: the page stays") << QStringList{u"Anna"_s, u"Smith 42"_s} << 0;
        // The expected number is the one whose text is on view at the end, not the result of the
        // last calculation: that one gives 0, which must leave the text of 10 standing.
        QTest::newRow("0 after a text: the text stays") << QStringList{u"Анна"_s, u"Иванова"_s, u""_s, u""_s} << 10;
        QTest::newRow("Latin 0 after a text") << QStringList{u"Ирина"_s, u"Котова"_s, u"John"_s, u"-"_s} << 11;
    }

    void calculation()
    {
        QFETCH(QStringList, names);
        QFETCH(int, shown);
        QVERIFY(OpenWindow());
        // The list is read in pairs. Four names make two calculations in the same window, at i = 0
        // and i = 2, and the loop ends when i reaches 4.
        for (qsizetype i = 0; i + 1 < names.size(); i += 2)
            Calculate(names.at(i), names.at(i + 1));
        QVERIFY2(m_boxes->Boxes().isEmpty(), qPrintable(m_boxes->Texts().join(u'\n')));
        HtmlView &browser = *Controls(m_window.get()).instructionView;
        QVERIFY(browser.isVisible()); // the browser's window is never hidden
        // A result of 0 with no text shown before must change nothing: the number view stays
        // hidden and the page keeps both its flag and its place.
        if (shown == 0) {
            QVERIFY(!Controls(m_window.get()).numberTextView->isVisible());
            QVERIFY(browser.Visible());
            QCOMPARE(browser.geometry(), PanelRect());
            return;
        }
        QVERIFY(Controls(m_window.get()).numberTextView->isVisible());
        // Shown is not enough: the view must also have grown from its stored 601 by 81 to the
        // whole panel, or part of the page would still show round it.
        QCOMPARE(Controls(m_window.get()).numberTextView->geometry(), PanelRect());
        QCOMPARE(Shown(), TextOf(shown));
        QVERIFY(!browser.Visible());
        // Covers the instruction page where it is.
        QCOMPARE(Controls(m_window.get()).contentPanel->childAt(300, 200), Controls(m_window.get()).numberTextView->viewport());
    }

    // The names every front end is tested with, typed into the window (a
    // long one, or one with a character beyond the keys' 16 bits, pasted):
    // each shows its number's text, or, for 0, the page.
    void typedNames_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<int>("number");
        // The rows come from a shared list, so a name added there is tested here without any
        // change. The names are kept as UTF-16 and copied unit for unit, which also preserves
        // surrogate pairs.
        for (const velorith::test::TypedNameRow &row : velorith::test::TypedNameRows()) {
            QTest::newRow(row.name.c_str()) << QString::fromStdU16String(row.first)
                                            << QString::fromStdU16String(row.surname) << row.number;
        }
    }

    void typedNames()
    {
        QFETCH(QString, first);
        QFETCH(QString, surname);
        QFETCH(int, number);
        QVERIFY(OpenWindow());
        const auto enter = [](QLineEdit *field, const QString &text) {
            // A character outside the first 65536 takes two QChars, and a key press carries one,
            // so such text goes in through the clipboard. So does text of more than 1000 units;
            // one of exactly 1000 is still typed.
            const bool surrogates = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
            if (text.size() > 1000 || surrogates) {
                QApplication::clipboard()->setText(text);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            } else {
                TypeText(field, text);
            }
        };
        enter(Controls(m_window.get()).firstNameEdit, first);
        enter(Controls(m_window.get()).surnameEdit, surname);
        // Read back before calculating, so that a character lost on the way in is reported against
        // the field and not as a wrong number.
        QCOMPARE(Controls(m_window.get()).firstNameEdit->text(), first);
        QCOMPARE(Controls(m_window.get()).surnameEdit->text(), surname);
        QTest::mouseClick(Controls(m_window.get()).calculateButton, Qt::LeftButton);
        QVERIFY2(m_boxes->Boxes().isEmpty(), qPrintable(m_boxes->Texts().join(u'\n')));
        if (number == 0) {
            QVERIFY(!Controls(m_window.get()).numberTextView->isVisible());
            QVERIFY(Controls(m_window.get()).instructionView->Visible());
            return;
        }
        QVERIFY(Controls(m_window.get()).numberTextView->isVisible());
        QCOMPARE(Shown(), TextOf(number));
    }

    void sameNumberTwiceReloads()
    {
        QVERIFY(OpenWindow());
        Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        QCOMPARE(Shown(), TextOf(10));
        // Rewritten between two equal calculations. Keeping a text once read, or skipping the work
        // because the number is the same, would leave the old text on view and fail here.
        m_data->WriteNumberText(10, QStringLiteral("Исправленный текст"));
        Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        QCOMPARE(Shown(), QStringLiteral("Исправленный текст"));
        QVERIFY(m_boxes->Boxes().isEmpty());
    }

    void longNamesHaveNoLimit()
    {
        QVERIFY(OpenWindow());
        const QString name(40000, QChar(u'А')); // 40000 → 4
        QApplication::clipboard()->setText(name);
        QTest::keyClick(Controls(m_window.get()).firstNameEdit, Qt::Key_V, Qt::ControlModifier);
        // QLineEdit stops at 32767 characters unless told otherwise, and would cut the 40000
        // pasted here. Comparing the length catches that before the result is looked at.
        QCOMPARE(Controls(m_window.get()).firstNameEdit->text().size(), name.size());
        QTest::mouseClick(Controls(m_window.get()).calculateButton, Qt::LeftButton);
        QCOMPARE(Shown(), TextOf(4));
    }

    // --- A text that cannot be shown ---------------------------------------

    void unreadableText_data()
    {
        QTest::addColumn<bool>("textBefore");
        QTest::addColumn<bool>("folderInstead"); // gs10 a folder: cannot be opened as a text
        QTest::newRow("missing, first calculation") << false << false;
        QTest::newRow("missing, after a text") << true << false;
        QTest::newRow("unreadable, first calculation") << false << true;
        QTest::newRow("unreadable, after a text") << true << true;
    }

    void unreadableText()
    {
        QFETCH(bool, textBefore);
        QFETCH(bool, folderInstead);
        m_data->RemoveNumberText(10);
        // A directory with the very name the text would have: the path exists, but opening it as a
        // file fails, and with a different message from that of a missing file.
        if (folderInstead)
            QVERIFY(QDir(m_data->Path()).mkpath(QStringLiteral("gstxt/gs10")));
        QVERIFY(OpenWindow());
        if (textBefore)
            Calculate(QStringLiteral("Ирина"), QStringLiteral("Котова"));
        // Holds the placeholder when nothing was calculated before, or the text of 11 after the
        // first calculation. Either way the failed load must leave it unchanged.
        const QString before = Shown();
        // True when no text has been shown yet and false after one. A failed load must not turn it
        // either way, so the value is remembered instead of being assumed.
        const bool visibleBefore = Controls(m_window.get()).instructionView->Visible();

        Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));

        // Both parts are put in by a single call of arg, so a percent sign with a digit in the
        // folder's path cannot be taken for a place to fill.
        const QString expected = QStringLiteral("Cannot open file \"%1\". %2.")
                                     .arg(m_data->NumberTextPath(10),
                                          folderInstead ? u"Is a directory"_s : u"No such file or directory"_s);
        QCOMPARE(m_boxes->Texts(), QStringList{expected});
        QCOMPARE(m_boxes->Boxes().at(0).caption, QStringLiteral(VELORITH_TITLE));
        // The view stands fitted and shown, with what it held; the browser's
        // Visible is untouched.
        QVERIFY(Controls(m_window.get()).numberTextView->isVisible());
        QCOMPARE(Controls(m_window.get()).numberTextView->geometry(), PanelRect());
        QCOMPARE(Shown(), before);
        // The view is uncovered even though loading failed, so on a first calculation a person
        // sees the placeholder under the error box.
        if (!textBefore)
            QCOMPARE(Shown().section(u'\n', 0, 0), PlaceholderFirstLine());
        QCOMPARE(Controls(m_window.get()).instructionView->Visible(), visibleBefore);

        // The next good calculation completes the switch.
        m_boxes->Clear();
        // The directory holds the name that the good text needs, so it has to go before the file
        // can be written.
        if (folderInstead)
            QVERIFY(QDir(m_data->NumberTextPath(10)).removeRecursively());
        m_data->WriteNumberText(10, DataFolderFixture::NumberText(10) + QStringLiteral("\r\nВторая строка"));
        Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        QVERIFY(m_boxes->Boxes().isEmpty());
        QCOMPARE(Shown(), TextOf(10));
        QVERIFY(!Controls(m_window.get()).instructionView->Visible());
    }

    // Whatever stands where a text should be, the error box says so at once
    // and the window goes on: nothing is waited for, nothing endless read.
    void textCannotBeLoaded_data() { velorith::test::AddUnopenableRows(); }

    void textCannotBeLoaded()
    {
        VELORITH_FETCH_UNOPENABLE(what);
        // Clears the place first, so that MakeUnopenable can put something else under the same
        // name.
        m_data->RemoveNumberText(10);
        const std::filesystem::path text = velorith::qt::QStringToPath(m_data->NumberTextPath(10));
        // Sets up the obstacle and returns the error text it should lead to. An empty result stops
        // the test in the next check, before any window is opened.
        const std::string message = velorith::test::MakeUnopenable(what, text);
        QVERIFY(!message.empty());
        QVERIFY(OpenWindow());
        const QString before = Shown();
        {
            // Opening a named pipe for reading normally blocks until somebody opens it for
            // writing, which would freeze the window. The watchdog covers just this one
            // calculation and is asked inside the block, while it still exists.
            const velorith::test::FifoWatchdog watchdog(text);
            Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
            QVERIFY2(!watchdog.Fired(), "waited for a writer");
        }
        // The box ends the error text with a full stop of its own, so one is added to the expected
        // message. Comparing the whole list also proves that there was only one box.
        QCOMPARE(m_boxes->Texts(), QStringList{QString::fromStdString(message) + u'.'});
        QVERIFY(Controls(m_window.get()).numberTextView->isVisible());
        QCOMPARE(Controls(m_window.get()).numberTextView->geometry(), PanelRect());
        QCOMPARE(Shown(), before);
        QVERIFY(Controls(m_window.get()).instructionView->Visible());

        // The window still answers, and the next calculation shows its text.
        m_boxes->Clear();
        // Uses the names that give 11, because the place of the text for 10 is still blocked.
        Calculate(QStringLiteral("Ирина"), QStringLiteral("Котова"));
        QVERIFY(m_boxes->Boxes().isEmpty());
        QCOMPARE(Shown(), TextOf(11));
        QVERIFY(!Controls(m_window.get()).instructionView->Visible());
    }

    // --- Where the program is started from ---------------------------------

    void startedFromAnotherFolder()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString previous = QDir::currentPath();
        // Restores the working directory even when a check fails. Being declared after the
        // temporary folder it is destroyed before it, so the process has left that folder by the
        // time it is removed.
        auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
        QVERIFY(QDir::setCurrent(elsewhere.path()));

        QVERIFY(OpenWindow());
        QVERIFY(Controls(m_window.get()).instructionView->toPlainText().contains(DataFolderFixture::PageText()));
        // Both the page and the number's text must be found through the program folder set in
        // init. A path relative to the working directory would lead into the empty temporary
        // folder.
        Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        QVERIFY2(m_boxes->Boxes().isEmpty(), qPrintable(m_boxes->Texts().join(u'\n')));
        QCOMPARE(Shown(), TextOf(10));
    }

    // --- A failure while the window is created ----------------------------

    void failingNavigation()
    {
        int calls = 0;
        // Stands in for loading the page and fails every time. It holds a reference to the local
        // counter, which is why cleanup takes it out again.
        HtmlView::SetNavigator([&](HtmlView &, const QString &) {
            ++calls;
            throw std::runtime_error("Страница не открылась");
        });
        // The window opens and becomes active in spite of the exception, so the error is caught on
        // the way, shown as a box with a full stop added, and not passed on to whoever creates the
        // window.
        QVERIFY(OpenWindow());
        QCOMPARE(calls, 1);
        QCOMPARE(m_boxes->Texts(), QStringList{u"Страница не открылась."_s});
        for (const auto &box : m_boxes->Boxes())
            QCOMPARE(box.caption, QStringLiteral(VELORITH_TITLE));
        // The rest of ShowInstructionPage was skipped: the page keeps its
        // stored place; the window is there all the same and works.
        QCOMPARE(Controls(m_window.get()).instructionView->geometry(), QRect(0, 152, 609, 145));
        QVERIFY(Controls(m_window.get()).instructionView->isVisible());
        QCOMPARE(QApplication::focusWidget(), Controls(m_window.get()).firstNameEdit);
        Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        QCOMPARE(Shown(), TextOf(10));
    }

    // --- Keys, focus, size --------------------------------------------------

    void enterDoesNotCalculate_data()
    {
        // Return on the main keyboard and Enter on the keypad are two different keys in Qt, so
        // both are tried in both fields.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::newRow("Return in the first-name field") << "firstNameEdit" << int(Qt::Key_Return);
        QTest::newRow("Enter in the first-name field") << "firstNameEdit" << int(Qt::Key_Enter);
        QTest::newRow("Return in the surname field") << "surnameEdit" << int(Qt::Key_Return);
        QTest::newRow("Enter in the surname field") << "surnameEdit" << int(Qt::Key_Enter);
    }

    void enterDoesNotCalculate()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QVERIFY(OpenWindow());
        TypeText(Controls(m_window.get()).firstNameEdit, QStringLiteral("Анна"));
        TypeText(Controls(m_window.get()).surnameEdit, QStringLiteral("Иванова"));
        auto *edit = m_window->findChild<QLineEdit *>(field);
        edit->setFocus();
        QTest::keyClick(edit, static_cast<Qt::Key>(key));
        // Both names are filled in, so a press that did reach the button would have shown the text
        // of 10. The hidden view and the page's unchanged flag prove that nothing was calculated.
        QVERIFY(!Controls(m_window.get()).numberTextView->isVisible());
        QVERIFY(Controls(m_window.get()).instructionView->Visible());
    }

    void aboutButtonTakesNoFocus()
    {
        // The button opens the About dialog the application owns: the
        // program's start makes both.
        velorith::qt::Application &application = *velorith::qt::Application::Instance();
        // These windows belong to the application, not to m_window, so they are destroyed here on
        // every way out of the test.
        auto destroy = qScopeGuard([&] { application.DestroyForms(); });
        StartProgram(application);
        MainWindow *window = application.FindForm<MainWindow>();
        AboutDialog *about = application.FindForm<AboutDialog>();
        QVERIFY(window && about);
        application.ShowMainForm();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Puts the focus on a field that does not have it at start. Were it left on the first
        // name, a window that merely fell back to its starting focus would pass as well.
        QTest::mouseClick(Controls(window).surnameEdit, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Controls(window).surnameEdit);

        QWidget *shownModally = nullptr;
        // Has to be queued before the click: the dialog runs its own event loop inside that click,
        // which does not return until the dialog closes. The timer fires in the inner loop, notes
        // which widget is modal and closes it.
        QTimer::singleShot(0, about, [&] {
            shownModally = QApplication::activeModalWidget();
            about->reject();
        });
        QTest::mouseClick(Controls(window).aboutButton, Qt::LeftButton);
        QCOMPARE(shownModally, about);
        QVERIFY(!about->isVisible());
        // First the field the window remembers, which needs no activation; then, once the window
        // is active again, the field that really has the keyboard.
        QCOMPARE(window->focusWidget(), Controls(window).surnameEdit);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), Controls(window).surnameEdit);
        QVERIFY(m_boxes->Boxes().isEmpty());
    }

    void textViewKeepsTab_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("Tab stays") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "numberTextView";
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set. The rows going backwards have to send that pair.
        QTest::newRow("Shift+Tab stays") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "numberTextView";
        QTest::newRow("Ctrl+Tab leaves, past the covered page") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "firstNameEdit";
        QTest::newRow("Ctrl+Shift+Tab leaves backwards") << int(Qt::Key_Backtab)
                                                          << int(Qt::ControlModifier | Qt::ShiftModifier) << "calculateButton";
        QTest::newRow("Enter is not taken") << int(Qt::Key_Return) << int(Qt::NoModifier) << "numberTextView";
    }

    void textViewKeepsTab()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focusAfter);
        QVERIFY(OpenWindow());
        Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        // Calculating leaves the focus on the button, so the view needs a click. The click goes to
        // the viewport, the child that receives a text view's mouse events, while the focus lands
        // on the view itself.
        QTest::mouseClick(Controls(m_window.get()).numberTextView->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Controls(m_window.get()).numberTextView);
        QTest::keyClick(Controls(m_window.get()).numberTextView, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        // Whether the key moved the focus or not, it must not have entered a tab or a new line
        // into the text.
        QCOMPARE(Shown(), TextOf(10));
    }

    void sizeIsFixed_data()
    {
        QTest::addColumn<QString>("attempt");
        QTest::newRow("resize") << "resize";
        QTest::newRow("maximise") << "maximise";
        QTest::newRow("maximised state") << "state";
        QTest::newRow("minimise and restore") << "minimise";
    }

    void sizeIsFixed()
    {
        QFETCH(QString, attempt);
        QVERIFY(OpenWindow());
        if (attempt == QLatin1String("resize")) {
            m_window->resize(800, 600);
        } else if (attempt == QLatin1String("maximise")) {
            m_window->showMaximized();
        } else if (attempt == QLatin1String("state")) {
            m_window->setWindowState(Qt::WindowMaximized);
        } else {
            m_window->showMinimized();
            // Makes sure the window really was minimised, as otherwise restoring it would prove
            // nothing.
            QVERIFY(m_window->isMinimized());
            m_window->showNormal();
            QVERIFY(!m_window->isMinimized());
        }
        // Retried for a while instead of checked once, because the window system may answer a
        // change of state only after the call has returned.
        QTRY_VERIFY(!m_window->isMaximized());
        QTRY_COMPARE(m_window->size(), QSize(609, 505));
        // Nothing left in the queue undoes it: every event the attempt queued,
        // and every one those queue in turn, is handled first.
        for (int pass = 0; QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents); ++pass)
            QVERIFY2(pass < 1000, "the event queue never ran dry");
        // Asked again now that the queue is empty, since a late event could have changed the size
        // after the earlier check succeeded. The limit of 1000 passes turns an endless stream of
        // events into a failure instead of a hang.
        QCOMPARE(m_window->size(), QSize(609, 505));
        QCOMPARE(Controls(m_window.get()).contentPanel->geometry(), QRect(0, 48, 609, 457));
    }

    // --- The keyboard alone, and screen readers -----------------------------

    void enterPressesCalculate_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("calculates");
        QTest::newRow("Return") << "Return" << true;
        QTest::newRow("Enter on the keypad") << "Num+Enter" << true;
        QTest::newRow("Space") << "Space" << true;
        // The counterexample: with Ctrl held the same key must leave the page and the focus as
        // they were.
        QTest::newRow("Ctrl+Return is not a press") << "Ctrl+Return" << false;
    }

    // Reached with Tab from the names, as a person without a mouse does.
    void enterPressesCalculate()
    {
        QFETCH(QString, key);
        QFETCH(bool, calculates);
        QVERIFY(OpenWindow());
        TypeText(Controls(m_window.get()).firstNameEdit, QStringLiteral("Анна"));
        PressKeys(QStringLiteral("Tab"));
        TypeText(Controls(m_window.get()).surnameEdit, QStringLiteral("Иванова"));
        PressKeys(QStringLiteral("Tab"));
        QCOMPARE(QApplication::focusWidget(), Controls(m_window.get()).calculateButton);
        PressKeys(key);
        // One flag serves both outcomes: the text appears exactly when the page's flag is turned
        // off, so the second comparison is negated.
        QCOMPARE(Controls(m_window.get()).numberTextView->isVisible(), calculates);
        QCOMPARE(!Controls(m_window.get()).instructionView->Visible(), calculates);
        if (calculates)
            QCOMPARE(Shown(), TextOf(10));
        QCOMPARE(QApplication::focusWidget(), Controls(m_window.get()).calculateButton);
        QVERIFY(m_boxes->Boxes().isEmpty());
    }

    void accessibleControls_data()
    {
        QTest::addColumn<bool>("calculated"); // after a calculation giving 10
        QTest::addColumn<QString>("control"); // its object name
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("states");
        const QString window = QStringLiteral("MainWindow");
        QTest::newRow("the window") << false << window << int(QAccessible::Window) << kCaption << "";
        QTest::newRow("input strip") << false << "inputPanel" << int(QAccessible::Pane) << "" << "";
        QTest::newRow("first name") << false << "firstNameEdit" << int(QAccessible::EditableText) << "Имя "
                                    << "focusable focused";
        QTest::newRow("surname") << false << "surnameEdit" << int(QAccessible::EditableText) << "Фамилия" << "focusable";
        QTest::newRow("Рассчитать") << false << "calculateButton" << int(QAccessible::PushButton) << "Рассчитать"
                                    << "focusable";
        QTest::newRow("о программе") << false << "aboutButton" << int(QAccessible::PushButton) << "о программе"
                                     << "";
        QTest::newRow("content panel") << false << "contentPanel" << int(QAccessible::Pane) << "" << "";
        QTest::newRow("instruction page") << false << "instructionView" << int(QAccessible::Document) << "Инструкция"
                                          << "focusable";
        // Before any calculation the hidden view is still announced as focusable, together with
        // invisible, and its name has no number yet.
        QTest::newRow("number text, hidden") << false << "numberTextView" << int(QAccessible::EditableText)
                                             << "Описание числа" << "focusable invisible";
        QTest::newRow("after: the window") << true << window << int(QAccessible::Window) << kCaption << "";
        QTest::newRow("after: Рассчитать") << true << "calculateButton" << int(QAccessible::PushButton) << "Рассчитать"
                                           << "focusable focused";
        // After the calculation the name carries the number, so a screen reader can say which text
        // it has reached.
        QTest::newRow("after: number text") << true << "numberTextView" << int(QAccessible::EditableText)
                                            << "Описание числа 10" << "focusable";
        // Covered by the text, the page must be reported as invisible and no longer focusable,
        // although its widget is never hidden. A screen reader would otherwise lead a person to a
        // page that cannot be seen.
        QTest::newRow("after: instruction page, covered") << true << "instructionView" << int(QAccessible::Document)
                                                          << "Инструкция" << "invisible";
        QTest::newRow("after: first name") << true << "firstNameEdit" << int(QAccessible::EditableText) << "Имя "
                                           << "focusable";
    }

    // What a screen reader is told of each control: its role, its name and
    // the states that matter for the keyboard.
    void accessibleControls()
    {
        QFETCH(bool, calculated);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, states);
        QVERIFY(OpenWindow());
        if (calculated)
            Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        // findChild looks only below the window, so the window itself has to be picked out by name
        // first.
        QObject *object = control == m_window->objectName() ? m_window.get() : m_window->findChild<QWidget *>(control);
        QVERIFY(object);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Role(role));
        QCOMPARE(accessible->text(QAccessible::Name), name);
        // The states are compared as one whole string, so an unexpected extra one fails the row
        // just as a missing one does.
        QCOMPARE(AccessibleStates(object), states);
    }

    // Both views can be read with a screen reader: their whole text, read
    // only, and the error box that may come instead is an alert.
    void accessibleTexts()
    {
        QVERIFY(OpenWindow());
        QAccessibleTextInterface *page = Reader(Controls(m_window.get()).instructionView);
        QVERIFY(page);
        QVERIFY(page->text(0, page->characterCount()).contains(DataFolderFixture::PageText()));
        Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        QAccessibleTextInterface *view = Reader(Controls(m_window.get()).numberTextView);
        QVERIFY(view);
        // Read-only and multi-line are states of the control's main interface, not of the text
        // interface used for the contents, so it is queried separately.
        const QAccessible::State state = QAccessible::queryAccessibleInterface(Controls(m_window.get()).numberTextView)->state();
        QVERIFY(state.readOnly && state.multiLine);
        QCOMPARE(view->text(0, view->characterCount()), TextOf(10));
    }

    void errorBoxIsAnAlert()
    {
        m_boxes.reset(); // the real box, closed below as soon as it shows
        m_data->RemoveNumberText(10);
        QVERIFY(OpenWindow());
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QStringList texts;
        // Calculate does not return while the real box is open, so the box has to be inspected and
        // closed from a timer that ticks inside the box's own event loop.
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The timer may tick before the box is up; such a tick does nothing and the next one
            // looks again.
            if (!box)
                return;
            // Stopped before anything else is done, so that no further tick can handle the same
            // box twice.
            watch.stop();
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
            role = accessible->role();
            name = accessible->text(QAccessible::Name);
            // The message sits in one of the box's children, and its position among them is not
            // relied on: all the names are gathered and the message is looked for afterwards.
            for (int i = 0; i < accessible->childCount(); ++i)
                texts << accessible->child(i)->text(QAccessible::Name);
            box->accept();
        });
        watch.start(10);
        Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        // Checked out here because a failing check inside the timer's function would leave only
        // that function. If no box ever came, role is still NoRole and this fails.
        QCOMPARE(role, QAccessible::AlertMessage);
        QCOMPARE(name, QStringLiteral(VELORITH_TITLE));
        const QString message = QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                                    .arg(m_data->NumberTextPath(10));
        QVERIFY2(texts.contains(message), qPrintable(texts.join(u'|')));
    }

    void focusChain_data()
    {
        QTest::addColumn<QString>("before"); // what was done after a calculation giving 10
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("visited"); // the focus after each key
        const QString calculated = QStringLiteral("calculated");
        // From the calculate button: Tab enters the text, the second Tab stays in it, Ctrl+Tab
        // leaves for the first name, and three more pass the surname and the button and reach the
        // text again. The covered page is never visited.
        QTest::newRow("Tab, kept in the text, Ctrl+Tab out")
            << calculated << "Tab Tab Ctrl+Tab Tab Tab Tab"
            << QStringList{u"numberTextView"_s, u"numberTextView"_s, u"firstNameEdit"_s, u"surnameEdit"_s, u"calculateButton"_s, u"numberTextView"_s};
        QTest::newRow("Shift+Tab round")
            << calculated << "Shift+Tab Shift+Tab Shift+Tab Shift+Tab Ctrl+Shift+Tab"
            << QStringList{u"surnameEdit"_s, u"firstNameEdit"_s, u"numberTextView"_s, u"numberTextView"_s, u"calculateButton"_s};
        // After a failed load the page's own flag still says visible, yet the text view lies over
        // it, so the focus has to pass it by here too.
        QTest::newRow("after a text that failed to load")
            << "failed" << "Tab Ctrl+Tab Shift+Tab"
            << QStringList{u"numberTextView"_s, u"firstNameEdit"_s, u"numberTextView"_s};
        // With the text view hidden again the page can be seen, and so it must come back into the
        // round.
        QTest::newRow("the page shown again")
            << "uncovered" << "Tab Tab Tab Shift+Tab"
            << QStringList{u"instructionView"_s, u"firstNameEdit"_s, u"surnameEdit"_s, u"firstNameEdit"_s};
    }

    // After a calculation the focus goes round the controls that can be
    // seen, never onto the instruction page lying under the text; each
    // control it reaches shows that it has it.
    void focusChain()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QStringList, visited);
        if (before == QLatin1String("failed"))
            m_data->RemoveNumberText(10);
        QVERIFY(OpenWindow());
        Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        QCOMPARE(m_boxes->Boxes().size(), before == QLatin1String("failed") ? 1 : 0);
        if (before == QLatin1String("uncovered"))
            Controls(m_window.get()).numberTextView->hide();
        QCOMPARE(QApplication::focusWidget(), Controls(m_window.get()).calculateButton);

        const QStringList pressed = keys.split(u' ');
        // Keys and expected stops go in step: the i-th key must lead to the i-th name, so both
        // lists need the same length.
        for (qsizetype i = 0; i < pressed.size(); ++i) {
            PressKeys(pressed.at(i));
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QCOMPARE(focus->objectName(), visited.at(i));
            QVERIFY2(IsSeen(focus), qPrintable(focus->objectName()));
            QVERIFY(QAccessible::queryAccessibleInterface(focus)->state().focused);
            if (auto *view = qobject_cast<QAbstractScrollArea *>(focus))
                QVERIFY(HasFocusRing(*view));
        }
        // The ring goes with the focus.
        if (auto *view = qobject_cast<QAbstractScrollArea *>(QApplication::focusWidget())) {
            // Reached by the rows that end in a text view, such as the first. Moving the focus to
            // a field must take the ring away, which also shows that HasFocusRing does not answer
            // true for every view.
            Controls(m_window.get()).surnameEdit->setFocus(Qt::TabFocusReason);
            QVERIFY(!HasFocusRing(*view));
        }
    }

    void caretBrowsing_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("line");      // the line at the caret afterwards; -1: below the first page
        QTest::addColumn<int>("column");    // the caret's place in it
        QTest::addColumn<QString>("copied"); // what Ctrl+C put on the clipboard, if it is pressed
        for (const QString &view : {QStringLiteral("numberTextView"), QStringLiteral("instructionView")}) {
            const QByteArray in = view.toUtf8() + ": ";
            QTest::newRow(in + "Right") << view << "Right" << 0 << 1 << QString();
            QTest::newRow(in + "Down twice") << view << "Down Down" << 2 << 0 << QString();
            QTest::newRow(in + "End") << view << "End" << 0 << 8 << QString();
            // Lines count from zero, so the last of 200 is 199, and "Строка 200" has ten
            // characters, which puts the caret at column 10.
            QTest::newRow(in + "Ctrl+End") << view << "Ctrl+End" << 199 << 10 << QString();
            QTest::newRow(in + "Ctrl+End Ctrl+Home") << view << "Ctrl+End Ctrl+Home" << 0 << 0 << QString();
            // How far a page reaches depends on the view's height and the font, so no exact line
            // is given: -1 asks the test only for a line beyond 10 and a scrolled view.
            QTest::newRow(in + "Page Down") << view << "PgDown" << -1 << 0 << QString();
            QTest::newRow(in + "Page Down, Page Up") << view << "PgDown PgUp" << 0 << 0 << QString();
            QTest::newRow(in + "Shift+End, Ctrl+C") << view << "Shift+End Ctrl+C" << 0 << 8 << "Строка 1";
            QTest::newRow(in + "Shift+Down twice, Ctrl+C")
                << view << "Shift+Down Shift+Down Ctrl+C" << 2 << 0 << "Строка 1\nСтрока 2\n";
            QTest::newRow(in + "typing changes nothing") << view << "X Backspace Delete Return" << 0 << 0
                                                         << QString();
        }
    }

    // Both views are read with a caret, as a screen reader reads them: the
    // keys move it, Shift selects, Ctrl+C copies, and nothing can be
    // changed. The screen reader's line is the one the caret is on.
    void caretBrowsing()
    {
        QFETCH(QString, view);
        QFETCH(QString, keys);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, copied);
        // The same 200 lines go into the number's file, with CRLF, and into the page, one
        // paragraph each, so both views should give the same plain text and one set of rows fits
        // both. They are written before the window opens, because the page is loaded then.
        QStringList lines;
        for (int i = 1; i <= 200; ++i)
            lines << QStringLiteral("Строка %1").arg(i);
        m_data->WriteNumberText(10, lines.join(QStringLiteral("\r\n")));
        m_data->WritePage(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>%1</p></body></html>")
                              .arg(lines.join(QStringLiteral("</p><p>"))));
        QVERIFY(OpenWindow());
        auto *edit = m_window->findChild<QTextEdit *>(view);
        // Only the number view needs a calculation to appear. For the page it must not be done,
        // since the text would cover the very view under test.
        if (edit == Controls(m_window.get()).numberTextView)
            Calculate(QStringLiteral("Анна"), QStringLiteral("Иванова"));
        const QString text = edit->toPlainText();
        QCOMPARE(text, lines.join(u'\n'));
        // Emptied so that a row which copies nothing finds an empty clipboard, not what an earlier
        // row left there.
        QApplication::clipboard()->clear();
        edit->setFocus(Qt::TabFocusReason);

        PressKeys(keys);

        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->toPlainText(), text);
        const QTextCursor cursor = edit->textCursor();
        QAccessibleTextInterface *reader = Reader(edit);
        QVERIFY(reader);
        QCOMPARE(reader->cursorPosition(), cursor.position());
        int start = 0;
        int end = 0;
        // Asks for the line round the caret the way a screen reader does. The answer may include
        // the line end, hence the trimming before it is compared.
        const QString spoken = reader->textAtOffset(cursor.position(), QAccessible::LineBoundary, &start, &end);
        // Each line is a paragraph of its own and too short to wrap, so the block number is also
        // the index into the list of lines, even in the rows where the exact line is not known
        // beforehand.
        const int at = cursor.blockNumber();
        if (line < 0) {
            QVERIFY2(at > 10, qPrintable(QString::number(at)));
            QVERIFY(edit->verticalScrollBar()->value() > 0);
        } else {
            QCOMPARE(at, line);
        }
        QCOMPARE(cursor.positionInBlock(), column);
        QCOMPARE(spoken.trimmed(), lines.at(at));
        QCOMPARE(QApplication::clipboard()->text(), copied.isNull() ? QString() : copied);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the code moc
// generates for it has to be included below, after the full definition.
VELORITH_WINDOW_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
