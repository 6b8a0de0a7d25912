// The sink that turns a reader's runs and paragraph ends into the rich text
// view's document.

#include "qt/platform/document_sink.h"
#include "text/text_document.h"

#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>

using namespace velorith;
using namespace velorith::qt;
using namespace Qt::Literals::StringLiterals;

namespace {

// Takes the letter after "P:" in an op. Any text other than c, r or j, an empty one included,
// gives left.
ParagraphFormat Aligned(const QString &alignment)
{
    ParagraphFormat format;
    format.alignment = alignment == u"c"_s   ? Alignment::Center
                       : alignment == u"r"_s ? Alignment::Right
                       : alignment == u"j"_s ? Alignment::Justify
                                             : Alignment::Left;
    return format;
}

// Borrows the bytes without copying them, so the view is good only as long as the byte array
// lives.
std::string_view View(const QByteArray &utf8)
{
    return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

// Ops: "T:<text>" a run in the default format, "B" a line break,
// "P:<l|c|r|j>" a paragraph end.
void Feed(TextSink &sink, const QStringList &ops)
{
    // Ops are told apart by their start alone: whatever is neither "T:" nor exactly "B" is taken
    // as a paragraph end, so a mistyped op shows up as an extra paragraph.
    for (const QString &op : ops) {
        // The UTF-8 bytes are a temporary that lives until the call returns, so a sink has to copy
        // or use the text within Text().
        if (op.startsWith(u"T:"_s))
            sink.Text(View(op.mid(2).toUtf8()), CharFormat{});
        else if (op == u"B"_s)
            sink.LineBreak(CharFormat{});
        else
            sink.ParagraphEnd(Aligned(op.mid(2)));
    }
}

// What a reader would build from the ops, the document's rule applied.
TextDocument Recorded(const QStringList &ops)
{
    // Passes each call straight on to the document, so the dropping of control characters and the
    // like is done by the Append methods and not by the test.
    struct Builder : TextSink {
        TextDocument document;
        void Text(std::string_view utf8, const CharFormat &format) override { document.AppendText(utf8, format); }
        void LineBreak(const CharFormat &format) override { document.AppendLineBreak(format); }
        void ParagraphEnd(const ParagraphFormat &format) override { document.AppendParagraphEnd(format); }
    } builder;
    Feed(builder, ops);
    // The document is a member of a local and not the local itself, so without the move it would
    // be copied.
    return std::move(builder.document);
}

// The way back from Aligned(), giving the same letters so that expected blocks can be written as
// short strings. An alignment with none of the three flags reads as left.
QString AlignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return u"c"_s;
    if (alignment & Qt::AlignRight)
        return u"r"_s;
    if (alignment & Qt::AlignJustify)
        return u"j"_s;
    return u"l"_s;
}

} // namespace

// Lets the two formats be columns of a test table, whose values are stored by meta type. The macro
// has to stand outside every namespace.
Q_DECLARE_METATYPE(velorith::CharFormat)
Q_DECLARE_METATYPE(velorith::ParagraphFormat)

