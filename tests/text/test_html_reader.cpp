// The HTML reader: what a sink receives for each feature of a page, the
// damage it reads through, the page's own style sheet, encodings and
// limits, hostile pages, and the instruction page the program ships.

#include "byte_view.h"
#include "recording_sink.h"
#include "unopenable_texts.h"

#include "model/messages.h"
#include "text/html_reader.h"
#include "text/text_loader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>

using namespace velorith;
using velorith::test::RecordingSink;
using velorith::test::View;

namespace {

QString Read(const QByteArray &html, const TextLimits &limits = {})
{
    TextDocument document;
    if (!ReadHtml(View(html), document, limits))
        return document.Empty() ? QStringLiteral("refused") : QStringLiteral("refused, but kept text");
    return RecordingSink(document).Described();
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A paragraph end with a paragraph's spacing, as the browser's defaults
// give a <p>: 12 px, 180 twips, above and below; and with `before` and
// `after` twips.
QString Spaced(int before, int after)
{
    return QStringLiteral("¶(fi0 li0 ri0 sb%1 sa%2)").arg(before).arg(after);
}
const QString kP = Spaced(180, 180);
// A list item's paragraph end: the marker hangs 360 twips left of the text.
QString Item(int depth, int before = 0, int after = 0)
{
    return QStringLiteral("¶(fi-360 li%1 ri0 sb%2 sa%3)").arg(720 * depth).arg(before).arg(after);
}

void AddColumns()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("expected");
}

// The body of every table of pages and what they read as.
void CompareReading()
{
    QFETCH(QByteArray, html);
    QFETCH(QString, expected);
    QCOMPARE(Read(html), expected);
}

std::filesystem::path FixturesDir()
{
    return std::filesystem::path(VELORITH_FIXTURES_DIR) / "html";
}

} // namespace

class TestHtmlReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Blocks are paragraphs; adjoining margins collapse into the larger.
    void blocks_data()
    {
        AddColumns();
        QTest::newRow("text alone") << QByteArray("Hello") << QStringLiteral("Hello¶");
        QTest::newRow("empty page") << QByteArray("") << QString();
        QTest::newRow("only white space") << QByteArray(" \r\n\t ") << QString();
        QTest::newRow("paragraph") << QByteArray("<p>a</p>") << QStringLiteral("a") + kP;
        QTest::newRow("paragraphs collapse their margins")
            << QByteArray("<p>a</p><p>b</p>") << QStringLiteral("a") + kP + QStringLiteral("b") + Spaced(0, 180);
        QTest::newRow("p closed by the next p") << QByteArray("a<p>b<p>c</p>d")
                                                << QStringLiteral("a¶b") + kP + QStringLiteral("c") + Spaced(0, 180)
                                                       + QStringLiteral("d¶");
        QTest::newRow("p closed by a block") << QByteArray("<p>a<div>b</div>c")
                                             << QStringLiteral("a") + kP + QStringLiteral("b¶c¶");
        QTest::newRow("empty blocks show nothing") << QByteArray("<p></p><div> </div><p>a</p>")
                                                   << QStringLiteral("a") + kP;
        QTest::newRow("stray </p> ends a paragraph") << QByteArray("a</p>b") << QStringLiteral("a¶b¶");
        QTest::newRow("div") << QByteArray("a<div>b</div>c") << QStringLiteral("a¶b¶c¶");
        QTest::newRow("nested divs end one paragraph") << QByteArray("<div><div>a</div></div><div>b</div>")
                                                       << QStringLiteral("a¶b¶");
        QTest::newRow("inline text between blocks") << QByteArray("<div>a<p>b</p>c</div>")
                                                    << QStringLiteral("a¶b") + kP + QStringLiteral("c¶");
        QTest::newRow("h1") << QByteArray("<h1>T</h1>") << QStringLiteral("[b,fs48]T") + Spaced(270, 180);
        QTest::newRow("h2 to h6")
            << QByteArray("<h2>a</h2><h3>b</h3><h4>c</h4><h5>d</h5><h6>e</h6>")
            << QStringLiteral("[b,fs36]a") + Spaced(240, 180) + QStringLiteral("[b,fs29]b") + Spaced(30, 180)
                   + QStringLiteral("[b]c") + Spaced(0, 180) + QStringLiteral("[b,fs19]d") + Spaced(0, 60)
                   + QStringLiteral("[b,fs17]e") + Spaced(120, 60);
        QTest::newRow("a heading closes another") << QByteArray("<h1>a<h2>b</h2>")
                                                  << QStringLiteral("[b,fs48]a") + Spaced(270, 180)
                                                         + QStringLiteral("[b,fs36]b") + Spaced(60, 180);
        QTest::newRow("any heading's end tag ends a heading") << QByteArray("<h1>a</h3>b")
                                                              << QStringLiteral("[b,fs48]a") + Spaced(270, 180)
                                                                     + QStringLiteral("b¶");
        QTest::newRow("line break") << QByteArray("a<br>b") << QStringLiteral("a↵b¶");
        QTest::newRow("line breaks, an empty line") << QByteArray("a<br><br>b") << QStringLiteral("a↵↵b¶");
        QTest::newRow("line break at a paragraph's end shows nothing")
            << QByteArray("<div>a<br></div><div>b<br><br></div>") << QStringLiteral("a¶b↵¶");
        QTest::newRow("line break alone is an empty line") << QByteArray("<div><br></div>a")
                                                           << QStringLiteral("¶a¶");
        QTest::newRow("</br> is a line break") << QByteArray("a</br>b") << QStringLiteral("a↵b¶");
        QTest::newRow("white space around a line break") << QByteArray("a <br> b") << QStringLiteral("a↵b¶");
        QTest::newRow("horizontal rule") << QByteArray("a<hr>b") << QStringLiteral("a¶b¶");
        QTest::newRow("center") << QByteArray("<center>a</center>") << QStringLiteral("a¶C");
        QTest::newRow("align attribute") << QByteArray("<p align=right>a</p><div align=\"Center\">b</div>")
                                         << QStringLiteral("a¶R(fi0 li0 ri0 sb180 sa180)b¶C");
        QTest::newRow("alignment is inherited") << QByteArray("<div align=center><p>a</p></div>")
                                                << QStringLiteral("a¶C(fi0 li0 ri0 sb180 sa180)");
        QTest::newRow("blockquote indents both sides") << QByteArray("<blockquote>a</blockquote>")
                                                       << QStringLiteral("a¶(fi0 li720 ri720 sb180 sa180)");
        QTest::newRow("definition list") << QByteArray("<dl><dt>term<dd>meaning<dt>next</dl>")
                                         << QStringLiteral("term¶(fi0 li0 ri0 sb180 sa0)meaning¶(fi0 li720 ri0 sb0 sa0)"
                                                           "next¶(fi0 li0 ri0 sb0 sa180)");
        QTest::newRow("html, head and body") << QByteArray("<!DOCTYPE html><html><head><title>T</title></head>"
                                                           "<body><p>a</p></body></html>")
                                             << QStringLiteral("a") + kP;
        QTest::newRow("text after </body> and </html>") << QByteArray("<body>a</body>b</html>c")
                                                        << QStringLiteral("abc¶");
    }
    void blocks() { CompareReading(); }

    void inlineFormats_data()
    {
        AddColumns();
        QTest::newRow("bold") << QByteArray("a<b>b</b><strong>c</strong>") << QStringLiteral("a[b]bc¶");
        QTest::newRow("italic") << QByteArray("a<i>b</i><em>c</em><cite>d</cite>") << QStringLiteral("a[i]bcd¶");
        QTest::newRow("underline") << QByteArray("a<u>b</u><ins>c</ins>") << QStringLiteral("a[u]bc¶");
        QTest::newRow("struck out") << QByteArray("a<s>b</s><strike>c</strike><del>d</del>")
                                    << QStringLiteral("a[s]bcd¶");
        QTest::newRow("nested") << QByteArray("a<b>b<i>c<u>d</u></i></b>") << QStringLiteral("a[b]b[b,i]c[b,i,u]d¶");
        QTest::newRow("end tags out of order") << QByteArray("a<b>b<i>c</b>d</i><u>e</u>")
                                               << QStringLiteral("a[b]b[b,i]cd[u]e¶");
        QTest::newRow("unclosed to the end") << QByteArray("a<b>b<p>c") << QStringLiteral("a[b]b¶[b]c") + kP;
        QTest::newRow("end tag with nothing open") << QByteArray("</b>a</i>") << QStringLiteral("a¶");
        QTest::newRow("big and small") << QByteArray("a<big>b</big><small>c</small>")
                                       << QStringLiteral("a[fs29]b[fs20]c¶");
        QTest::newRow("font") << QByteArray("a<font color=\"#ff0000\" size=5>b</font><font size=-1>c</font>")
                              << QStringLiteral("a[fs36,cf#ff0000]b[fs20]c¶");
        QTest::newRow("span and a are plain") << QByteArray("<span>a</span><a href=\"x\">b</a>")
                                              << QStringLiteral("ab¶");
        QTest::newRow("inline format across blocks") << QByteArray("<b>a<p>b</p></b>c")
                                                     << QStringLiteral("[b]a¶[b]b") + kP + QStringLiteral("c¶");
        QTest::newRow("the space takes the format it was in") << QByteArray("<u>a </u>b")
                                                              << QStringLiteral("[u]a b¶");
    }
    void inlineFormats() { CompareReading(); }

    void whiteSpace_data()
    {
        AddColumns();
        QTest::newRow("runs collapse") << QByteArray("a  \t\r\n b") << QStringLiteral("a b¶");
        QTest::newRow("none at a paragraph's start or end") << QByteArray("<p>  a  </p>  <p> b </p>")
                                                            << QStringLiteral("a") + kP + QStringLiteral("b")
                                                                   + Spaced(0, 180);
        QTest::newRow("one space across tags") << QByteArray("a <b> b </b> c") << QStringLiteral("a [b]b c¶");
        QTest::newRow("no space where none was") << QByteArray("a<b>b</b>c") << QStringLiteral("a[b]bc¶");
        QTest::newRow("form feed is white space") << QByteArray("a\fb") << QStringLiteral("a b¶");
        QTest::newRow("no-break space stays") << QByteArray("a&nbsp;&nbsp;b \xc2\xa0 c")
                                              << QStringLiteral("a\u00A0\u00A0b \u00A0 c¶");
        QTest::newRow("pre keeps white space") << QByteArray("<pre>a  b\n\tc</pre>")
                                               << QStringLiteral("a  b↵\tc") + kP;
        QTest::newRow("pre drops its first line feed") << QByteArray("<pre>\na</pre><pre>\r\n\nb</pre>")
                                                       << QStringLiteral("a") + kP + QStringLiteral("↵b")
                                                              + Spaced(0, 180);
        QTest::newRow("pre's last line feed shows nothing") << QByteArray("<pre>a\n</pre>")
                                                            << QStringLiteral("a") + kP;
        QTest::newRow("pre, CR LF and CR are line ends") << QByteArray("<pre>a\r\nb\rc</pre>")
                                                         << QStringLiteral("a↵b↵c") + kP;
        QTest::newRow("pre with tags inside") << QByteArray("<pre>a <b> b</b>\n c</pre>")
                                              << QStringLiteral("a [b] b↵ c") + kP;
        QTest::newRow("references for white space") << QByteArray("a&#32;&#10;&#9;b<pre>c&#10;d</pre>")
                                                     << QStringLiteral("a b¶c↵d") + kP;
    }
    void whiteSpace() { CompareReading(); }

    // Named references need their ';'; an unknown or malformed one is its text.
    void entities_data()
    {
        AddColumns();
        QTest::newRow("markup characters") << QByteArray("&lt;b&gt; &amp; &quot;&apos;")
                                           << QStringLiteral("<b> & \"'¶");
        QTest::newRow("typography of a Russian page")
            << QByteArray("&laquo;&raquo; &mdash; &ndash; &hellip; &bdquo;&ldquo; &copy; &numero; &deg; &bull; &euro;")
            << QStringLiteral("«» — – … „“ © № ° • €¶");
        QTest::newRow("Latin-1 and Greek") << QByteArray("&eacute;&Auml;&szlig;&yuml;&alpha;&Omega;&thetasym;")
                                           << QStringLiteral("éÄßÿαΩϑ¶");
        QTest::newRow("decimal") << QByteArray("&#1071;&#1103;") << QStringLiteral("Яя¶");
        QTest::newRow("hex") << QByteArray("&#x42F;&#X44f;&#x1F600;") << QStringLiteral("Яя\U0001F600¶");
        QTest::newRow("numeric without ;") << QByteArray("&#1071a &#x42Fz") << QStringLiteral("Яa Яz¶");
        QTest::newRow("Windows-1252's characters for 0x80 to 0x9F") << QByteArray("&#150;&#x93;&#128;")
                                                                    << QStringLiteral("–“€¶");
        QTest::newRow("out of range") << QByteArray("&#0;&#x110000;&#xD800;&#99999999999999999999;")
                                      << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD¶");
        QTest::newRow("control characters are not shown") << QByteArray("a&#1;&#x7F;&#x81;b")
                                                          << QStringLiteral("ab¶");
        QTest::newRow("named without ;") << QByteArray("&amp &copy 2024") << QStringLiteral("&amp &copy 2024¶");
        QTest::newRow("unknown name") << QByteArray("&unknown; &AMP; &verylongname;")
                                      << QStringLiteral("&unknown; &AMP; &verylongname;¶");
        QTest::newRow("no digits") << QByteArray("&#; &#x; &#xg;") << QStringLiteral("&#; &#x; &#xg;¶");
        QTest::newRow("a lone ampersand") << QByteArray("a & b &") << QStringLiteral("a & b &¶");
        QTest::newRow("ampersands before a reference") << QByteArray("&&&amp;") << QStringLiteral("&&&¶");
    }
    void entities() { CompareReading(); }

    // Each item a paragraph: its marker and a tab, hanging left of its text.
    void lists_data()
    {
        AddColumns();
        QTest::newRow("unordered") << QByteArray("<ul><li>a</li><li>b</li></ul>")
                                   << QStringLiteral("•\ta") + Item(1, 180) + QStringLiteral("•\tb") + Item(1, 0, 180);
        QTest::newRow("ordered") << QByteArray("<ol><li>a<li>b</ol>")
                                 << QStringLiteral("1.\ta") + Item(1, 180) + QStringLiteral("2.\tb") + Item(1, 0, 180);
        QTest::newRow("start and value") << QByteArray("<ol start=\"3\"><li>a<li value=10>b<li>c</ol>")
                                         << QStringLiteral("3.\ta") + Item(1, 180) + QStringLiteral("10.\tb") + Item(1)
                                                + QStringLiteral("11.\tc") + Item(1, 0, 180);
        QTest::newRow("negative and absurd numbers") << QByteArray("<ol start=-2><li>a<li value=99999999999999>b</ol>")
                                                     << QStringLiteral("-2.\ta") + Item(1, 180)
                                                            + QStringLiteral("1000000000.\tb") + Item(1, 0, 180);
        QTest::newRow("nested, a bullet for each depth")
            << QByteArray("<ul><li>a<ul><li>b<ul><li>c<ul><li>d</ul></ul></ul><li>e</ul>")
            << QStringLiteral("•\ta") + Item(1, 180) + QStringLiteral("◦\tb") + Item(2) + QStringLiteral("▪\tc")
                   + Item(3) + QStringLiteral("▪\td") + Item(4) + QStringLiteral("•\te") + Item(1, 0, 180);
        QTest::newRow("ordered inside unordered") << QByteArray("<ul><li>a<ol><li>b</ol></ul>")
                                                  << QStringLiteral("•\ta") + Item(1, 180) + QStringLiteral("1.\tb")
                                                         + Item(2, 0, 180);
        QTest::newRow("an item's paragraphs") << QByteArray("<ul><li><p>a</p><p>b</p></ul>")
                                              << QStringLiteral("•\ta") + Item(1, 180, 180) + QStringLiteral("b")
                                                     + QStringLiteral("¶(fi0 li720 ri0 sb0 sa180)");
        QTest::newRow("an empty item keeps its number") << QByteArray("<ol><li></li><li>b</ol>")
                                                        << QStringLiteral("1.\t") + Item(1, 180)
                                                               + QStringLiteral("2.\tb") + Item(1, 0, 180);
        QTest::newRow("a list first in an item") << QByteArray("<ol><li><ul><li>a</ul></ol>")
                                                 << QStringLiteral("1.\t") + Item(1, 180) + QStringLiteral("◦\ta")
                                                        + Item(2, 0, 180);
        QTest::newRow("item outside a list") << QByteArray("<li>a") << QStringLiteral("•\ta") + Item(1);
        QTest::newRow("text after the list") << QByteArray("<ul><li>a</ul>b")
                                             << QStringLiteral("•\ta") + Item(1, 180, 180) + QStringLiteral("b¶");
        QTest::newRow("white space around items") << QByteArray("<ul>\n <li> a </li>\n</ul>")
                                                  << QStringLiteral("•\ta") + Item(1, 180, 180);
        QTest::newRow("marker in the item's format") << QByteArray("<ol><li><b>a</b></ol>")
                                                     << QStringLiteral("1.\t[b]a") + Item(1, 180, 180);
        QTest::newRow("marker takes the item's own format") << QByteArray("<ol style=\"color:red\"><li>a</ol>")
                                                            << QStringLiteral("[cf#ff0000]1.\ta") + Item(1, 180, 180);
    }
    void lists() { CompareReading(); }

    // A row a paragraph, cells parted by tabs, header cells bold.
    void tables_data()
    {
        AddColumns();
        QTest::newRow("rows and cells") << QByteArray("<table><tr><th>h1</th><th>h2</th></tr>"
                                                      "<tr><td>a</td><td>b</td></tr></table>after")
                                        << QStringLiteral("[b]h1\th2¶a\tb¶after¶");
        QTest::newRow("end tags left out") << QByteArray("<table><tr><td>a<td>b<tr><td>c</table>")
                                           << QStringLiteral("a\tb¶c¶");
        QTest::newRow("row implied") << QByteArray("<table><td>a<td>b</table>") << QStringLiteral("a\tb¶");
        QTest::newRow("sections") << QByteArray("<table><thead><tr><th>h<tbody><tr><td>a<tfoot><tr><td>f</table>")
                                  << QStringLiteral("[b]h¶a¶f¶");
        QTest::newRow("empty cells keep their place") << QByteArray("<table><tr><td><td>b<td><td>d</table>")
                                                      << QStringLiteral("\tb\t\td¶");
        QTest::newRow("white space in and between cells")
            << QByteArray("<table>\n <tr>\n  <td> a </td>\n  <td> b c </td>\n </tr>\n</table>")
            << QStringLiteral("a\tb c¶");
        QTest::newRow("paragraphs in a cell") << QByteArray("<table><tr><td><p>a</p><p>b</p></td></tr></table>")
                                              << QStringLiteral("a") + kP + QStringLiteral("b") + Spaced(0, 180);
        QTest::newRow("caption") << QByteArray("<table><caption>T</caption><tr><td>a</table>")
                                 << QStringLiteral("T¶Ca¶");
        QTest::newRow("table inside a cell")
            << QByteArray("<table><tr><td>a<table><tr><td>x<td>y</table>b<td>c</table>")
            << QStringLiteral("a¶x\ty¶b\tc¶");
        QTest::newRow("a table closes a p") << QByteArray("<p>a<table><tr><td>b</table>c")
                                            << QStringLiteral("a") + kP + QStringLiteral("b¶c¶");
        QTest::newRow("a cell closes a p in the cell before") << QByteArray("<table><tr><td><p>a<td>b</table>")
                                                              << QStringLiteral("a") + kP + QStringLiteral("\tb¶");
        QTest::newRow("cells outside a table are not cells") << QByteArray("<td>a</td><tr>b</tr>")
                                                             << QStringLiteral("ab¶");
        QTest::newRow("table rows line up from the left") << QByteArray("<center><table><tr><td>a</table></center>")
                                                          << QStringLiteral("a¶");
        QTest::newRow("a cell's text-align is not the row's")
            << QByteArray("<table style=\"text-align: right\"><tr><td style=\"text-align: center\">a</table>")
            << QStringLiteral("a¶R");
        QTest::newRow("align on cells is not the row's")
            << QByteArray("<table align=center><tr><td align=right>a</table>") << QStringLiteral("a¶");
    }
    void tables() { CompareReading(); }

    // Never shown: scripts, style sheets, comments, the head.
    void notShown_data()
    {
        AddColumns();
        QTest::newRow("script") << QByteArray("a<script>document.write('<b>x</b>')</script>b")
                                << QStringLiteral("ab¶");
        QTest::newRow("script, what looks like its end tag") << QByteArray("a<script>x='</scr'+'ipt>'</script>b")
                                                             << QStringLiteral("ab¶");
        QTest::newRow("script in capitals, end tag with a space") << QByteArray("a<SCRIPT>x</Script >b")
                                                                  << QStringLiteral("ab¶");
        QTest::newRow("script never closed") << QByteArray("a<script>x<p>y") << QStringLiteral("a¶");
        QTest::newRow("style") << QByteArray("a<style>b{color:red}</style>b") << QStringLiteral("ab¶");
        QTest::newRow("title") << QByteArray("<title>T</title>a") << QStringLiteral("a¶");
        QTest::newRow("head") << QByteArray("<head><meta charset=utf-8><link rel=x>\n<base href=x></head>a")
                              << QStringLiteral("a¶");
        QTest::newRow("text ends the head") << QByteArray("<head>a<title>T</title>") << QStringLiteral("a¶");
        QTest::newRow("body ends the head") << QByteArray("<head><title>T</title><body>a") << QStringLiteral("a¶");
        QTest::newRow("comment") << QByteArray("a<!-- <b>x</b> -->b") << QStringLiteral("ab¶");
        QTest::newRow("empty comments") << QByteArray("a<!-->b<!--->c<!---->d") << QStringLiteral("abcd¶");
        QTest::newRow("comment never closed") << QByteArray("a<!-- b") << QStringLiteral("a¶");
        QTest::newRow("doctype and processing instruction") << QByteArray("<!DOCTYPE html><?xml version=\"1.0\"?>a")
                                                            << QStringLiteral("a¶");
        QTest::newRow("iframe, noembed, noframes") << QByteArray("a<iframe>x</iframe><noembed>y</noembed>"
                                                                 "<noframes>z</noframes>b")
                                                   << QStringLiteral("ab¶");
        QTest::newRow("template") << QByteArray("a<template><p>x</p><br></template>b") << QStringLiteral("ab¶");
        QTest::newRow("unknown elements vanish, their text stays")
            << QByteArray("a<blink>b</blink><x-custom attr=1>c</x-custom><noscript>d</noscript>")
            << QStringLiteral("abcd¶");
        QTest::newRow("images and inputs show nothing") << QByteArray("a<img src=x alt=y><input value=z>b")
                                                        << QStringLiteral("ab¶");
        QTest::newRow("textarea and xmp show their text as written")
            << QByteArray("<textarea>\na <b> b&lt;</textarea><xmp>&lt;</xmp>")
            << QStringLiteral("a <b> b<¶&lt;") + kP;
    }
    void notShown() { CompareReading(); }

    // Damage reads as text, as browsers read it.
    void damage_data()
    {
        AddColumns();
        QTest::newRow("stray <") << QByteArray("a < b <3 << c") << QStringLiteral("a < b <3 << c¶");
        QTest::newRow("< before a space is text") << QByteArray("a< b>c") << QStringLiteral("a< b>c¶");
        QTest::newRow("< at the end") << QByteArray("a<") << QStringLiteral("a<¶");
        QTest::newRow("</ at the end") << QByteArray("a</") << QStringLiteral("a</¶");
        QTest::newRow("tag cut short at the end") << QByteArray("a<b class=\"x") << QStringLiteral("a¶");
        QTest::newRow("tag without its >") << QByteArray("a<b c") << QStringLiteral("a¶");
        QTest::newRow("> in a quoted attribute") << QByteArray("<b title=\"a>b\">c</b>") << QStringLiteral("[b]c¶");
        QTest::newRow("odd attributes") << QByteArray("<b =x 'y'=z a=\"1\" a='2' c=d/>e</b>")
                                        << QStringLiteral("[b]e¶");
        QTest::newRow("self-closing slash on an element is nothing") << QByteArray("<b/>a</b>b")
                                                                     << QStringLiteral("[b]ab¶");
        QTest::newRow("</> and end tags not starting with a letter") << QByteArray("a</>b</ c>d</1>e")
                                                                     << QStringLiteral("abde¶");
        QTest::newRow("NUL and control bytes") << QByteArray("a\0b\x01\x1b\x7f" "c", 7) << QStringLiteral("abc¶");
        QTest::newRow("tag names in any case") << QByteArray("<B>a</b><P>b</P>") << QStringLiteral("[b]a¶b") + kP;
        QTest::newRow("tag names longer than any known") << QByteArray("<blockquotes>a</blockquotes>")
                                                         << QStringLiteral("a¶");
    }
    void damage() { CompareReading(); }

    // The page's own style sheet: simple rules, cascade by specificity.
    void styleSheet_data()
    {
        AddColumns();
        QTest::newRow("the instruction page's title")
            << QByteArray("<style>p.title { font-size: 13pt; font-weight: bold; color: #000080; margin-top: 2px;"
                          " margin-bottom: 8px; } p { margin-top: 4px; margin-bottom: 4px; }</style>"
                          "<p class=\"title\">T</p><p>x</p>")
            << QStringLiteral("[b,fs26,cf#000080]T") + Spaced(30, 120) + QStringLiteral("x") + Spaced(0, 60);
        QTest::newRow("body's look inherited") << QByteArray("<style>body { font-size: 10pt; color: #202020 }</style>"
                                                             "<body><h1>a</h1>b</body>")
                                               << QStringLiteral("[b,fs40,cf#202020]a") + Spaced(270, 180)
                                                      + QStringLiteral("[fs20,cf#202020]b¶");
        QTest::newRow("class") << QByteArray("<style>.n { color: navy }</style>a<span class=n>b</span>")
                               << QStringLiteral("a[cf#000080]b¶");
        QTest::newRow("several classes")
            << QByteArray("<style>.a { color: red } .b { color: blue } .a.b { font-weight: bold }"
                          "</style><i class=\"b  a\">x</i><i class=a>y</i>")
            << QStringLiteral("[b,i,cf#0000ff]x[i,cf#ff0000]y¶");
        QTest::newRow("classes are case-sensitive") << QByteArray("<style>.a { color: red }</style><i class=A>x</i>")
                                                    << QStringLiteral("[i]x¶");
        QTest::newRow("element names are not") << QByteArray("<style>B { color: red }</style><b>x</b>")
                                               << QStringLiteral("[b,cf#ff0000]x¶");
        QTest::newRow("descendant") << QByteArray("<style>table.t th { color: navy } div b { color: red }</style>"
                                                  "<b>a</b><div><i><b>b</b></i></div>"
                                                  "<table class=t><tr><th>c</table><table><tr><th>d</table>")
                                    << QStringLiteral("[b]a¶[b,i,cf#ff0000]b¶[b,cf#000080]c¶[b]d¶");
        QTest::newRow("more specific wins, then the later")
            << QByteArray("<style>p.x { color: red } p { color: blue } .x { color: green } i { color: red }"
                          " i { color: blue }</style><p class=x>a</p><i>b</i>")
            << QStringLiteral("[cf#ff0000]a") + kP + QStringLiteral("[i,cf#0000ff]b¶");
        QTest::newRow("a list of selectors") << QByteArray("<style>b, i { color: red }</style><b>a</b><i>b</i>")
                                             << QStringLiteral("[b,cf#ff0000]a[i,cf#ff0000]b¶");
        QTest::newRow("style attribute") << QByteArray("<style>b { color: red }</style><b style=\"color: blue\">a</b>")
                                         << QStringLiteral("[b,cf#0000ff]a¶");
        QTest::newRow("page rules above the element's own")
            << QByteArray("<style>b { font-weight: normal }</style><b>a</b>") << QStringLiteral("a¶");
        QTest::newRow("!important weighs nothing more")
            << QByteArray("<style>b { color: red !important } b { color: blue }</style><b>a</b>")
            << QStringLiteral("[b,cf#0000ff]a¶");
        QTest::newRow("comments and old-style hiding")
            << QByteArray("<style><!-- /* b { color: red } */ i { color: blue } --></style><b>a</b><i>b</i>")
            << QStringLiteral("[b]a[i,cf#0000ff]b¶");
        QTest::newRow("at-rules passed over")
            << QByteArray("<style>@import url(x.css); @media print { b { color: red } }"
                          " i { color: blue }</style><b>a</b><i>b</i>")
            << QStringLiteral("[b]a[i,cf#0000ff]b¶");
        QTest::newRow("selectors it does not take") << QByteArray("<style>#x, b:hover, p > b, b + i, [a], b::before"
                                                                  " { color: red } i { color: blue }</style>"
                                                                  "<p><b id=x>a</b><i a>b</i></p>")
                                                    << QStringLiteral("[b]a[i,cf#0000ff]b") + kP;
        QTest::newRow("a bad selector spoils only itself") << QByteArray("<style>b:hover, i { color: red }</style>"
                                                                         "<b>a</b><i>b</i>")
                                                           << QStringLiteral("[b]a[i,cf#ff0000]b¶");
        QTest::newRow("unknown properties and values")
            << QByteArray("<style>b { colour: red; color: bogus; font-size: -3pt;"
                          " font-weight: 1200; margin: auto; float: left }</style><b>a</b>")
            << QStringLiteral("[b]a¶");
        QTest::newRow("a declaration cut short") << QByteArray("<style>b { color: red; font-size</style><b>a</b>")
                                                 << QStringLiteral("[b,cf#ff0000]a¶");
        QTest::newRow("font sizes")
            << QByteArray("<style>b { font-size: 12px } i { font-size: 2em } u { font-size: 150% }"
                          " s { font-size: x-large } sub { font-size: 0.25in }</style>"
                          "<b>a</b><i>b</i><u>c</u><s>d</s><sub>e</sub>")
            << QStringLiteral("[b,fs18]a[i,fs48]b[u,fs36]c[s,fs36]d[fs36]e¶");
        QTest::newRow("relative sizes from the parent's") << QByteArray("<div style=\"font-size: 10pt\">"
                                                                        "<b style=\"font-size: 150%\">a</b></div>")
                                                          << QStringLiteral("[b,fs30]a¶");
        QTest::newRow("absurd sizes held in range") << QByteArray("<b style=\"font-size: 99999999999pt\">a</b>"
                                                                  "<i style=\"font-size: 0\">b</i>")
                                                    << QStringLiteral("[b,fs3276]a[i,fs1]b¶");
        QTest::newRow("margins") << QByteArray("<p style=\"margin-top: 10pt; margin-bottom: 1em\">a</p>"
                                               "<p style=\"margin: 2px 0 0.5in\">b</p>")
                                 << QStringLiteral("a") + Spaced(200, 240) + QStringLiteral("b") + Spaced(0, 720);
        QTest::newRow("margins held in range") << QByteArray("<p style=\"margin-top: -5px; margin-bottom: 99in\">a</p>")
                                               << QStringLiteral("a") + Spaced(0, 31680);
        QTest::newRow("colours") << QByteArray("<style>b { color: #abc } i { color: rgb(255, 0, 10%) }"
                                               " u { color: NAVY } s { color: #12345 }</style>"
                                               "<b>a</b><i>b</i><u>c</u><s>d</s>")
                                 << QStringLiteral("[b,cf#aabbcc]a[i,cf#ff001a]b[u,cf#000080]c[s]d¶");
        QTest::newRow("weight and style") << QByteArray("<style>b { font-weight: 400 } i { font-weight: 700;"
                                                        " font-style: normal } span { font-style: oblique }</style>"
                                                        "<b>a</b><i>b</i><span>c</span>")
                                          << QStringLiteral("a[b]b[i]c¶");
        QTest::newRow("text-decoration")
            << QByteArray("<style>.u { text-decoration: underline } .s { text-decoration: line-through }"
                          " .n { text-decoration: none }</style>"
                          "<span class=u>a<span class=s>b<span class=n>c</span></span></span>")
            << QStringLiteral("[u]a[u,s]bc¶");
        QTest::newRow("text-align") << QByteArray("<style>p { text-align: center; margin: 0 }</style><p>a")
                                    << QStringLiteral("a¶C");
        QTest::newRow("a sheet for print is not for the screen")
            << QByteArray("<style media=print>b { color: red }</style><style media=\"screen, print\">i { color: red }"
                          "</style><b>a</b><i>b</i>")
            << QStringLiteral("[b]a[i,cf#ff0000]b¶");
        QTest::newRow("a later sheet styles what comes after it")
            << QByteArray("<b>a</b><style>b { color: red }</style><b>b</b>") << QStringLiteral("[b]a[b,cf#ff0000]b¶");
        QTest::newRow("html and body are there without their tags")
            << QByteArray("<style>html { color: red } body i { color: blue }</style>a<i>b</i>")
            << QStringLiteral("[cf#ff0000]a[i,cf#0000ff]b¶");
        QTest::newRow("a template in the head ends nothing") << QByteArray("<head><template>a<p>b</template>"
                                                                           "<style>i { color: red }</style></head><i>c</i>")
                                                             << QStringLiteral("[i,cf#ff0000]c¶");
        QTest::newRow("a later sheet's selectors see elements open before it")
            << QByteArray("<body><style>body b { color: red }</style><b>a</b>") << QStringLiteral("[b,cf#ff0000]a¶");
    }
    void styleSheet() { CompareReading(); }

    void encodings_data()
    {
        AddColumns();
        QTest::newRow("UTF-8") << QByteArray("\xd0\x9f\xd1\x80\xd0\xb8") << QStringLiteral("При¶");
        QTest::newRow("UTF-8 with its byte-order mark") << QByteArray("\xef\xbb\xbf\xd0\x9f") << QStringLiteral("П¶");
        QTest::newRow("malformed UTF-8") << QByteArray("a\xff\xd0z\xe2\x80")
                                         << QStringLiteral("a\uFFFD\uFFFDz\uFFFD\uFFFD¶");
        QTest::newRow("C1 controls in UTF-8 are not shown") << QByteArray("a\xc2\x85z") << QStringLiteral("az¶");
        QTest::newRow("meta charset Windows-1251") << QByteArray("<meta charset=\"windows-1251\">\xcf\xf0\xe8 &#1071;")
                                                   << QStringLiteral("При Я¶");
        QTest::newRow("meta http-equiv") << QByteArray("<META HTTP-EQUIV=\"Content-Type\""
                                                       " CONTENT=\"text/html; charset='CP1251'\">\xcf")
                                         << QStringLiteral("П¶");
        QTest::newRow("Windows-1251's undefined byte") << QByteArray("<meta charset=windows-1251>\x98")
                                                       << QStringLiteral("\uFFFD¶");
        QTest::newRow("Latin-1 is read as Windows-1252") << QByteArray("<meta charset=iso-8859-1>\xe9\x80")
                                                         << QStringLiteral("é€¶");
        QTest::newRow("byte-order mark before meta") << QByteArray("\xef\xbb\xbf<meta charset=windows-1251>\xd0\x9f")
                                                     << QStringLiteral("П¶");
        QTest::newRow("an encoding it does not read is UTF-8") << QByteArray("<meta charset=koi8-r>\xd0\x9f")
                                                               << QStringLiteral("П¶");
        QTest::newRow("UTF-16, little-endian") << QByteArray::fromHex("fffe3c0062003e001f043dd800de")
                                               << QStringLiteral("[b]П\U0001F600¶");
        QTest::newRow("UTF-16, big-endian, over any meta")
            << QByteArray::fromHex("feff003c006d0065007400610020006300680061007200730065007400"
                                   "3d00770069006e0064006f00770073002d0031003200350031003e041f")
            << QStringLiteral("П¶");
        QTest::newRow("UTF-16, a lone surrogate and an odd byte") << QByteArray::fromHex("fffe610000d87a0021")
                                                                  << QStringLiteral("a\uFFFDz\uFFFD¶");
        QTest::newRow("meta too far into the page") << QByteArray(1100, ' ') + "<meta charset=windows-1251>\xcf"
                                                    << QStringLiteral("\uFFFD¶");
    }
    void encodings() { CompareReading(); }

    // A page beyond the limits is refused whole; within them it reads as
    // without them.
    void limits_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("refused");
        QTest::newRow("as many paragraphs as allowed") << QByteArray("<p>a<p>b<p>c") << false;
        QTest::newRow("one paragraph too many") << QByteArray("<p>a<p>b<p>c<p>d") << true;
        QTest::newRow("as much text as allowed") << QByteArray(10, 'a') << false;
        QTest::newRow("one byte too many") << QByteArray(11, 'a') << true;
        QTest::newRow("counted as UTF-8") << QByteArray("&#1071;").repeated(6) << true;
        QTest::newRow("markers and tabs count") << QByteArray("<ol><li>abcdefgh</ol>") << true;
        QTest::newRow("line breaks count") << QByteArray("a<br><br><br><br><br><br><br><br><br><br>b") << true;
        QTest::newRow("markup does not count") << QByteArray("<b><!-- --><i>a</i></b><script>xxxxxxxxxxxx</script>")
                                               << false;
    }

    void limits()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, refused);
        constexpr TextLimits kSmall{3, 10};
        const QString limited = Read(html, kSmall);
        if (refused)
            QCOMPARE(limited, QStringLiteral("refused"));
        else
            QCOMPARE(limited, Read(html));
    }

    // The loader's reading: past the document limits, "Failed to Load Stream".
    void loaderLimits_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("refused");
        const auto paragraphs = static_cast<qsizetype>(kMaxTextLines);
        const auto textBytes = static_cast<qsizetype>(kMaxTextUtf8Bytes);
        QTest::newRow("as many paragraphs as allowed") << QByteArray("<p>a").repeated(paragraphs) << false;
        QTest::newRow("one paragraph too many") << QByteArray("<p>a").repeated(paragraphs + 1) << true;
        QTest::newRow("as much text as allowed") << QByteArray(textBytes, 'a') << false;
        QTest::newRow("one byte of text too many") << QByteArray(textBytes + 1, 'a') << true;
    }

    void loaderLimits()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, refused);
        try {
            const TextDocument document = ReadHtmlBytes(View(html));
            QVERIFY2(!refused, "read in full");
            QVERIFY(!document.Empty());
        } catch (const LoadError &error) {
            QVERIFY2(refused, error.what());
            QCOMPARE(velorith::LoadErrorMessage(error), std::string("Failed to Load Stream"));
        }
    }

    // Pages made to hurt: each reads in one pass to what a browser shows.
    void hostile_data()
    {
        AddColumns();
        const int many = 300'000;
        const int deep = 100'000;
        const auto nested = [](const char *open, const char *close, int depth, const QByteArray &inside) {
            return QByteArray(open).repeated(depth) + inside + QByteArray(close).repeated(depth);
        };
        QTest::newRow("a million bytes of <b>") << QByteArray("<b>").repeated(many) + "x" << QStringLiteral("[b]x¶");
        QTest::newRow("nested deeper than the limit, closed again")
            << nested("<i>", "</i>", static_cast<int>(kHtmlMaxNesting) + 10, "x") + "<u>y</u>"
            << QStringLiteral("[i]x[u]y¶");
        QTest::newRow("divs nested past the limit") << nested("<div>", "</div>", deep, "x") + "y"
                                                    << QStringLiteral("x¶y¶");
        // An item and its list take two places, so the 128th item is the
        // deepest, its indent held at the widest page; past the limit a list
        // no longer nests, and its items follow the deepest as siblings.
        // An item whose first content is a list has its marker on a line
        // of its own.
        const int items = 200;
        QString lists;
        for (int item = 1; item <= items; ++item) {
            const int depth = std::min(item, static_cast<int>(kHtmlMaxNesting) / 2);
            lists += QString::fromUtf8(depth == 1 ? "•\t" : depth == 2 ? "◦\t" : "▪\t")
                     + (item == items ? QStringLiteral("x") : QString())
                     + QStringLiteral("¶(fi-360 li%1 ri0 sb%2 sa%3)")
                           .arg(std::min(720 * depth, 31680))
                           .arg(item == 1 ? 180 : 0)
                           .arg(item == items ? 180 : 0);
        }
        QTest::newRow("lists nested past the limit") << nested("<ul><li>", "</li></ul>", items, "x") + "y"
                                                     << lists + QStringLiteral("y¶");
        QTest::newRow("tables nested past the limit") << nested("<table><tr><td>", "</table>", deep, "x") + "y"
                                                      << QStringLiteral("x¶y¶");
        QTest::newRow("a flood of ampersands") << QByteArray(1'000'000, '&') << QString(1'000'000, u'&') + u'¶';
        // Each "&#1" is a reference to a control character, not shown.
        QTest::newRow("a flood of unfinished references") << QByteArray("&#1").repeated(many) + "&amp"
                                                          << QStringLiteral("&amp¶");
        QTest::newRow("a flood of <") << QByteArray(1'000'000, '<') << QString(1'000'000, u'<') + u'¶';
        // "</" before anything but a letter starts a bogus comment, to the next '>'.
        QTest::newRow("a flood of </") << QByteArray("</").repeated(many) << QString();
        QTest::newRow("a flood of unclosed comments") << QByteArray("a") + QByteArray("<!--").repeated(many)
                                                      << QStringLiteral("a¶");
        QTest::newRow("a flood of unclosed script tags") << QByteArray("a") + QByteArray("<script>").repeated(many)
                                                         << QStringLiteral("a¶");
        QTest::newRow("a flood of end tags with a tag open far below")
            << QByteArray("<b>") + QByteArray("<i>").repeated(200) + QByteArray("</u>").repeated(many) + "x"
            << QStringLiteral("[b,i]x¶");
        QTest::newRow("a flood of cells") << QByteArray("<table><tr>") + QByteArray("<td>x").repeated(many)
                                          << QStringLiteral("x") + QStringLiteral("\tx").repeated(many - 1) + u'¶';
        QTest::newRow("a flood of rows in a p in a table")
            << QByteArray("<table><tr><td><p>") + QByteArray("<span><tr>").repeated(many) + "x"
            << QStringLiteral("x") + Spaced(180, 0);
        QTest::newRow("a flood of attributes") << QByteArray("<b ") + QByteArray("a=1 ").repeated(many) + ">x"
                                               << QStringLiteral("[b]x¶");
        QTest::newRow("a flood of classes, the wanted one last")
            << QByteArray("<style>.w { color: red }</style><b class=\"") + QByteArray("c ").repeated(many) + "w\">x"
            << QStringLiteral("[b]x¶");
        QTest::newRow("a style sheet of more rules than are read")
            << QByteArray("<style>") + QByteArray(".c { color: red }").repeated(many) + "b { color: blue }</style>"
                   + QByteArray("<b class=c>x</b>").repeated(1000)
            << QStringLiteral("[b,cf#ff0000]") + QStringLiteral("x").repeated(1000) + u'¶';
        QTest::newRow("a selector of more compounds than are read")
            << QByteArray("<style>") + QByteArray("div ").repeated(7) + "b { color: red } "
                   + QByteArray("div ").repeated(8) + "i { color: red }</style>" + QByteArray("<div>").repeated(9)
                   + "<b>x</b><i>y</i>"
            << QStringLiteral("[b,cf#ff0000]x[i]y¶");
        QTest::newRow("a style sheet of unclosed blocks") << QByteArray("<style>") + QByteArray("b { ").repeated(many)
                                                                 + "</style>x"
                                                          << QStringLiteral("x¶");
        QTest::newRow("line breaks") << QByteArray("a") + QByteArray("<br>").repeated(many) + "b"
                                     << QStringLiteral("a") + QString(many, u'↵') + QStringLiteral("b¶");
        QTest::newRow("line feeds in pre") << QByteArray("<pre>") + QByteArray(many, '\n') + "x</pre>"
                                           << QString(many - 1, u'↵') + QStringLiteral("x") + kP;
    }
    void hostile() { CompareReading(); }

    // The page the program shows at start, as the Win32 window will show it.
    void instructionPage()
    {
        const std::filesystem::path path =
            std::filesystem::path(VELORITH_SOURCE_DIR) / "data" / "new_goroskop" / "instruct.html";
        const TextDocument document = LoadHtmlFile(path);
        const RecordingSink sink(document);
        QCOMPARE(sink.Described(), RecordingSink(ReadHtmlBytes(View(ReadAll(QString::fromStdString(path.string())))))
                                       .Described());

        // A paragraph a line; no line breaks within paragraphs on this page.
        const QStringList paragraphs = sink.PlainText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(paragraphs.size(), sink.paragraphs);
        const auto indexOf = [&](const QString &start) {
            for (qsizetype i = 0; i < paragraphs.size(); ++i) {
                if (paragraphs[i].startsWith(start))
                    return static_cast<int>(i);
            }
            return -1;
        };

        // The title: large, bold, navy, as the page's style sheet asks.
        QCOMPARE(paragraphs.first(), QStringLiteral("Числа Вашего имени и\u00A0планеты"));
        QCOMPARE(sink.runs.front().utf8, std::string("Числа Вашего имени и\u00A0планеты"));
        QVERIFY(sink.runs.front().format.bold);
        QCOMPARE(sink.runs.front().format.halfPoints, 26);
        QVERIFY((sink.runs.front().format.color == Rgb{0, 0, 128}));
        QCOMPARE(sink.paragraphFormats.front().spaceBefore, 30);
        QCOMPARE(sink.paragraphFormats.front().spaceAfter, 120);

        // The section headings, bold and navy, 11 pt, in order.
        const QStringList sections = {QStringLiteral("Как узнать своё число"), QStringLiteral("Как находится число"),
                                      QStringLiteral("Примеры"), QStringLiteral("Что считается, а\u00A0что нет"),
                                      QStringLiteral("Числа и\u00A0планеты")};
        int previous = 0;
        for (const QString &section : sections) {
            const int at = static_cast<int>(paragraphs.indexOf(section));
            QVERIFY2(at > previous, qPrintable(section));
            previous = at;
            const std::string utf8 = section.toStdString();
            const auto run = std::find_if(sink.runs.begin(), sink.runs.end(),
                                          [&](const RecordingSink::Run &r) { return r.utf8 == utf8; });
            QVERIFY2(run != sink.runs.end(), qPrintable(section));
            QVERIFY(run->format.bold);
            QCOMPARE(run->format.halfPoints, 22);
            QVERIFY((run->format.color == Rgb{0, 0, 128}));
        }

        // The numbered steps and the five points, each an item with its
        // marker hanging from the indent.
        const QStringList items = {QStringLiteral("1.\tВ\u00A0поле «Имя» впишите имя, в\u00A0поле «Фамилия»\u00A0— фамилию."),
                                   QStringLiteral("2.\tНажмите кнопку «Рассчитать». Программа сложит"),
                                   QStringLiteral("3.\tНа месте этой страницы появится рассказ"),
                                   QStringLiteral("•\tСчитаются только русские буквы."),
                                   QStringLiteral("•\tБольшие и\u00A0маленькие буквы равноценны"),
                                   QStringLiteral("•\tЁ\u00A0— не то же самое, что Е"),
                                   QStringLiteral("•\tИмя и\u00A0фамилию можно поменять местами"),
                                   QStringLiteral("•\tЕсли в\u00A0полях нет ни одной русской буквы")};
        for (const QString &item : items) {
            const int at = indexOf(item);
            QVERIFY2(at >= 0, qPrintable(item));
            const ParagraphFormat &format = sink.paragraphFormats.at(static_cast<std::size_t>(at));
            QCOMPARE(format.leftIndent, 720);
            QCOMPARE(format.firstLineIndent, -360);
        }
        QCOMPARE(paragraphs.filter(QRegularExpression(QStringLiteral("^(\\d+\\.|•)\t"))).size(), items.size());

        // The letter table, a row a paragraph, and the planets.
        const QStringList rows = {QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11"),
                                  QStringLiteral("А\tБ\tВ\tГ\tД\tЕ\tЁ\tЖ\tЗ\tИ\tЙ"),
                                  QStringLiteral("К\tЛ\tМ\tН\tО\tП\tР\tС\tТ\tУ\tФ"),
                                  QStringLiteral("Х\tЦ\tЧ\tШ\tЩ\tЪ\tЫ\tЬ\tЭ\tЮ\tЯ")};
        const int table = static_cast<int>(paragraphs.indexOf(rows.first()));
        QVERIFY(table > 0);
        QCOMPARE(paragraphs.mid(table, rows.size()), rows);
        const auto header = std::find_if(sink.runs.begin(), sink.runs.end(), [&](const RecordingSink::Run &r) {
            return r.utf8 == rows.first().toStdString();
        });
        QVERIFY(header != sink.runs.end());
        QVERIFY(header->format.bold);
        QVERIFY(paragraphs.contains(QStringLiteral("Число\tПланета\tДень недели")));
        QVERIFY(paragraphs.contains(QStringLiteral("1\tСолнце\tвоскресенье")));
        QVERIFY(paragraphs.contains(QStringLiteral("11\tПрозерпина\tвоскресенье")));
        QVERIFY(paragraphs.contains(QStringLiteral("Анна Иванова")));

        // Nothing of the markup, the style sheet or the head shows.
        const QString text = sink.PlainText();
        for (const QString &leak : {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("{"), QStringLiteral("}"),
                                    QStringLiteral("&"), QStringLiteral("font-"), QStringLiteral("color"),
                                    QStringLiteral("px"), QStringLiteral("Tahoma"), QStringLiteral("\uFFFD")})
            QVERIFY2(!text.contains(leak), qPrintable(leak));
        QCOMPARE(text.count(QStringLiteral("Числа Вашего имени и\u00A0планеты")), 1);
    }

    // Small pages in files, each with the text it reads as, a paragraph a line.
    void fixtures_data()
    {
        QTest::addColumn<QString>("page");
        const QDir dir(QString::fromStdString(FixturesDir().string()));
        const QStringList pages = dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        QVERIFY2(!pages.isEmpty(), qPrintable(dir.path()));
        for (const QString &page : pages)
            QTest::newRow(page.toUtf8().constData()) << dir.filePath(page);
    }

    void fixtures()
    {
        QFETCH(QString, page);
        QString expectedPath = page;
        expectedPath.replace(QStringLiteral(".html"), QStringLiteral(".txt"));
        const QByteArray expected = ReadAll(expectedPath);
        QVERIFY2(!expected.isEmpty(), qPrintable(expectedPath));
        QCOMPARE(RecordingSink(LoadHtmlFile(page.toStdString())).PlainText(), QString::fromUtf8(expected));
    }

    // Inputs the fuzzer found a fault with, or made to hurt the reader:
    // each reads without harm, as the fuzzer checks it.
    void fuzzFindings_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(QString::fromStdString((FixturesDir() / "fuzz").string()));
        const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
        for (const QString &file : files)
            QTest::newRow(file.toUtf8().constData()) << dir.filePath(file);
    }

    void fuzzFindings()
    {
        QFETCH(QString, path);
        const QByteArray bytes = ReadAll(path);
        try {
            const RecordingSink sink(ReadHtmlBytes(View(bytes)));
            for (const RecordingSink::Run &run : sink.runs) {
                const QByteArray utf8 = QByteArray::fromStdString(run.utf8);
                QVERIFY(!utf8.isEmpty());
                QCOMPARE(QString::fromUtf8(utf8).toUtf8(), utf8);
                for (const char c : run.utf8)
                    QVERIFY(static_cast<unsigned char>(c) >= 0x20 || c == '\t');
            }
        } catch (const LoadError &error) {
            QCOMPARE(velorith::LoadErrorMessage(error), std::string("Failed to Load Stream"));
        }
    }

    // The page is opened as a number text is: the same errors, at once.
    void cannotLoad_data() { velorith::test::AddUnopenableRows(); }

    void cannotLoad()
    {
        VELORITH_FETCH_UNOPENABLE(what);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "instruct.html";
        const std::string expected = velorith::test::MakeUnopenable(what, file);
        QVERIFY(!expected.empty());
        const velorith::test::FifoWatchdog watchdog(file);
        try {
            LoadHtmlFile(file);
            QFAIL("no error");
        } catch (const LoadError &error) {
            QCOMPARE(velorith::LoadErrorMessage(error), expected);
        }
        QVERIFY2(!watchdog.Fired(), "waited for a writer");
    }
};

QTEST_GUILESS_MAIN(TestHtmlReader)
#include "test_html_reader.moc"
