// The link label as a person uses it: clicks, drags and double clicks with
// the mouse on a shown window, the keys that open it, what a screen reader
// is told of it, and what the label looks like in a form built by uic the
// way the About dialog is.

#include "qt/platform/link_label.h"
#include "ui_link_label_form.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

class TestLinkLabel : public QObject {
    Q_OBJECT

    struct Form {
        QWidget widget;
        Ui::LinkLabelForm ui;
        Form()
        {
            ui.setupUi(&widget);
            widget.show();
        }
    };

    // Where a step happens: "on" the label's middle or "off" it, on the form.
    static QPoint Where(const Form &form, const QString &place)
    {
        if (place == QLatin1String("on"))
            return form.ui.link->geometry().center();
        return QPoint(10, 10);
    }

private Q_SLOTS:
    void clicks_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left click") << QStringLiteral("click:on") << 1;
        QTest::newRow("two clicks") << QStringLiteral("click:on click:on") << 2;
        QTest::newRow("right click") << QStringLiteral("rclick:on") << 0;
        QTest::newRow("middle click") << QStringLiteral("mclick:on") << 0;
        QTest::newRow("dragged off before letting go") << QStringLiteral("press:on move:off release:off") << 0;
        QTest::newRow("dragged off and back") << QStringLiteral("press:on move:off move:on release:on") << 1;
        QTest::newRow("pressed beside it, let go on it") << QStringLiteral("press:off move:on release:on") << 0;
        QTest::newRow("double click opens once") << QStringLiteral("dclick:on") << 1;
        QTest::newRow("click beside it") << QStringLiteral("click:off") << 0;
    }

    void clicks()
    {
        QFETCH(QString, steps);
        QFETCH(int, clicks);
        Form form;
        QVERIFY(QTest::qWaitForWindowExposed(&form.widget));
        QWindow *window = form.widget.windowHandle();
        QSignalSpy spy(form.ui.link, &velorith::qt::LinkLabel::clicked);

        for (const QString &step : steps.split(QLatin1Char(' '))) {
            const QStringList parts = step.split(QLatin1Char(':'));
            const QString action = parts[0];
            const QPoint at = Where(form, parts[1]);
            if (action == QLatin1String("click"))
                QTest::mouseClick(window, Qt::LeftButton, {}, at);
            else if (action == QLatin1String("rclick"))
                QTest::mouseClick(window, Qt::RightButton, {}, at);
            else if (action == QLatin1String("mclick"))
                QTest::mouseClick(window, Qt::MiddleButton, {}, at);
            else if (action == QLatin1String("dclick"))
                QTest::mouseDClick(window, Qt::LeftButton, {}, at);
            else if (action == QLatin1String("press"))
                QTest::mousePress(window, Qt::LeftButton, {}, at);
            else if (action == QLatin1String("move"))
                QTest::mouseMove(window, at);
            else if (action == QLatin1String("release"))
                QTest::mouseRelease(window, Qt::LeftButton, {}, at);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        QCOMPARE(spy.count(), clicks);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("keys"); // QKeySequence names; "held:" before one repeats it
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << "Return" << 1;
        QTest::newRow("Enter on the keypad") << "Num+Enter" << 1;
        QTest::newRow("Space") << "Space" << 1;
        QTest::newRow("Return, then Space") << "Return Space" << 2;
        QTest::newRow("Space held down opens once") << "held:Space" << 1;
        QTest::newRow("Return held down opens once") << "held:Return" << 1;
        QTest::newRow("Ctrl+Return") << "Ctrl+Return" << 0;
        QTest::newRow("a letter") << "A" << 0;
    }

    // With the focus on it, Enter, Return or Space open the link, as a
    // click does; holding the key down does not open it again and again.
    void keys()
    {
        QFETCH(QString, keys);
        QFETCH(int, clicks);
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.widget));
        velorith::qt::LinkLabel *label = form.ui.link;
        label->setFocus(Qt::TabFocusReason);
        QVERIFY(label->hasFocus());
        QSignalSpy spy(label, &velorith::qt::LinkLabel::clicked);
        for (QString name : keys.split(u' ')) {
            const bool held = name.startsWith(QLatin1String("held:"));
            if (held)
                name.remove(0, 5);
            const QKeyCombination key = QKeySequence::fromString(name)[0];
            QTest::keyPress(label, key.key(), key.keyboardModifiers());
            for (int repeat = 0; held && repeat < 3; ++repeat) {
                QKeyEvent again(QEvent::KeyPress, key.key(), key.keyboardModifiers(), QString(), true);
                QApplication::sendEvent(label, &again);
            }
            QTest::keyRelease(label, key.key(), key.keyboardModifiers());
        }
        QCOMPARE(spy.count(), clicks);
    }

    // Tab reaches the link; a click opens it without taking the focus; a
    // screen reader finds a link, named by its caption, whose press action
    // opens it.
    void focusAndScreenReaders()
    {
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.widget));
        velorith::qt::LinkLabel *label = form.ui.link;
        QCOMPARE(label->focusPolicy(), Qt::TabFocus);
        QSignalSpy spy(label, &velorith::qt::LinkLabel::clicked);
        // The window gave its only stop the focus when it opened.
        QVERIFY(label->hasFocus());
        label->clearFocus();
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!label->hasFocus());

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Link);
        QCOMPARE(accessible->text(QAccessible::Name), label->text());
        QVERIFY(accessible->state().focusable);
        QVERIFY(accessible->actionInterface());
        QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(spy.count(), 2);
    }

    // The colour and the underline come from the form: the label must show
    // them, also when the form's own colours are set again later, as a
    // dialog does when it sets its background after its controls exist.
    void look_data()
    {
        QTest::addColumn<QColor>("labelColour"); // set on the label as uic sets a form's palette
        QTest::addColumn<bool>("formRecoloured");
        QTest::addColumn<QColor>("shownColour");
        QTest::newRow("blue from the form") << QColor() << false << QColor(0, 0, 255);
        QTest::newRow("form recoloured after") << QColor() << true << QColor(0, 0, 255);
        QTest::newRow("another colour") << QColor(128, 0, 64) << false << QColor(128, 0, 64);
    }

    void look()
    {
        QFETCH(QColor, labelColour);
        QFETCH(bool, formRecoloured);
        QFETCH(QColor, shownColour);
        Form form;
        velorith::qt::LinkLabel *label = form.ui.link;
        if (labelColour.isValid()) {
            QPalette palette = label->palette();
            for (const auto group : {QPalette::Active, QPalette::Inactive})
                palette.setColor(group, QPalette::WindowText, labelColour);
            label->setPalette(palette);
        }
        const QColor background(192, 220, 192);
        if (formRecoloured) {
            QPalette palette = form.widget.palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            palette.setColor(QPalette::Window, background);
            form.widget.setPalette(palette);
        }
        QVERIFY(QTest::qWaitForWindowExposed(&form.widget));
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);

        // Every pixel is the background, the text colour or a blend of the
        // two (anti-aliasing); some are the text colour itself.
        const QImage shown = form.widget.grab(label->geometry()).toImage();
        const auto distance = [](const QColor &a, double r, double g, double b) {
            return std::hypot(a.red() - r, a.green() - g, a.blue() - b);
        };
        int widestTextRow = 0;
        for (int y = 0; y < shown.height(); ++y) {
            int rowText = 0;
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                double best = 1e9;
                for (int step = 0; step <= 32; ++step) {
                    const double t = step / 32.0;
                    best = std::min(best, distance(c, background.red() + t * (shownColour.red() - background.red()),
                                                   background.green() + t * (shownColour.green() - background.green()),
                                                   background.blue() + t * (shownColour.blue() - background.blue())));
                }
                QVERIFY2(best < 24.0, qPrintable(QStringLiteral("pixel %1,%2 is %3, no blend of %4 and %5")
                                                     .arg(x).arg(y).arg(c.name(), background.name(),
                                                                        shownColour.name())));
                if (distance(c, shownColour.red(), shownColour.green(), shownColour.blue()) < 60.0)
                    ++rowText;
            }
            widestTextRow = std::max(widestTextRow, rowText);
        }
        // The underline: one row of the text colour nearly as wide as the text.
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(widestTextRow >= textWidth * 8 / 10,
                 qPrintable(QStringLiteral("widest row of text colour %1, text %2 wide")
                                .arg(widestTextRow).arg(textWidth)));
    }
};

QTEST_MAIN(TestLinkLabel)
#include "test_link_label.moc"
