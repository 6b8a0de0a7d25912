// The HTML reader: what a sink receives for each feature of a page, the
// damage it reads through, the page's own style sheet, encodings and
// limits, hostile pages, and the instruction page the program ships.

#include "recording_sink.h"
#include "test_files.h"
#include "test_rows.h"
#include "test_text.h"
#include "unopenable_texts_gtest.h"

#include "model/messages.h"
#include "text/html_reader.h"
#include "text/text_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace velorith;
using namespace velorith::test;

namespace {

// Feeds small pages to the HTML reader and compares what comes out, written in RecordingSink's
// compact form, with what a table expects. A table is a function giving rows, a test class that
// takes a row and a line that joins the two. The PageRow tables go through ExpectReading to this
// function, which replays the document into a sink and turns a refusal into the text "refused".
// The later tests call the loader's functions instead, which throw a LoadError, on pages at the
// document limits, the shipped page, fixture files and the fuzzer's findings.
std::string Read(const std::string &html, const TextLimits &limits = {})
{
    TextDocument document;
    // A refused page must leave the document empty. Text left behind gives a second string, so
    // that the Limits test, which expects exactly "refused", fails on it.
    if (!ReadHtml(html, document, limits))
        return document.Empty() ? "refused" : "refused, but kept text";
    // Described gives a reference into the temporary sink; returning by value copies the text
    // before the sink is gone at the end of the statement.
    return RecordingSink(document).Described();
}

// A paragraph end with a paragraph's spacing, as the browser's defaults
// give a <p>: 12 px, 180 twips, above and below; and with `before` and
// `after` twips.
std::string Spaced(int before, int after)
{
    // A twip is a twentieth of a point, so a CSS pixel is 15 of them and 12 px are 180. The fields
    // must stand in the order RecordingSink writes them. For a left-aligned paragraph with no
    // indents or spacing the sink writes a bare ¶, so such rows say "¶" and not Spaced(0, 0).
    return "¶(fi0 li0 ri0 sb" + std::to_string(before) + " sa" + std::to_string(after) + ")";
}
const std::string kP = Spaced(180, 180);
// A list item's paragraph end: the marker hangs 360 twips left of the text.
std::string Item(int depth, int before = 0, int after = 0)
{
    // Half an inch, 720 twips, for each list the item is in: Item(2) has li1440, and its marker
    // starts at 1080.
    return "¶(fi-360 li" + std::to_string(720 * depth) + " ri0 sb" + std::to_string(before) + " sa"
        + std::to_string(after) + ")";
}

// A page, and what it reads as.
struct PageRow : NamedRow {
    std::string html;
    // In RecordingSink's notation, where text in the default 12 pt format is bare and any other
    // run has its format in front.
    std::string expected;
};

// The body of every table of pages and what they read as.
void ExpectReading(const PageRow &row)
{
    // SameText shows two long texts only around the place where they part, which matters for the
    // pages of a million bytes.
    EXPECT_PRED_FORMAT2(SameText, Read(row.html), row.expected);
}

// Blocks are paragraphs; adjoining margins collapse into the larger.
std::vector<PageRow> BlockRows()
{
    std::vector<PageRow> rows;
    rows.push_back({"text alone", "Hello", "Hello¶"});
    rows.push_back({"empty page", "", std::string()});
    rows.push_back({"only white space", " \r\n\t ", std::string()});
    rows.push_back({"paragraph", "<p>a</p>", std::string("a") + kP});
    // The gap is the larger of the two margins, not their sum. The first paragraph keeps its 180
    // below, so the second has 0 above.
    rows.push_back({"paragraphs collapse their margins", "<p>a</p><p>b</p>",
        std::string("a") + kP + std::string("b") + Spaced(0, 180)});
    rows.push_back({"p closed by the next p", "a<p>b<p>c</p>d",
        std::string("a¶b") + kP + std::string("c") + Spaced(0, 180) + std::string("d¶")});
    // The div has no margins of its own, so b ends in a bare ¶ while a keeps the 180 on both
    // sides.
    rows.push_back({"p closed by a block", "<p>a<div>b</div>c", std::string("a") + kP + std::string("b¶c¶")});
    // The margins of the empty paragraph collapse into those of the one that shows: 180 above it,
    // not 360.
    rows.push_back({"empty blocks show nothing", "<p></p><div> </div><p>a</p>", std::string("a") + kP});
    rows.push_back({"stray </p> ends a paragraph", "a</p>b", "a¶b¶"});
    rows.push_back({"div", "a<div>b</div>c", "a¶b¶c¶"});
    // Two end tags at the same place end one paragraph, since nothing stands between them.
    rows.push_back({"nested divs end one paragraph", "<div><div>a</div></div><div>b</div>", "a¶b¶"});
    rows.push_back(
        {"inline text between blocks", "<div>a<p>b</p>c</div>", std::string("a¶b") + kP + std::string("c¶")});
    rows.push_back({"h1", "<h1>T</h1>", std::string("[b,fs48]T") + Spaced(270, 180)});
    // The upper paragraph keeps its margin below, and the next gets above just what is missing to
    // the larger of the two. h3 asks for 210, and h2 left 180, so 30 remain. h5 leaves no more
    // than 60 below it, so h6 gets 120 to reach its 180.
    rows.push_back({"h2 to h6", "<h2>a</h2><h3>b</h3><h4>c</h4><h5>d</h5><h6>e</h6>",
        std::string("[b,fs36]a") + Spaced(240, 180) + std::string("[b,fs29]b") + Spaced(30, 180) + std::string("[b]c")
            + Spaced(0, 180) + std::string("[b,fs19]d") + Spaced(0, 60) + std::string("[b,fs17]e") + Spaced(120, 60)});
    // An h2 alone has 240 above. Here the h1 has already left 180, so 60 remain.
    rows.push_back({"a heading closes another", "<h1>a<h2>b</h2>",
        std::string("[b,fs48]a") + Spaced(270, 180) + std::string("[b,fs36]b") + Spaced(60, 180)});
    rows.push_back({"any heading's end tag ends a heading", "<h1>a</h3>b",
        std::string("[b,fs48]a") + Spaced(270, 180) + std::string("b¶")});
    rows.push_back({"line break", "a<br>b", "a↵b¶"});
    rows.push_back({"line breaks, an empty line", "a<br><br>b", "a↵↵b¶"});
    // A break with nothing after it in its paragraph is dropped; of the two after b, the first
    // stays as ↵.
    rows.push_back({"line break at a paragraph's end shows nothing", "<div>a<br></div><div>b<br><br></div>", "a¶b↵¶"});
    // Unlike a break after text, one that is alone in its block keeps the block as an empty
    // paragraph: ¶ without ↵.
    rows.push_back({"line break alone is an empty line", "<div><br></div>a", "¶a¶"});
    rows.push_back({"</br> is a line break", "a</br>b", "a↵b¶"});
    rows.push_back({"white space around a line break", "a <br> b", "a↵b¶"});
    rows.push_back({"horizontal rule", "a<hr>b", "a¶b¶"});
    rows.push_back({"center", "<center>a</center>", "a¶C"});
    // The value is taken with or without quotes and in either case. The p keeps its margins beside
    // the alignment, while the div has none to write.
    rows.push_back(
        {"align attribute", "<p align=right>a</p><div align=\"Center\">b</div>", "a¶R(fi0 li0 ri0 sb180 sa180)b¶C"});
    rows.push_back({"alignment is inherited", "<div align=center><p>a</p></div>", "a¶C(fi0 li0 ri0 sb180 sa180)"});
    rows.push_back({"blockquote indents both sides", "<blockquote>a</blockquote>", "a¶(fi0 li720 ri720 sb180 sa180)"});
    // The list's own margins go above its first paragraph and below its last. No dt or dd is
    // closed here: the next one, or </dl>, ends it.
    rows.push_back({"definition list", "<dl><dt>term<dd>meaning<dt>next</dl>",
        "term¶(fi0 li0 ri0 sb180 sa0)meaning¶(fi0 li720 ri0 sb0 sa0)"
        "next¶(fi0 li0 ri0 sb0 sa180)"});
    rows.push_back({"html, head and body",
        "<!DOCTYPE html><html><head><title>T</title></head>"
        "<body><p>a</p></body></html>",
        std::string("a") + kP});
    // Neither end tag ends the paragraph, so a, b and c share one ¶.
    rows.push_back({"text after </body> and </html>", "<body>a</body>b</html>c", "abc¶"});

    return rows;
}

class Blocks : public testing::TestWithParam<PageRow> {};

TEST_P(Blocks, AreParagraphs)
{
    ExpectReading(GetParam());
}

// GoogleTest wants a distinct name for each case of a suite, and RowName() supplies it, so rows of
// one table should have names of their own.
INSTANTIATE_TEST_SUITE_P(Pages, Blocks, testing::ValuesIn(BlockRows()), RowName());

std::vector<PageRow> InlineFormatRows()
{
    std::vector<PageRow> rows;
    // Neighbours of the same format must reach the sink as one run: as two they would read
    // "[b]b[b]c".
    rows.push_back({"bold", "a<b>b</b><strong>c</strong>", "a[b]bc¶"});
    rows.push_back({"italic", "a<i>b</i><em>c</em><cite>d</cite>", "a[i]bcd¶"});
    rows.push_back({"underline", "a<u>b</u><ins>c</ins>", "a[u]bc¶"});
    rows.push_back({"struck out", "a<s>b</s><strike>c</strike><del>d</del>", "a[s]bcd¶"});
    rows.push_back({"nested", "a<b>b<i>c<u>d</u></i></b>", "a[b]b[b,i]c[b,i,u]d¶"});
    // </b> comes while the <i> inside it is still open. d keeps both formats, and both end at
    // </i>, as e shows with neither.
    rows.push_back({"end tags out of order", "a<b>b<i>c</b>d</i><u>e</u>", "a[b]b[b,i]cd[u]e¶"});
    // The open <b> goes on into the next paragraph. Its format is written again there, because a
    // run does not cross a paragraph's end.
    rows.push_back({"unclosed to the end", "a<b>b<p>c", std::string("a[b]b¶[b]c") + kP});
    rows.push_back({"end tag with nothing open", "</b>a</i>", "a¶"});
    // fs counts half points: on the default 12 pt, <big> is 14.5 pt and <small> 10 pt.
    rows.push_back({"big and small", "a<big>b</big><small>c</small>", "a[fs29]b[fs20]c¶"});
    rows.push_back(
        {"font", "a<font color=\"#ff0000\" size=5>b</font><font size=-1>c</font>", "a[fs36,cf#ff0000]b[fs20]c¶"});
    // Size 0 is held to 1 and 8 to 7. A signed size counts from the default 3, so +5 is 8 and held
    // to 7 as well. Hence two runs, ab and cde.
    rows.push_back({"font sizes 1 to 7, the rest held to them",
        "<font size=0>a</font><font size=1>b</font><font size=7>c</font><font size=8>d</font><font size=+5>e</font>",
        "[fs15]ab[fs72]cde¶"});
    rows.push_back({"span and a are plain", "<span>a</span><a href=\"x\">b</a>", "ab¶"});
    rows.push_back(
        {"inline format across blocks", "<b>a<p>b</p></b>c", std::string("[b]a¶[b]b") + kP + std::string("c¶")});
    // The space stands inside the <u>, so it is underlined. Without the b after it, it would be a
    // space at the paragraph's end and dropped.
    rows.push_back({"the space takes the format it was in", "<u>a </u>b", "[u]a b¶"});

    return rows;
}

class InlineFormats : public testing::TestWithParam<PageRow> {};

TEST_P(InlineFormats, FormatTheirText)
{
    ExpectReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, InlineFormats, testing::ValuesIn(InlineFormatRows()), RowName());

std::vector<PageRow> WhiteSpaceRows()
{
    std::vector<PageRow> rows;
    rows.push_back({"runs collapse", "a  \t\r\n b", "a b¶"});
    // White space between two blocks makes no paragraph of its own either.
    rows.push_back({"none at a paragraph's start or end", "<p>  a  </p>  <p> b </p>",
        std::string("a") + kP + std::string("b") + Spaced(0, 180)});
    // The spaces on both sides of <b> become one, which stands before the prefix, in the outer
    // format.
    rows.push_back({"one space across tags", "a <b> b </b> c", "a [b]b c¶"});
    rows.push_back({"no space where none was", "a<b>b</b>c", "a[b]bc¶"});
    rows.push_back({"form feed is white space", "a\fb", "a b¶"});
    // The no-break space comes once as a reference and once as its UTF-8 bytes. It does not
    // collapse, and the ordinary spaces on either side of it are kept.
    rows.push_back({"no-break space stays", "a&nbsp;&nbsp;b \xc2\xa0 c", "a\u00A0\u00A0b \u00A0 c¶"});
    rows.push_back({"pre keeps white space", "<pre>a  b\n\tc</pre>", std::string("a  b↵\tc") + kP});
    // One line end right after <pre> is dropped, be it LF or CR LF. The second <pre> starts with
    // two, so one ↵ is left.
    rows.push_back({"pre drops its first line feed", "<pre>\na</pre><pre>\r\n\nb</pre>",
        std::string("a") + kP + std::string("↵b") + Spaced(0, 180)});
    rows.push_back({"pre's last line feed shows nothing", "<pre>a\n</pre>", std::string("a") + kP});
    rows.push_back({"pre, CR LF and CR are line ends", "<pre>a\r\nb\rc</pre>", std::string("a↵b↵c") + kP});
    rows.push_back({"pre with tags inside", "<pre>a <b> b</b>\n c</pre>", std::string("a [b] b↵ c") + kP});
    // A space written as a reference collapses as a typed one does, and inside <pre> a line feed
    // written so is a line break.
    rows.push_back({"references for white space", "a&#32;&#10;&#9;b<pre>c&#10;d</pre>", std::string("a b¶c↵d") + kP});

    return rows;
}

class WhiteSpace : public testing::TestWithParam<PageRow> {};

TEST_P(WhiteSpace, CollapsesAsInABrowser)
{
    ExpectReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, WhiteSpace, testing::ValuesIn(WhiteSpaceRows()), RowName());

// Named references need their ';'; an unknown or malformed one is its text.
std::vector<PageRow> EntityRows()
{
    std::vector<PageRow> rows;
    rows.push_back({"markup characters", "&lt;b&gt; &amp; &quot;&apos;", "<b> & \"'¶"});
    rows.push_back({"typography of a Russian page",
        "&laquo;&raquo; &mdash; &ndash; &hellip; &bdquo;&ldquo; &copy; &numero; &deg; &bull; &euro;",
        "«» — – … „“ © № ° • €¶"});
    rows.push_back({"Latin-1 and Greek", "&eacute;&Auml;&szlig;&yuml;&alpha;&Omega;&thetasym;", "éÄßÿαΩϑ¶"});
    rows.push_back({"decimal", "&#1071;&#1103;", "Яя¶"});
    rows.push_back({"hex", "&#x42F;&#X44f;&#x1F600;", "Яя\U0001F600¶"});
    // A number ends at the first character that is no digit of its base: the a after 1071 is text,
    // as is the z after 42F.
    rows.push_back({"numeric without ;", "&#1071a &#x42Fz", "Яa Яz¶"});
    // In Unicode these numbers are control characters, but old pages mean the Windows-1252
    // character by them: 150 is 0x96, the en dash.
    rows.push_back({"Windows-1252's characters for 0x80 to 0x9F", "&#150;&#x93;&#128;", "–“€¶"});
    // The last number does not fit in 64 bits, so its digits must be read without wrapping round
    // to some valid character.
    rows.push_back({"out of range", "&#0;&#x110000;&#xD800;&#99999999999999999999;", "\uFFFD\uFFFD\uFFFD\uFFFD¶"});
    // Windows-1252 has no character at 0x81, so unlike 0x80 it stays a control character and is
    // dropped.
    rows.push_back({"control characters are not shown", "a&#1;&#x7F;&#x81;b", "ab¶"});
    // 1114111 is 10FFFF in decimal, so both spellings give the same pair of results.
    rows.push_back({"the last code point and one past", "&#x10FFFF;&#1114111;&#x110000;&#1114112;",
        "\U0010FFFF\U0010FFFF\uFFFD\uFFFD¶"});
    // D800 to DFFF are the surrogates, which are no characters; the code points on either side of
    // them are.
    rows.push_back({"around the surrogates", "&#xD7FF;&#xD800;&#xDFFF;&#xE000;", "\uD7FF\uFFFD\uFFFD\uE000¶"});
    rows.push_back({"the last of Windows-1252's and one past", "&#x9F;&#xA0;", "Ÿ\u00A0¶"});
    rows.push_back({"named without ;", "&amp &copy 2024", "&amp &copy 2024¶"});
    // Names are matched by case: &amp; is a reference, &AMP; is text.
    rows.push_back({"unknown name", "&unknown; &AMP; &verylongname;", "&unknown; &AMP; &verylongname;¶"});
    rows.push_back({"no digits", "&#; &#x; &#xg;", "&#; &#x; &#xg;¶"});
    rows.push_back({"a lone ampersand", "a & b &", "a & b &¶"});
    // An ampersand that starts no reference is text by itself, and reading goes on right after it,
    // so that the third one still starts &amp;.
    rows.push_back({"ampersands before a reference", "&&&amp;", "&&&¶"});

    return rows;
}

class Entities : public testing::TestWithParam<PageRow> {};

TEST_P(Entities, AreTheirCharacters)
{
    ExpectReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, Entities, testing::ValuesIn(EntityRows()), RowName());

// Each item a paragraph: its marker and a tab, hanging left of its text.
std::vector<PageRow> ListRows()
{
    std::vector<PageRow> rows;
    // The list's margins are shared out: 180 above its first item and 180 below its last, none in
    // between.
    rows.push_back({"unordered", "<ul><li>a</li><li>b</li></ul>",
        std::string("•\ta") + Item(1, 180) + std::string("•\tb") + Item(1, 0, 180)});
    rows.push_back({"ordered", "<ol><li>a<li>b</ol>",
        std::string("1.\ta") + Item(1, 180) + std::string("2.\tb") + Item(1, 0, 180)});
    // value sets the item's number and the count goes on from there, so c is 11 and not 5.
    rows.push_back({"start and value", "<ol start=\"3\"><li>a<li value=10>b<li>c</ol>",
        std::string("3.\ta") + Item(1, 180) + std::string("10.\tb") + Item(1) + std::string("11.\tc")
            + Item(1, 0, 180)});
    // Numbers below zero are kept, while a value too large is held to 1000000000.
    rows.push_back({"negative and absurd numbers", "<ol start=-2><li>a<li value=99999999999999>b</ol>",
        std::string("-2.\ta") + Item(1, 180) + std::string("1000000000.\tb") + Item(1, 0, 180)});
    rows.push_back({"the largest number given and one past", "<ol><li value=1000000000>a<li value=1000000001>b</ol>",
        std::string("1000000000.\ta") + Item(1, 180) + std::string("1000000000.\tb") + Item(1, 0, 180)});
    // The bullets change for the first three depths and then stay at ▪. Inner lists add no
    // margins, so that the spacing is just at the outer list's ends.
    rows.push_back({"nested, a bullet for each depth", "<ul><li>a<ul><li>b<ul><li>c<ul><li>d</ul></ul></ul><li>e</ul>",
        std::string("•\ta") + Item(1, 180) + std::string("◦\tb") + Item(2) + std::string("▪\tc") + Item(3)
            + std::string("▪\td") + Item(4) + std::string("•\te") + Item(1, 0, 180)});
    rows.push_back({"ordered inside unordered", "<ul><li>a<ol><li>b</ol></ul>",
        std::string("•\ta") + Item(1, 180) + std::string("1.\tb") + Item(2, 0, 180)});
    // The marker belongs to the item's first paragraph. The second has the same indent of 720 but
    // no hanging line, so it lines up with the text above it. The spacing here is the paragraphs'
    // own 180.
    rows.push_back({"an item's paragraphs", "<ul><li><p>a</p><p>b</p></ul>",
        std::string("•\ta") + Item(1, 180, 180) + std::string("b") + std::string("¶(fi0 li720 ri0 sb0 sa180)")});
    rows.push_back({"an empty item keeps its number", "<ol><li></li><li>b</ol>",
        std::string("1.\t") + Item(1, 180) + std::string("2.\tb") + Item(1, 0, 180)});
    // The bullet goes by depth over lists of both kinds: this ul is the first of its kind but the
    // second list, hence ◦. The outer item has its marker on a line of its own.
    rows.push_back({"a list first in an item", "<ol><li><ul><li>a</ul></ol>",
        std::string("1.\t") + Item(1, 180) + std::string("◦\ta") + Item(2, 0, 180)});
    // Without a list there are no list margins, but the item is indented as at depth one.
    rows.push_back({"item outside a list", "<li>a", std::string("•\ta") + Item(1)});
    rows.push_back(
        {"text after the list", "<ul><li>a</ul>b", std::string("•\ta") + Item(1, 180, 180) + std::string("b¶")});
    rows.push_back({"white space around items", "<ul>\n <li> a </li>\n</ul>", std::string("•\ta") + Item(1, 180, 180)});
    // The marker is in the format of the <li>, not of the <b> inside it, so the prefix comes after
    // the tab.
    rows.push_back(
        {"marker in the item's format", "<ol><li><b>a</b></ol>", std::string("1.\t[b]a") + Item(1, 180, 180)});
    rows.push_back({"marker takes the item's own format", "<ol style=\"color:red\"><li>a</ol>",
        std::string("[cf#ff0000]1.\ta") + Item(1, 180, 180)});

    return rows;
}

class Lists : public testing::TestWithParam<PageRow> {};

TEST_P(Lists, HaveAParagraphAnItem)
{
    ExpectReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, Lists, testing::ValuesIn(ListRows()), RowName());

// A row a paragraph, cells parted by tabs, header cells bold.
std::vector<PageRow> TableRows()
{
    std::vector<PageRow> rows;
    // The tab between two header cells is part of the bold run, so the row comes as one run.
    rows.push_back({"rows and cells",
        "<table><tr><th>h1</th><th>h2</th></tr>"
        "<tr><td>a</td><td>b</td></tr></table>after",
        "[b]h1\th2¶a\tb¶after¶"});
    rows.push_back({"end tags left out", "<table><tr><td>a<td>b<tr><td>c</table>", "a\tb¶c¶"});
    rows.push_back({"row implied", "<table><td>a<td>b</table>", "a\tb¶"});
    rows.push_back({"sections", "<table><thead><tr><th>h<tbody><tr><td>a<tfoot><tr><td>f</table>", "[b]h¶a¶f¶"});
    // Four cells make three tabs. The first cell is empty, and its tab must still be kept at the
    // paragraph's start, where ordinary white space is dropped.
    rows.push_back({"empty cells keep their place", "<table><tr><td><td>b<td><td>d</table>", "\tb\t\td¶"});
    rows.push_back({"white space in and between cells",
        "<table>\n <tr>\n  <td> a </td>\n  <td> b c </td>\n </tr>\n</table>", "a\tb c¶"});
    rows.push_back({"paragraphs in a cell", "<table><tr><td><p>a</p><p>b</p></td></tr></table>",
        std::string("a") + kP + std::string("b") + Spaced(0, 180)});
    rows.push_back({"caption", "<table><caption>T</caption><tr><td>a</table>", "T¶Ca¶"});
    // The inner table ends the paragraph of the outer row. The text after it goes on in the outer
    // cell, so b and c are again parted by a tab.
    rows.push_back(
        {"table inside a cell", "<table><tr><td>a<table><tr><td>x<td>y</table>b<td>c</table>", "a¶x\ty¶b\tc¶"});
    rows.push_back(
        {"a table closes a p", "<p>a<table><tr><td>b</table>c", std::string("a") + kP + std::string("b¶c¶")});
    // The p's end splits the row into two paragraphs, and the tab between the cells starts the
    // second.
    rows.push_back({"a cell closes a p in the cell before", "<table><tr><td><p>a<td>b</table>",
        std::string("a") + kP + std::string("\tb¶")});
    // Outside a table these tags neither part cells nor end a paragraph, so a and b run together.
    rows.push_back({"cells outside a table are not cells", "<td>a</td><tr>b</tr>", "ab¶"});
    rows.push_back({"table rows line up from the left", "<center><table><tr><td>a</table></center>", "a¶"});
    // The row is one paragraph and can have one alignment: the one it inherits from the table, not
    // that of a cell.
    rows.push_back({"a cell's text-align is not the row's",
        "<table style=\"text-align: right\"><tr><td style=\"text-align: center\">a</table>", "a¶R"});
    // align on a table places the table and not the text in it, unlike the text-align of the row
    // above, so it leaves no mark.
    rows.push_back({"align on cells is not the row's", "<table align=center><tr><td align=right>a</table>", "a¶"});

    return rows;
}

class Tables : public testing::TestWithParam<PageRow> {};

TEST_P(Tables, HaveAParagraphARow)
{
    ExpectReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, Tables, testing::ValuesIn(TableRows()), RowName());

// Never shown: scripts, style sheets, comments, the head.
std::vector<PageRow> NotShownRows()
{
    std::vector<PageRow> rows;
    // Inside a script, tags and quotes are its text; it goes on to </script.
    rows.push_back({"script", "a<script>document.write('<b>x</b>')</script>b", "ab¶"});
    rows.push_back({"script, what looks like its end tag", "a<script>x='</scr'+'ipt>'</script>b", "ab¶"});
    rows.push_back({"script in capitals, end tag with a space", "a<SCRIPT>x</Script >b", "ab¶"});
    // With no end tag the script runs to the end of the page, taking y with it.
    rows.push_back({"script never closed", "a<script>x<p>y", "a¶"});
    rows.push_back({"style", "a<style>b{color:red}</style>b", "ab¶"});
    rows.push_back({"title", "<title>T</title>a", "a¶"});
    rows.push_back({"head", "<head><meta charset=utf-8><link rel=x>\n<base href=x></head>a", "a¶"});
    // A head cannot hold text, so a ends it and shows. The title after it is hidden all the same.
    rows.push_back({"text ends the head", "<head>a<title>T</title>", "a¶"});
    rows.push_back({"body ends the head", "<head><title>T</title><body>a", "a¶"});
    rows.push_back({"comment", "a<!-- <b>x</b> -->b", "ab¶"});
    // <!--> and <!---> are whole comments. Taken as mere openings, they would swallow the letters
    // after them.
    rows.push_back({"empty comments", "a<!-->b<!--->c<!---->d", "abcd¶"});
    rows.push_back({"comment never closed", "a<!-- b", "a¶"});
    rows.push_back({"doctype and processing instruction", "<!DOCTYPE html><?xml version=\"1.0\"?>a", "a¶"});
    rows.push_back({"iframe, noembed, noframes",
        "a<iframe>x</iframe><noembed>y</noembed>"
        "<noframes>z</noframes>b",
        "ab¶"});
    rows.push_back({"template", "a<template><p>x</p><br></template>b", "ab¶"});
    // What a noscript holds is shown, since scripts are not run.
    rows.push_back({"unknown elements vanish, their text stays",
        "a<blink>b</blink><x-custom attr=1>c</x-custom><noscript>d</noscript>", "abcd¶"});
    rows.push_back({"images and inputs show nothing", "a<img src=x alt=y><input value=z>b", "ab¶"});
    // Tags are text in both. References are decoded in a textarea but not in an xmp, so the same
    // &lt; shows as < in one and as written in the other. The line feed right after <textarea> is
    // dropped, as after <pre>.
    rows.push_back({"textarea and xmp show their text as written", "<textarea>\na <b> b&lt;</textarea><xmp>&lt;</xmp>",
        std::string("a <b> b<¶&lt;") + kP});

    return rows;
}

class NotShown : public testing::TestWithParam<PageRow> {};

TEST_P(NotShown, IsLeftOut)
{
    ExpectReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, NotShown, testing::ValuesIn(NotShownRows()), RowName());

// Damage reads as text, as browsers read it.
std::vector<PageRow> DamageRows()
{
    std::vector<PageRow> rows;
    // A < before a space, a digit or another < starts no tag.
    rows.push_back({"stray <", "a < b <3 << c", "a < b <3 << c¶"});
    rows.push_back({"< before a space is text", "a< b>c", "a< b>c¶"});
    rows.push_back({"< at the end", "a<", "a<¶"});
    rows.push_back({"</ at the end", "a</", "a</¶"});
    // Once a letter follows the <, it is a tag, and one that the page's end cuts short is dropped
    // whole; a bare < or </ at the end is text.
    rows.push_back({"tag cut short at the end", "a<b class=\"x", "a¶"});
    rows.push_back({"tag without its >", "a<b c", "a¶"});
    rows.push_back({"> in a quoted attribute", "<b title=\"a>b\">c</b>", "[b]c¶"});
    rows.push_back({"odd attributes", "<b =x 'y'=z a=\"1\" a='2' c=d/>e</b>", "[b]e¶"});
    // <b/> opens bold like <b>, so the </b> after a has something to close.
    rows.push_back({"self-closing slash on an element is nothing", "<b/>a</b>b", "[b]ab¶"});
    // With no letter after </, what follows up to the next > is dropped, so the c does not show.
    rows.push_back({"</> and end tags not starting with a letter", "a</>b</ c>d</1>e", "abde¶"});
    // The length is given because the text holds a NUL. The literal is split before the c, which
    // would otherwise be read as a third hex digit of \x7f.
    rows.push_back({"NUL and control bytes",
        std::string("a\0b\x01\x1b\x7f"
                    "c",
            7),
        "abc¶"});
    rows.push_back({"tag names in any case", "<B>a</b><P>b</P>", std::string("[b]a¶b") + kP});
    // A bare ¶, without a blockquote's indents, shows that the name was not cut to one it begins
    // with.
    rows.push_back({"tag names longer than any known", "<blockquotes>a</blockquotes>", "a¶"});

    return rows;
}

class Damage : public testing::TestWithParam<PageRow> {};

TEST_P(Damage, ReadsAsText)
{
    ExpectReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, Damage, testing::ValuesIn(DamageRows()), RowName());

// The page's own style sheet: simple rules, cascade by specificity.
std::vector<PageRow> StyleSheetRows()
{
    std::vector<PageRow> rows;
    // 2 px are 30 twips and 8 px are 120. The second p asks for 4 px above, 60 twips, less than
    // the 120 already left below the title, so it gets 0.
    rows.push_back({"the instruction page's title",
        "<style>p.title { font-size: 13pt; font-weight: bold; color: #000080; margin-top: 2px;"
        " margin-bottom: 8px; } p { margin-top: 4px; margin-bottom: 4px; }</style>"
        "<p class=\"title\">T</p><p>x</p>",
        std::string("[b,fs26,cf#000080]T") + Spaced(30, 120) + std::string("x") + Spaced(0, 60)});
    // The h1's size is twice what it inherits: 10 pt is 20 half points, which gives fs40. Its
    // colour comes from body unchanged.
    rows.push_back({"body's look inherited",
        "<style>body { font-size: 10pt; color: #202020 }</style>"
        "<body><h1>a</h1>b</body>",
        std::string("[b,fs40,cf#202020]a") + Spaced(270, 180) + std::string("[fs20,cf#202020]b¶")});
    rows.push_back({"class", "<style>.n { color: navy }</style>a<span class=n>b</span>", "a[cf#000080]b¶"});
    // .a and .b weigh the same, so the later one gives the colour, whatever the order in the
    // attribute. .a.b needs both classes and does not match y.
    rows.push_back({"several classes",
        "<style>.a { color: red } .b { color: blue } .a.b { font-weight: bold }"
        "</style><i class=\"b  a\">x</i><i class=a>y</i>",
        "[b,i,cf#0000ff]x[i,cf#ff0000]y¶"});
    rows.push_back({"classes are case-sensitive", "<style>.a { color: red }</style><i class=A>x</i>", "[i]x¶"});
    rows.push_back({"element names are not", "<style>B { color: red }</style><b>x</b>", "[b,cf#ff0000]x¶"});
    // The first b has no div above it, and d is in a table without the class: both keep the look
    // of their element alone.
    rows.push_back({"descendant",
        "<style>table.t th { color: navy } div b { color: red }</style>"
        "<b>a</b><div><i><b>b</b></i></div>"
        "<table class=t><tr><th>c</table><table><tr><th>d</table>",
        "[b]a¶[b,i,cf#ff0000]b¶[b,cf#000080]c¶[b]d¶"});
    // p.x, a class and an element, outweighs .x and p although both come later. The two rules for
    // i weigh the same, so there the later wins.
    rows.push_back({"more specific wins, then the later",
        "<style>p.x { color: red } p { color: blue } .x { color: green } i { color: red }"
        " i { color: blue }</style><p class=x>a</p><i>b</i>",
        std::string("[cf#ff0000]a") + kP + std::string("[i,cf#0000ff]b¶")});
    // Classes outweigh elements however many: a swap of the two counts lets
    // the rule of more elements win.
    rows.push_back({"one class outweighs more elements",
        "<style>.x { color: red } div p b { color: blue } div p i { color: green } i.y { color: navy }</style>"
        "<div><p><b class=x>a</b><i class=y>b</i></p></div>",
        std::string("[b,cf#ff0000]a[i,cf#000080]b") + kP});
    rows.push_back(
        {"a list of selectors", "<style>b, i { color: red }</style><b>a</b><i>b</i>", "[b,cf#ff0000]a[i,cf#ff0000]b¶"});
    rows.push_back(
        {"style attribute", "<style>b { color: red }</style><b style=\"color: blue\">a</b>", "[b,cf#0000ff]a¶"});
    rows.push_back({"page rules above the element's own", "<style>b { font-weight: normal }</style><b>a</b>", "a¶"});
    // The mark is dropped and the declaration itself kept, so ordinary order decides and blue, the
    // later, wins.
    rows.push_back({"!important weighs nothing more",
        "<style>b { color: red !important } b { color: blue }</style><b>a</b>", "[b,cf#0000ff]a¶"});
    rows.push_back({"comments and old-style hiding",
        "<style><!-- /* b { color: red } */ i { color: blue } --></style><b>a</b><i>b</i>", "[b]a[i,cf#0000ff]b¶"});
    rows.push_back({"at-rules passed over",
        "<style>@import url(x.css); @media print { b { color: red } }"
        " i { color: blue }</style><b>a</b><i>b</i>",
        "[b]a[i,cf#0000ff]b¶"});
    // The b has that id and stands directly in the p, yet stays uncoloured: rules with such
    // selectors are passed over. The plain i rule after them still works.
    rows.push_back({"selectors it does not take",
        "<style>#x, b:hover, p > b, b + i, [a], b::before"
        " { color: red } i { color: blue }</style>"
        "<p><b id=x>a</b><i a>b</i></p>",
        std::string("[b]a[i,cf#0000ff]b") + kP});
    rows.push_back({"a bad selector spoils only itself",
        "<style>b:hover, i { color: red }</style>"
        "<b>a</b><i>b</i>",
        "[b]a[i,cf#ff0000]b¶"});
    // A declaration that is not understood leaves the property as it was, so b stays bold, at 12
    // pt and in the default colour.
    rows.push_back({"unknown properties and values",
        "<style>b { colour: red; color: bogus; font-size: -3pt;"
        " font-weight: 1200; margin: auto; float: left }</style><b>a</b>",
        "[b]a¶"});
    rows.push_back({"a declaration cut short", "<style>b { color: red; font-size</style><b>a</b>", "[b,cf#ff0000]a¶"});
    // 12 px are 9 pt, 18 half points. 2em and 150% go by the inherited 24: 48 and 36. A quarter of
    // an inch is 18 pt, 36 half points.
    rows.push_back({"font sizes",
        "<style>b { font-size: 12px } i { font-size: 2em } u { font-size: 150% }"
        " s { font-size: x-large } sub { font-size: 0.25in }</style>"
        "<b>a</b><i>b</i><u>c</u><s>d</s><sub>e</sub>",
        "[b,fs18]a[i,fs48]b[u,fs36]c[s,fs36]d[fs36]e¶"});
    // 150% of the div's 10 pt is 15 pt, fs30; of the default 12 pt it would be fs36.
    rows.push_back({"relative sizes from the parent's",
        "<div style=\"font-size: 10pt\">"
        "<b style=\"font-size: 150%\">a</b></div>",
        "[b,fs30]a¶"});
    // Sizes are held between 1 and 3276 half points, so a size of 0 becomes the smallest and not
    // nothing.
    rows.push_back({"absurd sizes held in range",
        "<b style=\"font-size: 99999999999pt\">a</b>"
        "<i style=\"font-size: 0\">b</i>",
        "[b,fs3276]a[i,fs1]b¶"});
    // 10 pt are 200 twips and 1em, at 12 pt, 240. The next paragraph's 2 px are less than that, so
    // it has 0 above. Three values of margin are top, sides and bottom: half an inch below is 720.
    rows.push_back({"margins",
        "<p style=\"margin-top: 10pt; margin-bottom: 1em\">a</p>"
        "<p style=\"margin: 2px 0 0.5in\">b</p>",
        std::string("a") + Spaced(200, 240) + std::string("b") + Spaced(0, 720)});
    // Below zero becomes 0, and 99 inches become 31680 twips, which is 22 inches.
    rows.push_back({"margins held in range", "<p style=\"margin-top: -5px; margin-bottom: 99in\">a</p>",
        std::string("a") + Spaced(0, 31680)});
    // 1638 pt are 3276 half points, and 1638.5 pt would be 3277.
    rows.push_back({"font size at its largest and one past",
        "<b style=\"font-size: 1638pt\">a</b><i style=\"font-size: 1638.5pt\">b</i>", "[b,fs3276]a[i,fs3276]b¶"});
    // 22 inches of 1440 twips are 31680 exactly; 1584.05 pt would be 31681.
    rows.push_back({"margin at the widest page and one past",
        "<p style=\"margin-top: 0; margin-bottom: 22in\">a</p>"
        "<p style=\"margin-top: 0; margin-bottom: 1584.05pt\">b</p>",
        std::string("a") + Spaced(0, 31680) + std::string("b") + Spaced(0, 31680)});
    // The short form doubles its digits. 10% of 255 is 25.5, rounded to 26, which is 1a. Five
    // digits are no colour, so s keeps the default.
    rows.push_back({"colours",
        "<style>b { color: #abc } i { color: rgb(255, 0, 10%) }"
        " u { color: NAVY } s { color: #12345 }</style>"
        "<b>a</b><i>b</i><u>c</u><s>d</s>",
        "[b,cf#aabbcc]a[i,cf#ff001a]b[u,cf#000080]c[s]d¶"});
    // A percentage is of 255, rounded to the nearest: 99% is 252.45.
    rows.push_back({"colour percentages", "<b style=\"color: rgb(99%, 50%, 0.2%)\">a</b>", "[b,cf#fc8001]a¶"});
    rows.push_back({"hex digits in either case",
        "<b style=\"color: #C0fFeE\">a</b><i style=\"color: #aF0\">b</i>", "[b,cf#c0ffee]a[i,cf#aaff00]b¶"});
    // A page's rule can take away what the tag itself gives: b loses its weight and i its slant.
    rows.push_back({"weight and style",
        "<style>b { font-weight: 400 } i { font-weight: 700;"
        " font-style: normal } span { font-style: oblique }</style>"
        "<b>a</b><i>b</i><span>c</span>",
        "a[b]b[i]c¶"});
    // 600 is the first bold weight; numbers run from 1 to 1000.
    rows.push_back({"weight at the first bold and the ends of its range",
        "<b style=\"font-weight: 599\">a</b><i style=\"font-weight: 600\">b</i>"
        "<b style=\"font-weight: 1\">c</b><i style=\"font-weight: 1000\">d</i>"
        "<b style=\"font-weight: 0\">e</b><i style=\"font-weight: 1001\">f</i>",
        "a[b,i]bc[b,i]d[b]e[i]f¶"});
    // none stops nothing that was drawn from outside: c keeps the lines of both elements around it
    // and shares a run with b.
    rows.push_back({"text-decoration",
        "<style>.u { text-decoration: underline } .s { text-decoration: line-through }"
        " .n { text-decoration: none }</style>"
        "<span class=u>a<span class=s>b<span class=n>c</span></span></span>",
        "[u]a[u,s]bc¶"});
    rows.push_back({"text-align", "<style>p { text-align: center; margin: 0 }</style><p>a", "a¶C"});
    // One medium of the list that fits is enough for the sheet to be taken.
    rows.push_back({"a sheet for print is not for the screen",
        "<style media=print>b { color: red }</style><style media=\"screen, print\">i { color: red }"
        "</style><b>a</b><i>b</i>",
        "[b]a[i,cf#ff0000]b¶"});
    // The first b is read before the sheet, so it keeps the look it had.
    rows.push_back({"a later sheet styles what comes after it", "<b>a</b><style>b { color: red }</style><b>b</b>",
        "[b]a[b,cf#ff0000]b¶"});
    rows.push_back({"html and body are there without their tags",
        "<style>html { color: red } body i { color: blue }</style>a<i>b</i>", "[cf#ff0000]a[i,cf#0000ff]b¶"});
    rows.push_back({"a template in the head ends nothing",
        "<head><template>a<p>b</template>"
        "<style>i { color: red }</style></head><i>c</i>",
        "[i,cf#ff0000]c¶"});
    // body is opened before the sheet is read, and yet "body b" finds it as an ancestor.
    rows.push_back({"a later sheet's selectors see elements open before it",
        "<body><style>body b { color: red }</style><b>a</b>", "[b,cf#ff0000]a¶"});

    return rows;
}

class StyleSheet : public testing::TestWithParam<PageRow> {};

TEST_P(StyleSheet, StylesThePage)
{
    ExpectReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, StyleSheet, testing::ValuesIn(StyleSheetRows()), RowName());

std::vector<PageRow> EncodingRows()
{
    std::vector<PageRow> rows;
    rows.push_back({"UTF-8", "\xd0\x9f\xd1\x80\xd0\xb8", "При¶"});
    rows.push_back({"UTF-8 with its byte-order mark", "\xef\xbb\xbf\xd0\x9f", "П¶"});
    // Each byte that belongs to no whole character is a U+FFFD: FF, then D0 with no second byte,
    // then the two bytes E2 80 of a character cut short at the end.
    rows.push_back({"malformed UTF-8", "a\xff\xd0z\xe2\x80", "a\uFFFD\uFFFDz\uFFFD\uFFFD¶"});
    rows.push_back({"C1 controls in UTF-8 are not shown", "a\xc2\x85z", "az¶"});
    // Numbers in references are Unicode's whatever the page's encoding, so 1071 is Я beside bytes
    // of Windows-1251.
    rows.push_back({"meta charset Windows-1251", "<meta charset=\"windows-1251\">\xcf\xf0\xe8 &#1071;", "При Я¶"});
    rows.push_back({"meta http-equiv",
        "<META HTTP-EQUIV=\"Content-Type\""
        " CONTENT=\"text/html; charset='CP1251'\">\xcf",
        "П¶"});
    rows.push_back({"Windows-1251's undefined byte", "<meta charset=windows-1251>\x98", "\uFFFD¶"});
    // 0x80 is a control character in Latin-1 and the euro sign in Windows-1252.
    rows.push_back({"Latin-1 is read as Windows-1252", "<meta charset=iso-8859-1>\xe9\x80", "é€¶"});
    // The mark outweighs the meta. D0 9F is П in UTF-8, and would be two letters in Windows-1251.
    rows.push_back({"byte-order mark before meta", "\xef\xbb\xbf<meta charset=windows-1251>\xd0\x9f", "П¶"});
    rows.push_back({"an encoding it does not read is UTF-8", "<meta charset=koi8-r>\xd0\x9f", "П¶"});
    // The units spell <b>П, then the pair D83D DE00, which is U+1F600.
    rows.push_back({"UTF-16, little-endian", FromHex("fffe3c0062003e001f043dd800de"), "[b]П\U0001F600¶"});
    // The page itself says <meta charset=windows-1251>, but its byte-order mark has settled the
    // encoding before that.
    rows.push_back({"UTF-16, big-endian, over any meta",
        FromHex("feff003c006d0065007400610020006300680061007200730065007400"
                "3d00770069006e0064006f00770073002d0031003200350031003e041f"),
        "П¶"});
    // D800 is followed by z, not by a low surrogate, so it is U+FFFD by itself and the z is kept.
    // The single byte left at the end is another U+FFFD.
    rows.push_back({"UTF-16, a lone surrogate and an odd byte", FromHex("fffe610000d87a0021"), "a\uFFFDz\uFFFD¶"});
    // Pairs of the first and last high and low surrogates (U+10000,
    // U+10FFFF), a pair ending at the last byte, and the values just
    // outside the surrogates, each a character of its own.
    rows.push_back({"UTF-16, pairs at the surrogates' bounds", FromHex("fffe00d800dcffdbffdf61003dd800de"),
        "\U00010000\U0010FFFFa\U0001F600¶"});
    // DC00 comes with no high surrogate before it, and D83D is followed by E000, which is no low
    // one. Each is a U+FFFD, and E000 must not be lost with the unit before it.
    rows.push_back({"UTF-16, just outside the surrogates", FromHex("fffeffd700dc3dd800e0"), "\uD7FF\uFFFD\uFFFD\uE000¶"});
    // A <meta> is looked for in the first 1024 bytes: it may end at the
    // last of them, but a tag cut short there is no tag.
    const std::string meta = "<meta charset=windows-1251>";
    // Spaces fill the page so that the meta's > is byte 1024. They collapse and leave no mark in
    // the result.
    rows.push_back(
        {"meta ending at the last byte looked at", std::string(1024 - meta.size(), ' ') + meta + "\xcf", "П¶"});
    // Now the > is byte 1025, so the page is read as UTF-8, where CF alone is malformed.
    rows.push_back(
        {"meta one byte past those looked at", std::string(1025 - meta.size(), ' ') + meta + "\xcf", "\uFFFD¶"});
    rows.push_back(
        {"meta too far into the page", std::string(1100, ' ') + "<meta charset=windows-1251>\xcf", "\uFFFD¶"});

    return rows;
}

class Encodings : public testing::TestWithParam<PageRow> {};

TEST_P(Encodings, AreRead)
{
    ExpectReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, Encodings, testing::ValuesIn(EncodingRows()), RowName());

// Pages made to hurt: each reads in one pass to what a browser shows.
std::vector<PageRow> HostileRows()
{
    std::vector<PageRow> rows;
    const std::size_t many = 300'000;
    const std::size_t deep = 100'000;
    // Puts depth copies of the opening tags before the text and as many closing ones after it.
    const auto nested = [](const char *open, const char *close, std::size_t depth, const std::string &inside) {
        return Repeated(std::string(open), depth) + inside + Repeated(std::string(close), depth);
    };
    rows.push_back({"a million bytes of <b>", Repeated("<b>", many) + "x", "[b]x¶"});
    // The end tags outnumber the elements that were taken in. None of the italics may be left
    // over, so y is just underlined.
    rows.push_back({"nested deeper than the limit, closed again",
        nested("<i>", "</i>", kHtmlMaxNesting + 10, "x") + "<u>y</u>", "[i]x[u]y¶"});
    // html and body, there without their tags, take two of the places.
    rows.push_back({"nested to the limit, the deepest element kept",
        Repeated("<i>", kHtmlMaxNesting - 3) + "<b>x", "[b,i]x¶"});
    // html, body and the <i> tags fill the places, so the <b> is not taken in and x is in italics
    // alone.
    rows.push_back({"nested one past the limit, the deepest element passed over",
        Repeated("<i>", kHtmlMaxNesting - 2) + "<b>x", "[i]x¶"});
    // However many divs were passed over, their end tags must bring the reader back out, so that y
    // has a paragraph of its own.
    rows.push_back({"divs nested past the limit", nested("<div>", "</div>", deep, "x") + "y", "x¶y¶"});
    // An item and its list take two places, and html and body two more,
    // so the 127th item is the deepest, its indent held at the widest
    // page; past the limit a list no longer nests, and its items follow
    // the deepest as siblings.
    // An item whose first content is a list has its marker on a line
    // of its own.
    const std::size_t items = 200;
    std::string lists;
    // Builds the expected paragraphs item by item. The indent reaches 31680 at depth 44 (44 × 720)
    // and stays there, while depth itself stops growing at (kHtmlMaxNesting - 2) / 2. The outer
    // list's margins go above the first item and below the last, which alone holds the x.
    for (std::size_t item = 1; item <= items; ++item) {
        const std::size_t depth = std::min(item, (kHtmlMaxNesting - 2) / 2);
        lists += std::string(depth == 1 ? "•\t"
                         : depth == 2   ? "◦\t"
                                        : "▪\t")
            + (item == items ? "x" : "") + "¶(fi-360 li" + std::to_string(std::min<std::size_t>(720 * depth, 31680))
            + " ri0 sb" + (item == 1 ? "180" : "0") + " sa" + (item == items ? "180" : "0") + ")";
    }
    rows.push_back(
        {"lists nested past the limit", nested("<ul><li>", "</li></ul>", items, "x") + "y", lists + std::string("y¶")});
    rows.push_back({"tables nested past the limit", nested("<table><tr><td>", "</table>", deep, "x") + "y", "x¶y¶"});
    rows.push_back({"a flood of ampersands", std::string(1'000'000, '&'), std::string(1'000'000, '&') + "¶"});
    // Each "&#1" is a reference to a control character, not shown.
    rows.push_back({"a flood of unfinished references", Repeated("&#1", many) + "&amp", "&amp¶"});
    rows.push_back({"a flood of <", std::string(1'000'000, '<'), std::string(1'000'000, '<') + "¶"});
    // "</" before anything but a letter starts a bogus comment, to the next '>'.
    rows.push_back({"a flood of </", Repeated("</", many), std::string()});
    // The first <!-- takes in the rest of the page, the others being part of its text.
    rows.push_back({"a flood of unclosed comments", std::string("a") + Repeated("<!--", many), "a¶"});
    rows.push_back({"a flood of unclosed script tags", std::string("a") + Repeated("<script>", many), "a¶"});
    // No <u> is open, so its 300,000 end tags must close nothing, though each has some two hundred
    // open elements above which it could be looked for.
    rows.push_back({"a flood of end tags with a tag open far below",
        std::string("<b>") + Repeated("<i>", 200) + Repeated("</u>", many) + "x", "[b,i]x¶"});
    // One row of 300,000 cells: a tab stands before each x but the first.
    rows.push_back({"a flood of cells", std::string("<table><tr>") + Repeated("<td>x", many),
        std::string("x") + Repeated("\tx", many - 1) + "¶"});
    // Rows without text leave no paragraphs, so the single x is what shows, with the p's margin
    // above it.
    rows.push_back({"a flood of rows in a p in a table",
        std::string("<table><tr><td><p>") + Repeated("<span><tr>", many) + "x", std::string("x") + Spaced(180, 0)});
    rows.push_back({"a flood of attributes", std::string("<b ") + Repeated("a=1 ", many) + ">x", "[b]x¶"});
    // A tag keeps 32 attributes, an element 16 classes, a compound of a
    // selector 8, a page 128 rules: the last of each is taken, one more
    // passed over.
    const auto attributes = [](int count) {
        // Gives a0=1 a1=1 and so on: names that differ, so that none repeats an attribute already
        // there.
        std::string named;
        for (int i = 0; i < count; ++i)
            named += "a" + std::to_string(i) + "=1 ";
        return named;
    };
    rows.push_back({"as many attributes as are kept, style last",
        "<b " + attributes(31) + "style=\"color: red\">x", "[b,cf#ff0000]x¶"});
    // style is the 33rd attribute here, so the b keeps the look of its tag alone.
    rows.push_back(
        {"one attribute more than are kept, style last", "<b " + attributes(32) + "style=\"color: red\">x", "[b]x¶"});
    rows.push_back({"a flood of classes, the wanted one last",
        std::string("<style>.w { color: red }</style><b class=\"") + Repeated("c ", many) + "w\">x", "[b]x¶"});
    // Fifteen times c and then w make sixteen. Repeated names count as well, or the row below with
    // one more c would read the same.
    rows.push_back({"as many classes as are read, the wanted one last",
        std::string("<style>.w { color: red }</style><b class=\"") + Repeated("c ", 15) + "w\">x", "[b,cf#ff0000]x¶"});
    rows.push_back({"one class more than are read, the wanted one last",
        std::string("<style>.w { color: red }</style><b class=\"") + Repeated("c ", 16) + "w\">x", "[b]x¶"});
    // b's selector has eight classes and i's nine. The one too long is passed over whole: cut to
    // its first eight classes it would match, as the element has them.
    rows.push_back({"a compound of as many classes as are read, and one more",
        "<style>b.a.b.c.d.e.f.g.h { color: red } i.a.b.c.d.e.f.g.h.i { color: red }</style>"
        "<b class=\"a b c d e f g h i\">x</b><i class=\"a b c d e f g h i\">y</i>",
        "[b,cf#ff0000]x[i]y¶"});
    // The rule for b is the last one that is taken. The rules before it are the same text repeated
    // and are counted nonetheless.
    rows.push_back({"a style sheet of as many rules as are read",
        std::string("<style>") + Repeated(".c { color: red }", kHtmlMaxCssRules - 1)
            + "b { color: blue }</style><b>x</b>",
        "[b,cf#0000ff]x¶"});
    rows.push_back({"a style sheet of one rule more than are read",
        std::string("<style>") + Repeated(".c { color: red }", kHtmlMaxCssRules) + "b { color: blue }</style><b>x</b>",
        "[b]x¶"});
    // The blue rule lies past the limit, so .c gives the colour. The thousand elements are alike
    // and come as one run.
    rows.push_back({"a style sheet of more rules than are read",
        std::string("<style>") + Repeated(".c { color: red }", many) + "b { color: blue }</style>"
            + Repeated("<b class=c>x</b>", 1000),
        std::string("[b,cf#ff0000]") + Repeated("x", 1000) + "¶"});
    // Seven divs and a b are eight compounds, which are read; eight divs and an i are nine, which
    // are not. Nine divs are open, so either selector has ancestors enough to match.
    rows.push_back({"a selector of more compounds than are read",
        std::string("<style>") + Repeated("div ", 7) + "b { color: red } " + Repeated("div ", 8)
            + "i { color: red }</style>" + Repeated("<div>", 9) + "<b>x</b><i>y</i>",
        "[b,cf#ff0000]x[i]y¶"});
    // However many blocks are left open, the sheet ends at </style>, and the text after it is
    // shown.
    rows.push_back(
        {"a style sheet of unclosed blocks", std::string("<style>") + Repeated("b { ", many) + "</style>x", "x¶"});
    rows.push_back({"line breaks", std::string("a") + Repeated("<br>", many) + "b",
        std::string("a") + Repeated("↵", many) + std::string("b¶")});
    // One line feed fewer than given, as the first after <pre> is dropped.
    rows.push_back({"line feeds in pre", std::string("<pre>") + std::string(many, '\n') + "x</pre>",
        Repeated("↵", many - 1) + std::string("x") + kP});

    return rows;
}

class Hostile : public testing::TestWithParam<PageRow> {};

TEST_P(Hostile, ReadInOnePass)
{
    ExpectReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pages, Hostile, testing::ValuesIn(HostileRows()), RowName());

struct LimitRow : NamedRow {
    std::string html;
    // Whether the limits must turn the page away; what it then reads as is for the test to say.
    bool refused;
};

// A page beyond the limits is refused whole; within them it reads as
// without them.
std::vector<LimitRow> LimitRows()
{
    std::vector<LimitRow> rows;
    rows.push_back({"as many paragraphs as allowed", "<p>a<p>b<p>c", false});
    rows.push_back({"one paragraph too many", "<p>a<p>b<p>c<p>d", true});
    rows.push_back({"as much text as allowed", std::string(10, 'a'), false});
    rows.push_back({"one byte too many", std::string(11, 'a'), true});
    // Six letters but twelve bytes, past the ten allowed.
    rows.push_back({"counted as UTF-8", Repeated("&#1071;", 6), true});
    // The marker "1." and its tab are three bytes, which with the eight letters makes eleven.
    rows.push_back({"markers and tabs count", "<ol><li>abcdefgh</ol>", true});
    // Two letters are far below the limit, so it is the ten breaks that go past it.
    rows.push_back({"line breaks count", "a<br><br><br><br><br><br><br><br><br><br>b", true});
    // Tags, comments and scripts are longer than ten bytes, but the text is a single a.
    rows.push_back({"markup does not count", "<b><!-- --><i>a</i></b><script>xxxxxxxxxxxx</script>", false});

    return rows;
}

class Limits : public testing::TestWithParam<LimitRow> {};

TEST_P(Limits, RefuseWholePages)
{
    // Three paragraphs and ten bytes of text, small enough for the rows to stand right at each
    // limit.
    constexpr TextLimits kSmall{3, 10};
    const std::string limited = Read(GetParam().html, kSmall);
    if (GetParam().refused) {
        EXPECT_EQ(limited, "refused");
    } else {
        // Compared with the same page read under the default limits, so that a page within the
        // small ones is neither cut nor changed by them.
        EXPECT_EQ(limited, Read(GetParam().html));
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, Limits, testing::ValuesIn(LimitRows()), RowName());

// The loader's reading: past the document limits, "Failed to Load Stream".
std::vector<LimitRow> LoaderLimitRows()
{
    std::vector<LimitRow> rows;
    const std::size_t paragraphs = kMaxTextLines;
    const std::size_t textBytes = kMaxTextUtf8Bytes;
    // A paragraph holds one byte of text, so that the number of paragraphs is what decides.
    rows.push_back({"as many paragraphs as allowed", Repeated("<p>a", paragraphs), false});
    rows.push_back({"one paragraph too many", Repeated("<p>a", paragraphs + 1), true});
    // One long paragraph, so that the size of the text is what decides.
    rows.push_back({"as much text as allowed", std::string(textBytes, 'a'), false});
    rows.push_back({"one byte of text too many", std::string(textBytes + 1, 'a'), true});

    return rows;
}

class LoaderLimits : public testing::TestWithParam<LimitRow> {};

TEST_P(LoaderLimits, RefuseWholePages)
{
    // ReadHtmlBytes throws where ReadHtml gives false. Either way out is checked against the row,
    // so a page that should be refused cannot pass by being read, nor the other way round.
    try {
        const TextDocument document = ReadHtmlBytes(GetParam().html);
        EXPECT_FALSE(GetParam().refused) << "read in full";
        EXPECT_FALSE(document.Empty());
    } catch (const LoadError &error) {
        EXPECT_TRUE(GetParam().refused) << error.what();
        EXPECT_EQ(LoadErrorMessage(error), "Failed to Load Stream");
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, LoaderLimits, testing::ValuesIn(LoaderLimitRows()), RowName());

std::vector<std::string> Lines(const std::string &text)
{
    // Splits at line feeds and leaves out empty lines, so "a\n\nb" gives a and b. A last line
    // without a line feed is still taken.
    std::vector<std::string> lines;
    std::size_t from = 0;
    // The step first moves from past the line feed found and then searches from there; in the
    // other order it would find the same one again.
    for (std::size_t at = text.find('\n'); at != std::string::npos; from = at + 1, at = text.find('\n', from)) {
        if (at > from)
            lines.push_back(text.substr(from, at - from));
    }
    if (from < text.size())
        lines.push_back(text.substr(from));
    return lines;
}

// The page the program shows at start, as the Win32 window will show it.
TEST(HtmlReader, InstructionPage)
{
    const std::filesystem::path path = SourcePath("data/new_goroskop/instruct.html");
    const TextDocument document = LoadHtmlFile(path);
    const RecordingSink sink(document);
    // Reading from the file and reading its bytes must give the same document.
    EXPECT_EQ(sink.Described(), RecordingSink(ReadHtmlBytes(ReadBytes(path))).Described());

    // A paragraph a line; no line breaks within paragraphs on this page.
    const std::vector<std::string> paragraphs = Lines(sink.PlainText());
    // PlainText writes a line feed for a line break as well, and Lines leaves out empty lines, so
    // a break or an empty paragraph would upset this count. The checks below rely on it: an index
    // into the lines is used as an index into paragraphFormats.
    ASSERT_EQ(paragraphs.size(), static_cast<std::size_t>(sink.paragraphs));
    // Gives the first paragraph starting with the text, or -1, which callers must rule out before
    // using it as an index.
    const auto indexOf = [&](const std::string &start) {
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            if (paragraphs[i].starts_with(start))
                return static_cast<int>(i);
        }
        return -1;
    };
    const auto indexOfWhole = [&](const std::string &paragraph) {
        const auto at = std::find(paragraphs.begin(), paragraphs.end(), paragraph);
        return at == paragraphs.end() ? -1 : static_cast<int>(at - paragraphs.begin());
    };

    // The title: large, bold, navy, as the page's style sheet asks.
    EXPECT_EQ(paragraphs.front(), "Числа Вашего имени и\u00A0планеты");
    // The title is a single run, its no-break space included.
    EXPECT_EQ(sink.runs.front().utf8, "Числа Вашего имени и\u00A0планеты");
    EXPECT_TRUE(sink.runs.front().format.bold);
    // In half points: 13 pt.
    EXPECT_EQ(sink.runs.front().format.halfPoints, 26);
    // The second pair of brackets is needed, as the preprocessor would take the commas within the
    // braces for further arguments of the macro. A run without a colour does not compare equal
    // either.
    EXPECT_TRUE((sink.runs.front().format.color == Rgb{0, 0, 128}));
    // 2 px above and 8 px below, in twips.
    EXPECT_EQ(sink.paragraphFormats.front().spaceBefore, 30);
    EXPECT_EQ(sink.paragraphFormats.front().spaceAfter, 120);

    // The section headings, bold and navy, 11 pt, in order.
    const std::string sections[]
        = {"Как узнать своё число", "Как находится число", "Примеры", "Что считается, а\u00A0что нет", "Числа и\u00A0планеты"};
    // The title is paragraph 0, so the first heading must come after it. A heading not found gives
    // -1 and fails the comparison too.
    int previous = 0;
    for (const std::string &section : sections) {
        const int at = indexOfWhole(section);
        EXPECT_GT(at, previous) << section;
        previous = at;
        // Looks for a run that is the heading exactly, so a heading split into runs of different
        // formats is not found.
        const auto run = std::find_if(
            sink.runs.begin(), sink.runs.end(), [&](const RecordingSink::Run &r) { return r.utf8 == section; });
        ASSERT_NE(run, sink.runs.end()) << section;
        EXPECT_TRUE(run->format.bold);
        EXPECT_EQ(run->format.halfPoints, 22);
        EXPECT_TRUE((run->format.color == Rgb{0, 0, 128}));
    }

    // The numbered steps and the five points, each an item with its
    // marker hanging from the indent.
    const std::string items[] = {"1.\tВ\u00A0поле «Имя» впишите имя, в\u00A0поле «Фамилия»\u00A0— фамилию.",
        "2.\tНажмите кнопку «Рассчитать». Программа сложит", "3.\tНа месте этой страницы появится рассказ",
        "•\tСчитаются только русские буквы.", "•\tБольшие и\u00A0маленькие буквы равноценны", "•\tЁ\u00A0— не то же самое, что Е",
        "•\tИмя и\u00A0фамилию можно поменять местами", "•\tЕсли в\u00A0полях нет ни одной русской буквы"};
    for (const std::string &item : items) {
        const int at = indexOf(item);
        // Must stop the test on a miss: -1 cast to an unsigned index would lie far outside the
        // formats.
        ASSERT_GE(at, 0) << item;
        const ParagraphFormat &format = sink.paragraphFormats.at(static_cast<std::size_t>(at));
        // The indents of a list at depth one, as Item(1) has them.
        EXPECT_EQ(format.leftIndent, 720);
        EXPECT_EQ(format.firstLineIndent, -360);
    }
    // Items are the paragraphs that start with a number and a full stop, or
    // a bullet, then a tab.
    const auto isItem = [](const std::string &paragraph) {
        if (paragraph.starts_with("•\t"))
            return true;
        // Finds where the leading digits end. "1.\tВ" gives 1, and ".\t" follows, so it is an
        // item; the table row "1\tСолнце" has a tab there and is not. A paragraph of digits alone
        // gives npos, which must be ruled out before compare, as a position past the end throws.
        const std::size_t digits = paragraph.find_first_not_of("0123456789");
        return digits > 0 && digits != std::string::npos && paragraph.compare(digits, 2, ".\t") == 0;
    };
    // As many items as listed and no more: an item that is new on the page must be added to the
    // list above.
    EXPECT_EQ(static_cast<std::size_t>(std::count_if(paragraphs.begin(), paragraphs.end(), isItem)), std::size(items));

    // The letter table, a row a paragraph, and the planets.
    const std::vector<std::string> rows = {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11", "А\tБ\tВ\tГ\tД\tЕ\tЁ\tЖ\tЗ\tИ\tЙ",
        "К\tЛ\tМ\tН\tО\tП\tР\tС\tТ\tУ\tФ", "Х\tЦ\tЧ\tШ\tЩ\tЪ\tЫ\tЬ\tЭ\tЮ\tЯ"};
    const int table = indexOfWhole(rows.front());
    ASSERT_GT(table, 0);
    // Keeps the four rows read below within the vector.
    ASSERT_LE(static_cast<std::size_t>(table) + rows.size(), paragraphs.size());
    EXPECT_EQ(std::vector<std::string>(paragraphs.begin() + table, paragraphs.begin() + table + 4), rows);
    // The header row is one run, as its tabs are bold like its cells.
    const auto header = std::find_if(
        sink.runs.begin(), sink.runs.end(), [&](const RecordingSink::Run &r) { return r.utf8 == rows.front(); });
    ASSERT_NE(header, sink.runs.end());
    EXPECT_TRUE(header->format.bold);
    EXPECT_GE(indexOfWhole("Число\tПланета\tДень недели"), 0);
    EXPECT_GE(indexOfWhole("1\tСолнце\tвоскресенье"), 0);
    EXPECT_GE(indexOfWhole("11\tПрозерпина\tвоскресенье"), 0);
    EXPECT_GE(indexOfWhole("Анна Иванова"), 0);

    // Nothing of the markup, the style sheet or the head shows.
    const std::string &text = sink.PlainText();
    // U+FFFD stands among them because it would show that the page's encoding was misread.
    for (const std::string_view leak : {"<", ">", "{", "}", "&", "font-", "color", "px", "Tahoma", "\uFFFD"})
        EXPECT_EQ(text.find(leak), std::string::npos) << leak;
    const std::string title = "Числа Вашего имени и\u00A0планеты";
    // Without this, a title missing altogether would pass the next check, as find and rfind would
    // both give npos.
    ASSERT_NE(text.find(title), std::string::npos);
    EXPECT_EQ(text.find(title), text.rfind(title)); // once
}

// Small pages in files, each with the text it reads as, a paragraph a line.
class Fixtures : public testing::TestWithParam<FileRow> {};

TEST_P(Fixtures, ReadAsTheirText)
{
    // The expected text lies beside the page under the same name, with .txt for .html.
    std::filesystem::path expectedPath = GetParam().path;
    expectedPath.replace_extension(".txt");
    const std::string expected = ReadBytes(expectedPath);
    // An empty expected text is a failure in itself, so that a page read as nothing cannot match
    // it.
    ASSERT_FALSE(expected.empty()) << Utf8(expectedPath);
    // PlainText ends each paragraph with a line feed, the last one too, so the .txt file must end
    // with one.
    EXPECT_EQ(RecordingSink(LoadHtmlFile(GetParam().path)).PlainText(), expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, Fixtures, testing::ValuesIn(FileRows(FixturesPath("html"), ".html")), RowName());

// Inputs the fuzzer found a fault with, or made to hurt the reader:
// each reads without harm, as the fuzzer checks it.
class FuzzFindings : public testing::TestWithParam<FileRow> {};

TEST_P(FuzzFindings, ReadWithoutHarm)
{
    const std::string bytes = ReadBytes(GetParam().path);
    // Being refused is a fair outcome here, provided that the message is the loader's own; any
    // other exception fails the test.
    try {
        const RecordingSink sink(ReadHtmlBytes(bytes));
        for (const RecordingSink::Run &run : sink.runs) {
            // What a text control may rely on: a run has text, is well-formed UTF-8 and holds no
            // control bytes below 0x20 but the tab. A line feed in a run would fail as well, since
            // breaks reach the sink through LineBreak.
            EXPECT_FALSE(run.utf8.empty());
            EXPECT_TRUE(IsUtf8(run.utf8)) << Printable(run.utf8);
            for (const char c : run.utf8)
                EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\t') << Printable(run.utf8);
        }
    } catch (const LoadError &error) {
        EXPECT_EQ(LoadErrorMessage(error), "Failed to Load Stream");
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FuzzFindings, testing::ValuesIn(FileRows(FixturesPath("html/fuzz"))), RowName());

// The page is opened as a number text is: the same errors, at once.
class CannotLoad : public UnopenableTest {};

TEST_P(CannotLoad, SaysWhyAtOnce)
{
    // The rows and the checks are shared with other loaders; this test supplies the file's name
    // and the call that opens it, whose document is not needed.
    ExpectRefused(Folder() / "instruct.html", [](const std::filesystem::path &file) { LoadHtmlFile(file); });
}

INSTANTIATE_TEST_SUITE_P(Pages, CannotLoad, testing::ValuesIn(kUnopenableRows), RowName());

} // namespace
