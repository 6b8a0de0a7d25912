// Where windows go: a frame moved onto the screen's free area, as little as
// it takes, the title bar first when it is too big; and a window shown on
// the (offscreen) screen kept where it fits, moved on where it does not.
// How it looks under a real window manager is checked by
// check_placement.py.

#include "qt/platform/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

class TestWindowPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptOnArea_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("kept"); // the frame's top-left corner afterwards
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("fits: stays") << QRect(220, 119, 611, 526) << screen << QPoint(220, 119);
        QTest::newRow("fits exactly") << QRect(669, 498, 611, 526) << screen << QPoint(669, 498);
        QTest::newRow("off the right") << QRect(900, 119, 611, 526) << screen << QPoint(669, 119);
        QTest::newRow("off the bottom") << QRect(220, 700, 611, 526) << screen << QPoint(220, 498);
        QTest::newRow("off the left and top") << QRect(-50, -20, 611, 526) << screen << QPoint(0, 0);
        QTest::newRow("too tall: top on the area") << QRect(440, 238, 1220, 1031) << screen << QPoint(60, 0);
        QTest::newRow("too big: top-left on the area") << QRect(220, 119, 1400, 1100) << screen << QPoint(0, 0);
        QTest::newRow("area below a panel") << QRect(220, 10, 611, 526) << QRect(0, 32, 1280, 992)
                                            << QPoint(220, 32);
        QTest::newRow("second screen") << QRect(1500, 119, 611, 526) << QRect(1280, 0, 800, 600)
                                       << QPoint(1469, 74);
    }

    void keptOnArea()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QPoint, kept);
        const QRect result = velorith::KeptOnArea(frame, area);
        QCOMPARE(result.topLeft(), kept);
        QCOMPARE(result.size(), frame.size());
    }

    void keepOnScreen_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<bool>("fits");
        QTest::newRow("the stored place") << QPoint(220, 119) << true;
        QTest::newRow("the far corner") << QPoint(1000, 800) << false;
        QTest::newRow("above the screen") << QPoint(100, -300) << false;
    }

    // Before its first showing a window has no frame; its place is that of
    // the frame to come.
    void keepOnScreen()
    {
        QFETCH(QPoint, place);
        QFETCH(bool, fits);
        QWidget window;
        window.resize(609, 505);
        window.move(place);
        velorith::KeepOnScreen(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect frame = window.frameGeometry();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3×%4")
                                                       .arg(frame.x()).arg(frame.y())
                                                       .arg(frame.width()).arg(frame.height())));
        if (fits)
            QCOMPARE(frame.topLeft(), place);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