class TestDocumentSink : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this table with paragraphs() by the "_data" ending and runs that method once
    // for each row.
    void paragraphs_data()
    {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("blocks"); // "<alignment>|<text>"
        // A QTextDocument is never without a block, so even an empty text reads back as one.
        QTest::newRow("nothing: one empty paragraph") << QStringList{} << QStringList{u"l|"_s};
        QTest::newRow("text without an end") << QStringList{u"T:Солнце"_s} << QStringList{u"l|Солнце"_s};
        // A paragraph end closes its paragraph but opens no new one until something follows, hence
        // one block here and not two.
        QTest::newRow("ended paragraph leaves no empty one after it")
            << QStringList{u"T:Солнце"_s, u"P:l"_s} << QStringList{u"l|Солнце"_s};
        QTest::newRow("two paragraphs") << QStringList{u"T:Один"_s, u"P:l"_s, u"T:Два"_s, u"P:l"_s}
                                        << QStringList{u"l|Один"_s, u"l|Два"_s};
        // The second end comes with no text before it and so stands for an empty paragraph: three
        // blocks, the middle one blank.
        QTest::newRow("empty paragraph between")
            << QStringList{u"T:Один"_s, u"P:l"_s, u"P:l"_s, u"T:Три"_s} << QStringList{u"l|Один"_s, u"l|"_s, u"l|Три"_s};
        QTest::newRow("runs join in their paragraph")
            << QStringList{u"T:Вос"_s, u"T:кресенье"_s, u"P:c"_s} << QStringList{u"c|Воскресенье"_s};
        // The alignment comes only with the end, after both runs are in, and must still reach the
        // block they were put in.
        QTest::newRow("each paragraph its alignment")
            << QStringList{u"T:a"_s, u"P:c"_s, u"T:b"_s, u"P:r"_s, u"T:c"_s, u"P:j"_s, u"T:d"_s, u"P:l"_s}
            << QStringList{u"c|a"_s, u"r|b"_s, u"j|c"_s, u"l|d"_s};
        // Inside a block a line break is the character U+2028, so block.text() shows it while the
        // number of blocks stays at one.
        QTest::newRow("line break stays inside the paragraph")
            << QStringList{u"T:строка"_s, u"B"_s, u"T:ещё"_s, u"P:l"_s} << QStringList{u"l|строка\u2028ещё"_s};
        // The break itself opens the second paragraph, which has no end of its own and must come
        // out left, not centred like the one before.
        QTest::newRow("line break opening a paragraph")
            << QStringList{u"T:a"_s, u"P:c"_s, u"B"_s, u"T:b"_s} << QStringList{u"c|a"_s, u"l|\u2028b"_s};
        // Unlike a paragraph end, a closing break is kept: both remain in the text though nothing
        // follows them.
        QTest::newRow("line breaks in a row, closing the text")
            << QStringList{u"T:a"_s, u"B"_s, u"B"_s} << QStringList{u"l|a\u2028\u2028"_s};
        QTest::newRow("tab kept") << QStringList{u"T:a\tb"_s} << QStringList{u"l|a\tb"_s};
        // What the document leaves out never reaches the view: no box for
        // a stray carriage return, no paragraph from a '\n' or U+2029.
        QTest::newRow("stray carriage return dropped") << QStringList{u"T:a\rb"_s} << QStringList{u"l|ab"_s};
        QTest::newRow("control characters dropped")
            << QStringList{u"T:a\nb\u0001c\u001B[0md\u009Be\u007F"_s} << QStringList{u"l|abc[0mde"_s};
        QTest::newRow("paragraph separator a line break")
            << QStringList{u"T:a\u2029b"_s} << QStringList{u"l|a\u2028b"_s};
        // An empty run after an end must not count as something following it, or a blank second
        // block would appear.
        QTest::newRow("empty run changes nothing")
            << QStringList{u"T:a"_s, u"P:l"_s, u"T:"_s} << QStringList{u"l|a"_s};
    }

    // Goes the whole way from recorded ops through Replay into the sink, so a failing row may lie
    // in TextDocument as well as in DocumentSink.
    void paragraphs()
    {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, blocks);
        QTextDocument document;
        DocumentSink sink(document);
        Recorded(ops).Replay(sink);
        QStringList got;
        // Past the last block next() gives an invalid one, which ends the walk.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            got << AlignmentName(block.blockFormat().alignment()) + u'|' + block.text();
        QCOMPARE(got, blocks);
    }

    // Indents, spacing and line spacing arrive in twips; the view lays out
    // at 96 dots an inch, 15 twips a pixel. A line spacing that is a
    // multiple of a line (240 twips a line) becomes a height in per cent.
    void paragraphFormat_data()
    {
        QTest::addColumn<ParagraphFormat>("format");
        QTest::addColumn<QList<qreal>>("pixels"); // text indent, left, right, top, bottom
        QTest::addColumn<int>("heightType");
        QTest::addColumn<qreal>("height");
        // Held as an int because the table checks the type of each value against its column, and
        // lineHeightType() returns an int too.
        const int single = QTextBlockFormat::SingleHeight;
        ParagraphFormat usual;
        // In pixels 420 / 15 = 28 for the first line, 120 / 15 = 8 above and 240 / 15 = 16 below.
        usual.firstLineIndent = 420;
        usual.spaceBefore = 120;
        usual.spaceAfter = 240;
        QTest::newRow("first line indented, space around")
            << usual << QList<qreal>{28, 0, 0, 8, 16} << single << 0.0;
        ParagraphFormat hanging;
        // The text indent counts from the left margin: 720 / 15 = 48 and -360 / 15 = -24, so the
        // first line starts at 48 - 24 = 24 pixels.
        hanging.leftIndent = 720;
        hanging.rightIndent = 360;
        hanging.firstLineIndent = -360;
        QTest::newRow("hanging indent") << hanging << QList<qreal>{-24, 48, 24, 0, 0} << single << 0.0;
        ParagraphFormat outside;
        // These would be margins of -48 and -1 pixels; both are held at 0.
        outside.leftIndent = -720;
        outside.rightIndent = -15;
        QTest::newRow("nothing left or right of the view") << outside << QList<qreal>{0, 0, 0, 0, 0} << single
                                                           << 0.0;
        ParagraphFormat pastTheEdge;
        // The margin is 360 / 15 = 24 pixels and the indent would be -48, starting the first line
        // at -24. It is cut to -24, so that the line starts at 0.
        pastTheEdge.leftIndent = 360;
        pastTheEdge.firstLineIndent = -720;
        QTest::newRow("first line hanging no further than the view's edge")
            << pastTheEdge << QList<qreal>{-24, 24, 0, 0, 0} << single << 0.0;
        // Builds a format in which only the line spacing differs from the defaults, so the five
        // pixel values of these rows are all 0.
        const auto spaced = [](LineSpacing rule, int twips) {
            ParagraphFormat format;
            format.lineSpacingRule = rule;
            format.lineSpacing = twips;
            return format;
        };
        const QList<qreal> none{0, 0, 0, 0, 0};
        // 276 / 240 = 1.15 lines, thus 115 per cent; the next row's 480 / 240 gives 200.
        QTest::newRow("1.15 lines") << spaced(LineSpacing::Multiple, 276) << none
                                    << int(QTextBlockFormat::ProportionalHeight) << 115.0;
        QTest::newRow("double lines") << spaced(LineSpacing::Multiple, 480) << none
                                      << int(QTextBlockFormat::ProportionalHeight) << 200.0;
        // Here the height is in pixels and not per cent: 18 pt is 360 twips, and 360 / 15 = 24.
        // The exact 12 pt below is 240 / 15 = 16.
        QTest::newRow("lines at least 18 pt") << spaced(LineSpacing::AtLeast, 360) << none
                                              << int(QTextBlockFormat::MinimumHeight) << 24.0;
        QTest::newRow("lines exactly 12 pt") << spaced(LineSpacing::Exactly, 240) << none
                                             << int(QTextBlockFormat::FixedHeight) << 16.0;
    }

    void paragraphFormat()
    {
        QFETCH(ParagraphFormat, format);
        QFETCH(QList<qreal>, pixels);
        QFETCH(int, heightType);
        QFETCH(qreal, height);
        QTextDocument document;
        DocumentSink sink(document);
        sink.Text("a", CharFormat{});
        sink.ParagraphEnd(format);
        // Opens a second paragraph that gets no end, so the block read last exists and has only
        // what the sink gives a new paragraph.
        sink.Text("b", CharFormat{});
        const QTextBlockFormat block = document.begin().blockFormat();
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE((QList<qreal>{block.textIndent(), block.leftMargin(), block.rightMargin(), block.topMargin(),
                               block.bottomMargin()}),
                 pixels);
        QCOMPARE(block.lineHeightType(), heightType);
        QCOMPARE(block.lineHeight(), height);
        // The next paragraph has its own format, not this one's.
        const QTextBlockFormat next = document.begin().next().blockFormat();
        QCOMPARE(next.textIndent(), 0.0);
        QCOMPARE(next.lineHeightType(), int(QTextBlockFormat::SingleHeight));
    }

    // A row sets as little as it can, and its other columns say what must stay unset: 0 points and
    // an invalid QColor mean that the property is absent, not that it has that value.
    void characterFormat_data()
    {
        QTest::addColumn<CharFormat>("format");
        QTest::addColumn<bool>("viewsOwn"); // no properties of its own at all
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strike");
        QTest::addColumn<double>("points");  // 0: not set
        QTest::addColumn<QColor>("color");   // invalid: not set
        QTest::addColumn<QColor>("highlight");

        const int normal = QFont::Normal;
        const int bold = QFont::Bold;
        // The columns after viewsOwn are not looked at in this row, as the test returns before
        // them, but each column needs a value.
        QTest::newRow("plain text: the view's own") << CharFormat{} << true << 0 << false << false << false << 0.0
                                                    << QColor() << QColor();
        CharFormat b;
        b.bold = true;
        QTest::newRow("bold") << b << false << bold << false << false << false << 0.0 << QColor() << QColor();
        CharFormat i;
        i.italic = true;
        QTest::newRow("italic, not bold") << i << false << normal << true << false << false << 0.0 << QColor() << QColor();
        CharFormat u;
        u.underline = true;
        u.strike = true;
        QTest::newRow("underline and strike") << u << false << normal << false << true << true << 0.0 << QColor()
                                              << QColor();
        CharFormat size;
        // An odd number shows that the half is not lost: 25 / 2 = 12.5.
        size.halfPoints = 25;
        QTest::newRow("12.5 points from half points") << size << false << normal << false << false << false << 12.5
                                                      << QColor() << QColor();
        CharFormat color;
        color.color = Rgb{200, 10, 20};
        QTest::newRow("colour") << color << false << normal << false << false << false << 0.0 << QColor(200, 10, 20)
                                << QColor();
        CharFormat mark;
        mark.highlight = Rgb{255, 255, 0};
        QTest::newRow("highlight") << mark << false << normal << false << false << false << 0.0 << QColor()
                                   << QColor(255, 255, 0);
        CharFormat black;
        // QColor(0, 0, 0) is valid while QColor() is not, so this row tells a black that was asked
        // for from no colour at all.
        black.color = Rgb{0, 0, 0};
        QTest::newRow("explicit black is a colour") << black << false << normal << false << false << false << 0.0
                                                    << QColor(0, 0, 0) << QColor();
    }

    void characterFormat()
    {
        QFETCH(CharFormat, format);
        QFETCH(bool, viewsOwn);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(bool, strike);
        QFETCH(double, points);
        QFETCH(QColor, color);
        QFETCH(QColor, highlight);

        QTextDocument document;
        // The default font belongs to the document and is not part of a run's own format. Though
        // it is bold and has a size, a plain run must show neither a weight nor a point size
        // property.
        document.setDefaultFont(QFont(u"Tahoma"_s, 10, QFont::Bold));
        DocumentSink sink(document);
        sink.Text("Текст", format);
        QTextCursor cursor(&document);
        // Between the second and third letters, where charFormat() gives the format of the second,
        // which is well inside the inserted run.
        cursor.setPosition(2);
        const QTextCharFormat got = cursor.charFormat();
        QCOMPARE(document.toPlainText(), u"Текст"_s);
        // Checks that the properties are absent and not what they read as, since a getter returns
        // some value for an unset property too.
        if (viewsOwn) {
            QVERIFY(!got.hasProperty(QTextFormat::FontWeight));
            QVERIFY(!got.hasProperty(QTextFormat::ForegroundBrush));
            QVERIFY(!got.hasProperty(QTextFormat::FontPointSize));
            return;
        }
        QCOMPARE(got.fontWeight(), weight);
        QCOMPARE(got.fontItalic(), italic);
        QCOMPARE(got.fontUnderline(), underline);
        QCOMPARE(got.fontStrikeOut(), strike);
        // Presence is compared first, in both directions, so a size that was set without being
        // asked for fails as well; the value is compared only where there is one.
        QCOMPARE(got.hasProperty(QTextFormat::FontPointSize), points > 0);
        if (points > 0)
            QCOMPARE(got.fontPointSize(), points);
        // The same for the colours, with the validity of the expected QColor standing for "is
        // set".
        QCOMPARE(got.hasProperty(QTextFormat::ForegroundBrush), color.isValid());
        if (color.isValid())
            QCOMPARE(got.foreground().color(), color);
        QCOMPARE(got.hasProperty(QTextFormat::BackgroundBrush), highlight.isValid());
        if (highlight.isValid())
            QCOMPARE(got.background().color(), highlight);
    }

    // An empty line made by breaks is as tall as their font: a break keeps
    // the format it comes with.
    void lineBreakKeepsItsFormat()
    {
        QTextDocument document;
        DocumentSink sink(document);
        CharFormat big;
        // 40 half points are 20 points; the letter before the break has no size, so a 20 read back
        // can come only from the break.
        big.halfPoints = 40;
        sink.Text("a", CharFormat{});
        sink.LineBreak(big);
        QCOMPARE(document.begin().text(), u"a\u2028"_s);
        QTextCursor cursor(&document);
        cursor.setPosition(2); // the format of the character before: the break
        QCOMPARE(cursor.charFormat().fontPointSize(), 20.0);
    }

    // A view's whole content replaced by a recorded text: nothing of the old
    // text is left, its first paragraph's format included.
    void replaceContent_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("blocks");
        // The new text has no paragraph end to bring an alignment, so a centring left on the first
        // block would show.
        QTest::newRow("centred text replaced by plain")
            << QStringList{u"T:Старый"_s, u"P:c"_s} << QStringList{u"T:Новый"_s} << QStringList{u"l|Новый"_s};
        QTest::newRow("several paragraphs by one")
            << QStringList{u"T:a"_s, u"P:r"_s, u"T:b"_s, u"P:j"_s} << QStringList{u"T:c"_s, u"P:c"_s}
            << QStringList{u"c|c"_s};
        // Replaying an empty text makes no call that could reset anything, so the clearing alone
        // has to leave one empty, left-aligned block.
        QTest::newRow("by nothing at all") << QStringList{u"T:a"_s, u"P:c"_s} << QStringList{} << QStringList{u"l|"_s};
        // The second end makes the blank paragraph; "2" and "3" then join in one, and the end
        // after them aligns it right.
        QTest::newRow("recorded order kept")
            << QStringList{} << QStringList{u"T:1"_s, u"P:l"_s, u"P:l"_s, u"T:2"_s, u"T:3"_s, u"P:r"_s}
            << QStringList{u"l|1"_s, u"l|"_s, u"r|23"_s};
    }

    void replaceContent()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, blocks);
        QTextEdit view;
        // Small on purpose: the fifty lines added below are far taller than 60 pixels, so the
        // scroll bar gets a range to move in.
        view.resize(200, 60);
        view.show();
        // The scroll bar's range depends on the view's real size and layout, so the test waits
        // until the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QStringList old = before;
        for (int i = 0; i < 50; ++i)
            old << u"T:строка"_s << u"P:c"_s;
        ReplaceContent(view, Recorded(old));
        // Scrolls to the end first; from a view already at the top, the check for 0 below would
        // prove nothing.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());

        ReplaceContent(view, Recorded(after));
        QStringList got;
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
            got << AlignmentName(block.blockFormat().alignment()) + u'|' + block.text();
        QCOMPARE(got, blocks);
        // After a replacement the reader starts at the top, with both the scroll bar and the text
        // cursor at the beginning.
        QCOMPARE(view.verticalScrollBar()->value(), 0);
        QCOMPARE(view.textCursor().position(), 0);
    }

    void malformedUtf8DoesNotBreakTheDocument()
    {
        QTextDocument document;
        DocumentSink sink(document);
        // 0xC3 opens a two-byte sequence that the run ends without finishing. It goes straight to
        // the sink, past TextDocument, and must come out as one U+FFFD with the "a" before it and
        // the next run's "b" unharmed.
        sink.Text(std::string_view("a\xC3", 2), CharFormat{});
        sink.Text("b", CharFormat{});
        QCOMPARE(document.toPlainText(), u"a\uFFFDb"_s);
    }
};

// Supplies main() with the application object that QTextEdit cannot be made without. The moc
// output is included below because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_MAIN(TestDocumentSink)
#include "test_document_sink.moc"
