// Where windows go: a window shown on the (offscreen) screen kept where it
// fits, moved onto the screen's free area where it does not. The rule of
// how far it moves is the model's, tested with its own table
// (tests/model/test_window_placement.cpp); how it looks under a real window
// manager is checked by check_placement.py.

#include "qt/platform/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

class TestWindowPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        velorith::qt::KeepOnScreen(window);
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
