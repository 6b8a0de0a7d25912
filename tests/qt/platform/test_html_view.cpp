// The HTML view the instruction page is shown in: local pages only, web
// addresses handed to the desktop, nothing loaded from outside the page's
// folder, and its Visible property apart from the widget's own visibility.

#include "qt/platform/html_view.h"
#include "qt/platform/shell.h"
#include "qt/window_fixture.h"
#include "qt/window_test_main.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>

using namespace velorith::qt;
using namespace Qt::Literals::StringLiterals;

namespace {

// Runs HtmlView against a small site written afresh to a temporary folder for each test row. init
// lays out pages and pictures inside the site folder and one level above it, and swaps in a shell
// opener that records requests in m_opened; cleanup undoes the process-wide changes and deletes
// the folder. A test writes index.html through WritePage, navigates to it, then clicks a link or
// asks the document for a picture. The verdict comes from the page text, the recorded requests and
// the recorded error boxes.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed check returns from this helper only: the test is marked as failed, but the caller
    // carries on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray SmallPng()
{
    QImage image(4, 4, QImage::Format_RGB32);
    // A new QImage has uninitialized pixels, so it is filled before being encoded.
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the PNG is made in memory and no file is needed.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What the page got for a picture: the decoded image, or its bytes.
bool IsPicture(const QVariant &resource)
{
    // Being convertible is not enough: a null image means that nothing was decoded and counts as
    // no picture.
    if (resource.canConvert<QImage>() && !resource.value<QImage>().isNull())
        return true;
    if (resource.canConvert<QPixmap>() && !resource.value<QPixmap>().isNull())
        return true;
    // Raw bytes count only if they decode; for empty or foreign data fromData gives a null image.
    return resource.typeId() == QMetaType::QByteArray && !QImage::fromData(resource.toByteArray()).isNull();
}

// Clicks the middle of the first occurrence of `text` in the browser.
bool ClickText(HtmlView &browser, const QString &text)
{
    QTextCursor found = browser.document()->find(text);
    if (found.isNull())
        return false;
    QTextCursor middle(browser.document());
    // Halfway through the match, away from its edges: for a six-letter word at positions 0 to 6
    // the cursor goes to 3.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    const QRect rect = browser.cursorRect(middle);
    // cursorRect is in viewport coordinates, so the click must go to the viewport and not to the
    // browser widget.
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, rect.center());
    return true;
}

} // namespace

class TestHtmlView : public QObject {
    Q_OBJECT

    // <root>/site/index.html, with other.html and pic.png beside it and
    // outside.html, outside.png one folder up.
    std::unique_ptr<QTemporaryDir> m_root;
    QList<ShellRequest> m_opened;
    // Held from init to cleanup, so that the opener in force before the test can be put back.
    ShellOpener m_previousOpener;

    // Usable only between init and cleanup, while m_root holds a folder.
    QString Site() const { return m_root->path() + u"/site"_s; }
    QString Index() const { return Site() + u"/index.html"_s; }

    void WritePage(const QString &body)
    {
        // The declared charset must agree with toUtf8, or the Russian text the tests search for
        // would be misread.
        WriteFile(Index(), (u"<html><head><meta charset=\"utf-8\"></head><body>"_s + body + u"</body></html>"_s).toUtf8());
    }

private Q_SLOTS:
    void init()
    {
        // A new folder for each row also means that link.png, which one test creates for every
        // row, does not exist yet when it is made.
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        // Creates site and site/pictures in one call; it must come before the writes, since QFile
        // does not create missing folders.
        QVERIFY(QDir(m_root->path()).mkpath(u"site/pictures"_s));
        WriteFile(Site() + u"/other.html"_s, "<html><body><p>Другая страница</p></body></html>");
        WriteFile(Site() + u"/pic.png"_s, SmallPng());
        WriteFile(Site() + u"/pictures/deep.png"_s, SmallPng());
        WriteFile(m_root->path() + u"/outside.html"_s, "<html><body><p>Снаружи</p></body></html>");
        WriteFile(m_root->path() + u"/outside.png"_s, SmallPng());
        m_opened.clear();
        // The recorder captures this test object, so it must not stay installed after the test.
        m_previousOpener = SetShellOpener([this](const ShellRequest &request) { m_opened << request; });
    }

    void cleanup()
    {
        SetShellOpener(m_previousOpener);
        // The navigator is static and thus shared by all views. Clearing it here also covers a
        // test that fails before its own reset, whose navigator refers to a local list.
        HtmlView::SetNavigator({});
        m_root.reset();
    }

    void visibleIsItsOwnProperty()
    {
        WritePage(u"<p>Страница</p>"_s);
        HtmlView browser;
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        browser.Navigate(Index());
        QVERIFY(browser.toPlainText().contains(u"Страница"_s));
        // setProperty returns true only for a declared property; for an unknown name it would add
        // a dynamic one and return false.
        QVERIFY(browser.setProperty("Visible", false));
        QCOMPARE(browser.Visible(), false);
        QVERIFY(browser.isVisible()); // the widget stays shown
        browser.SetVisible(true);
        QCOMPARE(browser.property("Visible").toBool(), true);
    }

    void missingPageShowsNothing()
    {
        ShownBoxes boxes;
        HtmlView browser;
        // A missing file is a quiet case: the view stays blank and no error box appears.
        browser.Navigate(Site() + u"/nothing-here.html"_s);
        QVERIFY(browser.toPlainText().trimmed().isEmpty());
        QVERIFY(boxes.Boxes().isEmpty());
    }

