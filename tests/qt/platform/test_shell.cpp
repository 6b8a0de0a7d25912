// The desktop's own opener behind the shell stand-in: only web and mail
// addresses reach the desktop, and only for the "open" verb, so a caption or
// a page cannot start programs or open other kinds of address through it.

#include "qt/platform/shell.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

using namespace velorith::qt;
using namespace Qt::Literals::StringLiterals;

// Stands where the desktop would open an address, for the schemes a test
// hands it.
class OpenedByDesktop : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void Open(const QUrl &url) { urls.append(url); }
};

class TestShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void desktopOpensWebAndMailOnly_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << u"open"_s << u"https://www.velorith.example/content/view/669/41/"_s
                               << u"https://www.velorith.example/content/view/669/41/"_s;
        QTest::newRow("http") << u"open"_s << u"http://www.velorith.example"_s << u"http://www.velorith.example"_s;
        QTest::newRow("scheme in capitals") << u"open"_s << u"HTTPS://www.velorith.example"_s
                                            << u"https://www.velorith.example"_s;
        QTest::newRow("mail") << u"open"_s << u"mailto:someone@velorith.example"_s
                              << u"mailto:someone@velorith.example"_s;
        QTest::newRow("address without a scheme is a web one") << u"open"_s << u"www.velorith.example"_s
                                                               << u"http://www.velorith.example"_s;
        QTest::newRow("other scheme") << u"open"_s << u"ftp://www.velorith.example/a"_s << QString();
        QTest::newRow("made-up scheme") << u"open"_s << u"velorith-test:run"_s << QString();
        QTest::newRow("other verb") << u"print"_s << u"https://www.velorith.example"_s << QString();
        QTest::newRow("empty") << u"open"_s << QString() << QString();
    }

    void desktopOpensWebAndMailOnly()
    {
        QFETCH(QString, verb);
        QFETCH(QString, file);
        QFETCH(QString, opened);
        OpenedByDesktop desktop;
        const QStringList schemes{u"http"_s, u"https"_s, u"mailto"_s, u"ftp"_s, u"velorith-test"_s};
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &desktop, "Open");
        SetShellOpener({}); // the desktop's own
        ShellExecute({nullptr, verb, file, u""_s, u""_s, kShowNormal});
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(desktop.urls, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    }
};

QTEST_MAIN(TestShell)
#include "test_shell.moc"
