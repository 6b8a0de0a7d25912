// The About dialog as a person meets it: opened from the main window with
// the About button, looked at, its links clicked or reached and opened with
// the keyboard, read by a screen reader, closed and opened again.
// The program starts the way it always does (main window, then the dialog,
// hidden); the shell opener records what would have been opened.

#include "qt/app/about_dialog.h"
#include "qt/app/content_panel.h"
#include "qt/app/form_fonts.h"
#include "qt/app/main_window.h"
#include "qt/app/start_program.h"
#include "qt/form_controls.h"
#include "qt/platform/application.h"
#include "qt/platform/caption_label.h"
#include "qt/platform/path_text.h"
#include "qt/platform/shell.h"
#include "qt/window_fixture.h"
#include "qt/window_test_main.h"
#include "velorith_config.h"

#include <QFontInfo>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

using velorith::qt::AboutDialog;
using velorith::qt::LookColor;
using velorith::qt::MainWindow;
using velorith::qt::SetProgramFolder;
using velorith::qt::StartProgram;

namespace {

const QString kMakerAddress = QStringLiteral(VELORITH_MAKER_URL);
const QString kSourceAddress = QStringLiteral(VELORITH_SOURCE_SITE_URL);
const QColor kStripColor = LookColor(velorith::look::colors::kStrip);
const QColor kBlue = LookColor(velorith::look::colors::kLink);

// Records what the shell would have been asked to open, while it lives.
class OpenedByShell {
public:
    OpenedByShell()
        : m_previous(
              velorith::qt::SetShellOpener([this](const velorith::qt::ShellRequest &r) { m_requests.append(r); }))
    {
    }
    ~OpenedByShell() { velorith::qt::SetShellOpener(m_previous); }
    OpenedByShell(const OpenedByShell &) = delete;
    OpenedByShell &operator=(const OpenedByShell &) = delete;

    const QList<velorith::qt::ShellRequest> &Requests() const { return m_requests; }

private:
    QList<velorith::qt::ShellRequest> m_requests;
    velorith::qt::ShellOpener m_previous;
};

bool IsBlue(const QColor &c)
{
    return c.blue() > 150 && c.red() < 110 && c.green() < 110;
}

// Whether some pixel of the rectangle is of the kind asked for.
bool AnyPixel(const QImage &image, const QRect &rect, const std::function<bool(const QColor &)> &kind)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (kind(image.pixelColor(x, y)))
                return true;
    return false;
}

// Whether a link is ringed: the highlight colour along its top and left
// edges.
bool HasRing(QWidget &link)
{
    const QImage shown = link.grab().toImage();
    const QColor ring = link.palette().color(QPalette::Active, QPalette::Highlight);
    return shown.pixelColor(shown.width() / 2, 0) == ring && shown.pixelColor(0, shown.height() / 2) == ring
           && shown.pixelColor(shown.width() - 1, shown.height() - 1) == ring;
}

// The program's windows, as the application object owns them from the
// program's start on.
MainWindow *Window()
{
    return velorith::qt::Application::Instance()->FindForm<MainWindow>();
}

AboutDialog *Dialog()
{
    return velorith::qt::Application::Instance()->FindForm<AboutDialog>();
}

struct Captions {
    QString sourceNote, product, useNote, makerLink, newVersionLink;
    bool operator==(const Captions &) const = default;
};

Captions CaptionsOf(const AboutDialog &about)
{
    const AboutDialogControls controls(&about);
    return {controls.sourceNoteLabel->text(), controls.productLabel->text(), controls.useNoteLabel->text(),
            controls.makerLink->text(), controls.newVersionLink->text()};
}

} // namespace

class TestAboutDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> m_data;
    std::unique_ptr<ShownBoxes> m_boxes;
    QPointer<AboutDialog> m_created;

    // Opens the dialog from the main window, by clicking its About button
    // or by pressing F1 there; while the dialog is shown modally,
    // `whileShown` runs and then the dialog is closed with its title-bar
    // button. Returns whether the dialog was the modal window.
    bool OpenFromMainWindow(const std::function<void()> &whileShown = {}, bool byKey = false)
    {
        bool modal = false;
        bool ran = false;
        // A key press opens the dialog a moment later, as a click animates;
        // this looks until it is there.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, Window(), [&] {
            if (!Dialog() || !Dialog()->isVisible())
                return;
            watch.stop();
            ran = true;
            modal = QApplication::activeModalWidget() == Dialog();
            if (whileShown)
                whileShown();
            Dialog()->close();
        });
        watch.start();
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        else
            QTest::mouseClick(Controls(Window()).aboutButton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return ran; }, 2000))
            return false;
        return modal && !Dialog()->isVisible();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_data = std::make_unique<DataFolderFixture>();
        QVERIFY(m_data->IsValid());
        SetProgramFolder(velorith::qt::QStringToPath(m_data->Path()));
        m_boxes = std::make_unique<ShownBoxes>();
        velorith::qt::Application &application = *velorith::qt::Application::Instance();
        StartProgram(application);
        m_created = Dialog();
        QVERIFY(m_created);
        application.ShowMainForm();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
    }

    void cleanupTestCase()
    {
        velorith::qt::Application::Instance()->DestroyForms();
        QVERIFY(!m_created); // the application destroyed it, at exit
        SetProgramFolder(std::nullopt);
        m_boxes.reset();
        m_data.reset();
    }

    void cleanup()
    {
        if (Dialog() && Dialog()->isVisible())
            Dialog()->close();
        QVERIFY(m_boxes->Boxes().isEmpty());
    }

    // --- What the dialog is -----------------------------------------------

    void createdHidden()
    {
        QCOMPARE(Dialog(), m_created.data());
        QCOMPARE(Dialog()->objectName(), QStringLiteral("AboutDialog"));
        QVERIFY(!Dialog()->isVisible());
        QVERIFY(Window()->isVisible());
    }

    void window()
    {
        QCOMPARE(Dialog()->windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(Dialog()->size(), QSize(315, 179));
        QCOMPARE(Dialog()->minimumSize(), QSize(315, 179));
        QCOMPARE(Dialog()->maximumSize(), QSize(315, 179));
        QVERIFY(!Dialog()->isSizeGripEnabled());
        const Qt::WindowFlags flags = Dialog()->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(Dialog()->font().family(), QString::fromUtf8(velorith::look::fonts::kText.family));
        QCOMPARE(Dialog()->font().pixelSize(), velorith::look::fonts::kText.pixels);
        QCOMPARE(Dialog()->palette().color(QPalette::Window), kStripColor);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("link");
        const QString source = QStringLiteral("Программа создана по материалам сайта\r") + kSourceAddress;
        // Each label's font is the program's look's for its role.
        const auto row = [](const char *name, const QRect &rect, const QString &caption,
                            const velorith::look::Font &font, bool link) {
            QTest::newRow(name) << name << rect << caption << QString::fromUtf8(font.family) << font.pixels
                                << font.bold << font.underline << link;
        };
        namespace fonts = velorith::look::fonts;
        row("picture", QRect(0, 0, 129, 113), QString(), fonts::kText, false);
        row("makerLink", QRect(160, 16, 121, 13), kMakerAddress, fonts::kLink, true);
        row("productLabel", QRect(136, 48, 177, 13), QStringLiteral(VELORITH_TITLE), fonts::kStrong, false);
        row("newVersionLink", QRect(160, 80, 132, 13), QStringLiteral("Проверить новую версию"), fonts::kLink, true);
        row("useNoteLabel", QRect(11, 112, 302, 25), QString(), fonts::kText, false);
        row("bevel", QRect(0, 136, 313, 10), QString(), fonts::kText, false);
        row("sourceNoteLabel", QRect(24, 152, 273, 25), source, fonts::kSmall, false);
    }

    // Rectangles, captions (the carriage return included), fonts, colours
    // and cursors, and nothing cut off.
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, caption);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        QFETCH(bool, link);
        auto *control = Dialog()->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), Dialog());
        auto *label = qobject_cast<QLabel *>(control);
        const bool text = label && label->pixmap().isNull();

        if (name == QLatin1String("newVersionLink")) {
            // Sized to its caption, from where it is stored.
            QCOMPARE(control->pos(), rect.topLeft());
            const QFontMetrics metrics(control->font());
            QVERIFY(control->width() >= metrics.horizontalAdvance(caption));
            QVERIFY(control->width() <= metrics.horizontalAdvance(caption) + 2);
            QCOMPARE(control->height(), metrics.height());
        } else if (text && control->width() != rect.width()) {
            // A fixed centred label grows evenly about its centre only when
            // its caption needs the room.
            QVERIFY2(label->sizeHint().width() > rect.width(), qPrintable(QString::number(control->width())));
            QCOMPARE(control->y(), rect.y());
            QCOMPARE(control->height(), rect.height());
            QVERIFY(std::abs(2 * control->x() + control->width() - (2 * rect.x() + rect.width())) <= 1);
            QVERIFY(control->width() >= label->sizeHint().width());
            QVERIFY(control->geometry().left() > Controls(Dialog()).picture->geometry().right() || rect.y() > 113);
            QVERIFY(control->geometry().right() < Dialog()->width());
        } else {
            QCOMPARE(control->geometry(), rect);
        }

        if (!caption.isNull())
            QCOMPARE(label->text(), caption);
        if (text) {
            QCOMPARE(control->font().family(), family);
            QCOMPARE(control->font().pixelSize(), pixels);
            QCOMPARE(QFontInfo(control->font()).pixelSize(), pixels);
            QCOMPARE(control->font().bold(), bold);
            QCOMPARE(control->font().underline(), underline);
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                     name == QLatin1String("newVersionLink") ? Qt::AlignLeft : Qt::AlignHCenter);
            QCOMPARE(label->textFormat(), Qt::PlainText);

            // Every line of the caption as shown fits in the label, and no
            // line's letters are cut off at the bottom.
            const QStringList lines = velorith::qt::CaptionLabel::ShownText(label->text()).split(u'\n');
            QVERIFY(!label->text().trimmed().isEmpty());
            const QFontMetrics metrics(control->font());
            for (const QString &line : lines) {
                QVERIFY2(metrics.horizontalAdvance(line) <= control->width(), qPrintable(line));
                QVERIFY(metrics.inFontUcs4(line.isEmpty() ? u' ' : line.at(0).unicode()));
            }
            QVERIFY(int(lines.size() - 1) * metrics.lineSpacing() + metrics.ascent() <= control->height());
        }
        QCOMPARE(control->palette().color(QPalette::WindowText) == kBlue, link);
        QCOMPARE(control->cursor().shape(), link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    void useNoteIsSet()
    {
        // SetCaptions replaced the stored blank with the terms of use.
        QVERIFY(Controls(Dialog()).useNoteLabel->text().trimmed().size() > 20);
    }

    // What is painted: the green, the picture at its own size from the
    // corner, blue links, the bevel's sunken line along its bottom edge.
    void painted()
    {
        const QImage shown = Dialog()->grab().toImage();
        QCOMPARE(shown.size(), QSize(315, 179));
        QCOMPARE(shown.pixelColor(310, 3), kStripColor);
        QCOMPARE(shown.pixelColor(3, 176), kStripColor);

        const QImage picture(QStringLiteral(VELORITH_SOURCE_DIR "/resources/about_picture.jpg"));
        QCOMPARE(picture.size(), QSize(125, 105));
        QCOMPARE(Controls(Dialog()).picture->pixmap().size(), QSize(125, 105));
        for (const QPoint at : {QPoint(0, 0), QPoint(124, 0), QPoint(62, 52), QPoint(0, 104), QPoint(124, 104)})
            QCOMPARE(shown.pixelColor(at), picture.pixelColor(at));
        // picture is larger than its picture: the rest is the dialog's green.
        QCOMPARE(shown.pixelColor(127, 50), kStripColor);
        QCOMPARE(shown.pixelColor(60, 111), kStripColor);

        QVERIFY(AnyPixel(shown, Controls(Dialog()).makerLink->geometry(), IsBlue));
        QVERIFY(AnyPixel(shown, Controls(Dialog()).newVersionLink->geometry(), IsBlue));
        const auto dark = [](const QColor &c) { return c.lightness() < 80; };
        QVERIFY(AnyPixel(shown, Controls(Dialog()).productLabel->geometry(), dark));
        QVERIFY(AnyPixel(shown, Controls(Dialog()).sourceNoteLabel->geometry(), dark));
        QVERIFY(!AnyPixel(shown, Controls(Dialog()).productLabel->geometry(), IsBlue));

        // The bevel: green down to its last two rows, a shadow then a light.
        const QRect bevel = Controls(Dialog()).bevel->geometry();
        for (int y = bevel.top(); y < bevel.bottom() - 1; ++y)
            QCOMPARE(shown.pixelColor(150, y), kStripColor);
        const QColor shadow = shown.pixelColor(150, bevel.bottom() - 1);
        const QColor light = shown.pixelColor(150, bevel.bottom());
        QVERIFY(shadow.lightness() < kStripColor.lightness());
        QVERIFY(light.lightness() > shadow.lightness());
    }

    void captionLineBreaks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("sourceNoteLabel") << "sourceNoteLabel";
        QTest::newRow("useNoteLabel") << "useNoteLabel";
    }

    // The carriage return stays in the caption and is shown as a line break.
    void captionLineBreaks()
    {
        QFETCH(QString, name);
        auto *label = Dialog()->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->text().count(u'\r'), 1);
        QVERIFY(!label->text().contains(u'\n'));

        QLabel reference(Dialog());
        reference.setGeometry(label->geometry());
        reference.setFont(label->font());
        reference.setAlignment(label->alignment());
        reference.setTextFormat(Qt::PlainText);
        reference.setText(QString(label->text()).replace(u'\r', u'\n'));
        QCOMPARE(label->grab().toImage(), reference.grab().toImage());
    }

    // --- Using it ----------------------------------------------------------

    void aboutButtonShowsItModally_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("clicked") << false;
        // The button takes no focus; its key reaches it all the same.
        QTest::newRow("F1 in a name field") << true;
    }

    void aboutButtonShowsItModally()
    {
        QFETCH(bool, byKey);
        QTest::mouseClick(Controls(Window()).surnameEdit, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Controls(Window()).surnameEdit);
        QVERIFY(OpenFromMainWindow([] {
            QVERIFY(QApplication::activeModalWidget() == Dialog());
            // Centred over the main window.
            const QPoint off = Dialog()->frameGeometry().center() - Window()->frameGeometry().center();
            QVERIFY2(off.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
        }, byKey));
        // Closing it hid it; it lives on until the program ends.
        QVERIFY(!Dialog()->isVisible());
        QCOMPARE(Dialog(), m_created.data());
        QVERIFY(Window()->isVisible());
        // The keyboard is back in the field that had it.
        QTRY_COMPARE(QApplication::activeWindow(), Window());
        QCOMPARE(QApplication::focusWidget(), Controls(Window()).surnameEdit);
    }

    void openedTwiceShowsTheSameCaptions()
    {
        const Captions atCreation = CaptionsOf(*Dialog());
        QList<Captions> seen;
        for (int time = 0; time < 2; ++time)
            QVERIFY(OpenFromMainWindow([&] { seen << CaptionsOf(*Dialog()); }));
        QCOMPARE(seen.size(), 2);
        QVERIFY(seen[0] == atCreation);
        QVERIFY(seen[1] == atCreation);
        QVERIFY(atCreation.sourceNote.startsWith(QStringLiteral("Программа создана по материалам сайта\r")));
        QCOMPARE(atCreation.product, QStringLiteral(VELORITH_TITLE));
    }

    void linkClicks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("storedCaption");
        QTest::addColumn<QString>("address");
        QTest::newRow("makerLink: the maker's site") << "makerLink" << QString() << kMakerAddress;
        QTest::newRow("newVersionLink: the new-version page") << "newVersionLink" << QString()
                                                  << kMakerAddress + QStringLiteral("/content/view/669/41/");
        QTest::newRow("makerLink with another caption stored") << "makerLink" << "https://other-maker.example/page"
                                                        << "https://other-maker.example/page";
    }

    // Each click asks the shell once: "open", the address, empty parameters
    // and folder, show normal, the dialog as owner. Whatever the shell does
    // with it, the dialog stays open.
    void linkClicks()
    {
        QFETCH(QString, link);
        QFETCH(QString, storedCaption);
        QFETCH(QString, address);
        const QString original = Controls(Dialog()).makerLink->text();
        if (!storedCaption.isNull())
            Controls(Dialog()).makerLink->setText(storedCaption);

        OpenedByShell shell;
        bool stillShown = false;
        const bool opened = OpenFromMainWindow([&] {
            auto *label = Dialog()->findChild<velorith::qt::LinkLabel *>(link);
            if (label)
                QTest::mouseClick(label, Qt::LeftButton);
            stillShown = Dialog()->isVisible() && QApplication::activeModalWidget() == Dialog();
        });
        Controls(Dialog()).makerLink->setText(original);
        QVERIFY(opened);
        QVERIFY(stillShown);

        QCOMPARE(shell.Requests().size(), 1);
        const velorith::qt::ShellRequest &request = shell.Requests().first();
        QCOMPARE(request.owner, Dialog());
        QCOMPARE(request.verb, QStringLiteral("open"));
        QCOMPARE(request.file, address);
        QVERIFY(request.parameters.isEmpty() && !request.parameters.isNull());
        QVERIFY(request.directory.isEmpty() && !request.directory.isNull());
        QCOMPARE(request.showCommand, velorith::qt::kShowNormal);
        QCOMPARE(velorith::qt::kShowNormal, 1);
    }

    // --- The keyboard alone, and screen readers -----------------------------

    void accessibleControls_data()
    {
        QTest::addColumn<QString>("control"); // its object name
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("states");
        QTest::newRow("the dialog") << "AboutDialog" << int(QAccessible::Dialog) << "О программе" << "";
        QTest::newRow("makerLink: the maker's site") << "makerLink" << int(QAccessible::Link) << kMakerAddress
                                               << "focusable focused";
        QTest::newRow("newVersionLink: new versions") << "newVersionLink" << int(QAccessible::Link) << "Проверить новую версию"
                                          << "focusable";
        QTest::newRow("productLabel: the product") << "productLabel" << int(QAccessible::StaticText) << VELORITH_TITLE << "";
        QTest::newRow("the picture") << "picture" << int(QAccessible::Graphic) << "" << "";
        QTest::newRow("the bevel") << "bevel" << int(QAccessible::Separator) << "" << "";
    }

    // What a screen reader is told while the dialog is shown: the dialog by
    // its caption, the two links as links, the first with the focus.
    void accessibleControls()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, states);
        QAccessible::Role shownRole = QAccessible::NoRole;
        QString shownName;
        QString shownStates;
        QVERIFY(OpenFromMainWindow([&] {
            // The keyboard comes to the dialog once the system activates it.
            if (!QTest::qWaitFor([] { return QApplication::activeWindow() == Dialog(); }))
                return;
            QObject *object = control == Dialog()->objectName() ? Dialog() : Dialog()->findChild<QWidget *>(control);
            if (QAccessibleInterface *accessible = object ? QAccessible::queryAccessibleInterface(object) : nullptr) {
                shownRole = accessible->role();
                shownName = accessible->text(QAccessible::Name);
                shownStates = AccessibleStates(object);
            }
        }));
        QCOMPARE(shownRole, QAccessible::Role(role));
        QCOMPARE(shownName, name);
        QCOMPARE(shownStates, states);
    }

    void linksByKeyboard_data()
    {
        const QString newVersion = kMakerAddress + QStringLiteral("/content/view/669/41/");
        QTest::addColumn<QString>("steps"); // keys, or "press": a screen reader's press action
        QTest::addColumn<QString>("focus"); // the link that has the focus afterwards
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("Return on the first link") << "Return" << "makerLink" << QStringList{kMakerAddress};
        QTest::newRow("Tab, Enter on the second") << "Tab Num+Enter" << "newVersionLink" << QStringList{newVersion};
        QTest::newRow("Tab twice comes round, Space") << "Tab Tab Space" << "makerLink" << QStringList{kMakerAddress};
        QTest::newRow("Shift+Tab, Space") << "Shift+Tab Space" << "newVersionLink" << QStringList{newVersion};
        QTest::newRow("Tab alone opens nothing") << "Tab" << "newVersionLink" << QStringList{};
        QTest::newRow("a screen reader's press") << "Tab press" << "newVersionLink" << QStringList{newVersion};
    }

    // The links are reached with Tab, stay the only stops in the dialog,
    // show a ring once the keyboard has moved to them, and open with Enter,
    // Return or Space as with a click.
    void linksByKeyboard()
    {
        QFETCH(QString, steps);
        QFETCH(QString, focus);
        QFETCH(QStringList, opened);
        OpenedByShell shell;
        QString focusAfter;
        bool ringed = false;
        QVERIFY(OpenFromMainWindow([&] {
            if (!QTest::qWaitFor([] { return QApplication::activeWindow() == Dialog(); }))
                return;
            for (const QString &step : steps.split(u' ')) {
                if (step == QLatin1String("press")) {
                    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
                    if (accessible && accessible->actionInterface())
                        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                } else {
                    PressKeys(step);
                }
            }
            if (QWidget *focused = QApplication::focusWidget()) {
                focusAfter = focused->objectName();
                if (steps.contains(QLatin1String("Tab")))
                    ringed = HasRing(*focused);
            }
        }));
        QCOMPARE(focusAfter, focus);
        if (steps.contains(QLatin1String("Tab")))
            QVERIFY(ringed);
        QStringList files;
        for (const velorith::qt::ShellRequest &request : shell.Requests()) {
            files << request.file;
            QCOMPARE(request.owner, Dialog());
        }
        QCOMPARE(files, opened);
    }
};

VELORITH_WINDOW_TEST_MAIN(TestAboutDialog)
#include "test_about_dialog.moc"