    // Three outcomes are covered: web and mail addresses go to the opener and leave the page
    // alone, a page in the same folder replaces it, and the other targets neither open anything
    // nor change the text.
    void links_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("opened");     // what the desktop is asked to open; empty: nothing
        QTest::addColumn<QString>("pageAfter");  // text on the page after the click
        const QString here = u"Ссылка"_s;
        QTest::newRow("https address") << u"https://example.org/page?a=1"_s << u"https://example.org/page?a=1"_s << here;
        QTest::newRow("http address") << u"http://example.org/"_s << u"http://example.org/"_s << here;
        QTest::newRow("mail address") << u"mailto:info@example.org"_s << u"mailto:info@example.org"_s << here;
        QTest::newRow("page beside it opens here") << u"other.html"_s << QString() << u"Другая страница"_s;
        QTest::newRow("page outside its folder") << u"../outside.html"_s << QString() << here;
        QTest::newRow("absolute file outside") << u"file:///etc/hostname"_s << QString() << here;
        QTest::newRow("anchor on the page") << u"#end"_s << QString() << here;
        QTest::newRow("script") << u"javascript:alert(1)"_s << QString() << here;
        QTest::newRow("ftp") << u"ftp://example.org/file"_s << QString() << here;
        QTest::newRow("program") << u"file:///usr/bin/env"_s << QString() << here;
    }

    void links()
    {
        QFETCH(QString, href);
        QFETCH(QString, opened);
        QFETCH(QString, pageAfter);
        ShownBoxes boxes;
        WritePage(u"<p><a href=\"%1\">Ссылка</a></p><p><a name=\"end\">Конец</a></p>"_s.arg(href.toHtmlEscaped()));
        HtmlView browser;
        // A known size leaves room for the short first line, so that the link is inside the
        // viewport when it is clicked.
        browser.resize(400, 300);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        browser.Navigate(Index());
        QVERIFY(ClickText(browser, u"Ссылка"_s));

        if (opened.isEmpty()) {
            QVERIFY(m_opened.isEmpty());
        } else {
            QCOMPARE(m_opened.size(), 1);
            QCOMPARE(m_opened.at(0).verb, u"open"_s);
            // Compared as QUrl values, so the test depends on the address and not on how the
            // string was put together.
            QCOMPARE(QUrl(m_opened.at(0).file), QUrl(opened));
        }
        QVERIFY2(browser.toPlainText().contains(pageAfter), qPrintable(browser.toPlainText()));
        QVERIFY(boxes.Boxes().isEmpty());
    }

    void resourcesOnlyFromThePagesFolder_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("beside the page") << u"pic.png"_s << true;
        QTest::newRow("in a subfolder") << u"pictures/deep.png"_s << true;
        QTest::newRow("one folder up") << u"../outside.png"_s << false;
        // The path leaves the folder and returns to it, so the resolved location decides, not the
        // presence of two dots.
        QTest::newRow("up and back in") << u"../site/pic.png"_s << true;
        // The marker is filled in by the test itself: data functions run before init, when there
        // is no temporary folder to name yet.
        QTest::newRow("absolute path outside") << u"file://%1/outside.png"_s << false;
        QTest::newRow("missing") << u"nothing.png"_s << false;
        QTest::newRow("web address") << u"http://127.0.0.1:9/pic.png"_s << false;
        // The link's own name lies inside the folder while its target does not, so refusing it
        // requires following the link first.
        QTest::newRow("symbolic link leading out") << u"link.png"_s << false;
    }

    void resourcesOnlyFromThePagesFolder()
    {
        QFETCH(QString, src);
        QFETCH(bool, loaded);
        // Only one row has the marker; calling arg on a string without one makes Qt print a
        // warning.
        if (src.contains(u"%1"_s))
            src = src.arg(m_root->path());
        QVERIFY(QFile::link(m_root->path() + u"/outside.png"_s, Site() + u"/link.png"_s));
        WritePage(u"<p>Картинка <img src=\"%1\"></p>"_s.arg(src.toHtmlEscaped()));
        HtmlView browser;
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        browser.Navigate(Index());
        // Asks for the picture by the same address the page uses, so the answer shows what the
        // view let through without inspecting any pixels.
        const QVariant resource = browser.document()->resource(QTextDocument::ImageResource, QUrl(src));
        QCOMPARE(IsPicture(resource), loaded);
    }

    void navigationCanBeReplaced()
    {
        QStringList asked;
        // Captures a local list by reference, so it must be removed before this test returns.
        HtmlView::SetNavigator([&](HtmlView &, const QString &path) { asked << path; });
        WritePage(u"<p>Страница</p>"_s);
        HtmlView browser;
        browser.Navigate(Index());
        QCOMPARE(asked, QStringList{Index()});
        // The replacement stands in for loading altogether: it receives the path, and the view
        // stays without the page's text.
        QVERIFY(!browser.toPlainText().contains(u"Страница"_s));

        // An empty navigator brings back the built-in loading, and the same view can then show the
        // page.
        HtmlView::SetNavigator({});
        browser.Navigate(Index());
        QVERIFY(browser.toPlainText().contains(u"Страница"_s));
    }
};

VELORITH_WINDOW_TEST_MAIN(TestHtmlView)
#include "test_html_view.moc"
