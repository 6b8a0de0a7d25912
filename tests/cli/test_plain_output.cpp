// The command line's text sink: what it prints of a document built by a
// reader's calls, the document's rule of what a text may hold applied.

#include "cli/plain_output.h"
#include "text/text_document.h"

#include <QTest>

using namespace velorith;

namespace {
// In a row's list of calls, these end a paragraph and break a line; every
// other is a run.
const QByteArray kPar = QByteArrayLiteral("<par>");
// Calls are told apart by their content, so a row cannot pass this text, or that of kPar, as a
// run.
const QByteArray kBr = QByteArrayLiteral("<br>");
} // namespace

class TestPlainOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before output() and then runs output() once for each row; the column
    // names and types must match the QFETCH lines there.
    void output_data()
    {
        QTest::addColumn<QList<QByteArray>>("calls");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("empty document") << QList<QByteArray>{} << QByteArray();
        QTest::newRow("one paragraph a line")
            << QList<QByteArray>{"Число 10 — Луна", kPar, "ёж", kPar} << QByteArray("Число 10 — Луна\nёж\n");
        QTest::newRow("runs of a paragraph joined") << QList<QByteArray>{"Чис", "ло", kPar} << QByteArray("Число\n");
        QTest::newRow("last paragraph left open is closed") << QList<QByteArray>{"a", kPar, "b"} << QByteArray("a\nb\n");
        QTest::newRow("empty paragraphs kept") << QList<QByteArray>{kPar, "a", kPar, kPar} << QByteArray("\na\n\n");
        QTest::newRow("line break starts a line") << QList<QByteArray>{"one", kBr, "two", kPar} << QByteArray("one\ntwo\n");
        QTest::newRow("line breaks in a row") << QList<QByteArray>{"one", kBr, kBr, "two", kPar}
                                              << QByteArray("one\n\ntwo\n");
        QTest::newRow("line break opening a paragraph") << QList<QByteArray>{kBr, "one", kPar} << QByteArray("\none\n");
        QTest::newRow("line break closing a paragraph")
            << QList<QByteArray>{"one", kBr, kPar, "two"} << QByteArray("one\n\ntwo\n");
        // A paragraph left open is closed as an ended one is.
        QTest::newRow("line break closing the document") << QList<QByteArray>{"one", kBr} << QByteArray("one\n\n");
        // The break and the paragraph's end each give one newline, hence two for a paragraph
        // without text.
        QTest::newRow("only a line break") << QList<QByteArray>{kBr, kPar} << QByteArray("\n\n");
        QTest::newRow("tab kept") << QList<QByteArray>{"a\tb", kPar} << QByteArray("a\tb\n");
        // The length 7 is given because the text holds a NUL, at which a plain literal would be
        // cut. Of the escape sequence only the ESC byte goes; "[0m" is ordinary text and stays.
        QTest::newRow("C0 controls left out")
            << QList<QByteArray>{QByteArray("a\0b\rc\x0B\x0C", 7), "d\x1B[0me", kPar} << QByteArray("abcd[0me\n");
        // The C2 ending the first run is not joined with the start of the second: it becomes
        // U+FFFD on its own, as does the C2 before z.
        QTest::newRow("a lone C2 is no character, C2 A0 is")
            << QList<QByteArray>{"a\xC2", "\xC2z\xC2\xA0", kPar} << QByteArray("a\uFFFD\uFFFDz\u00A0\n");
        // The literal is split because b is a hex digit and would otherwise be read as part of the
        // escape.
        QTest::newRow("DEL left out") << QList<QByteArray>{"a\x7F" "b", kPar} << QByteArray("ab\n");
        QTest::newRow("C1 controls left out")
            << QList<QByteArray>{"a\xC2\x80" "b\xC2\x9B" "31mc\xC2\x9F", kPar} << QByteArray("ab31mc\n");
        // D0 81 is one letter, although its second byte lies in the range 80 to 9F that ends a C1
        // control after C2. Dropping bytes instead of characters would break it.
        QTest::newRow("Latin-1 signs kept")
            << QList<QByteArray>{"\xC2\xA0\xC2\xAB\xD0\x81\xC2\xBB", kPar} << QByteArray("\xC2\xA0\xC2\xAB\xD0\x81\xC2\xBB\n");
        QTest::newRow("continuation bytes of other letters kept")
            << QList<QByteArray>{"\xE2\x80\x94\xE2\x80\x9C\xC3\x80", kPar} << QByteArray("\xE2\x80\x94\xE2\x80\x9C\xC3\x80\n");
        // E2 80 A8 is U+2028, which comes out as a newline just as AppendLineBreak does.
        QTest::newRow("line separator starts a line")
            << QList<QByteArray>{"one\xE2\x80\xA8two", kPar} << QByteArray("one\ntwo\n");
        // Ended by a call, this paragraph keeps its empty line; in the next row the paragraph is
        // left open with no text remaining, so it gives no line.
        QTest::newRow("paragraph of control characters only") << QList<QByteArray>{"\x01\x02", kPar, "a"} << QByteArray("\na\n");
        QTest::newRow("open paragraph of control characters only") << QList<QByteArray>{"a", kPar, "\x01"} << QByteArray("a\n");
    }

    // The calls go through a TextDocument and not straight to the sink, so the expected output
    // includes what the document does to the text. Bold and centring are set to show that
    // formatting leaves no trace.
    void output()
    {
        QFETCH(QList<QByteArray>, calls);
        QFETCH(QByteArray, output);
        TextDocument document;
        CharFormat bold;
        bold.bold = true;
        // Runs are passed with their size, so a NUL inside one reaches the document.
        for (const QByteArray &call : calls) {
            if (call == kPar)
                document.AppendParagraphEnd(ParagraphFormat{Alignment::Center});
            else if (call == kBr)
                document.AppendLineBreak(bold);
            else
                document.AppendText(std::string_view(call.constData(), static_cast<std::size_t>(call.size())), bold);
        }
        PlainOutput sink;
        document.Replay(sink);
        QCOMPARE(QByteArray::fromStdString(sink.Finish()), output);
    }

    // With a writer the output goes out as it comes, in pieces of whole
    // lines (a line break ends one as a paragraph does), and adds up to what
    // is kept without one.
    void writerTakesWholeLines()
    {
        QList<QByteArray> pieces;
        // The piece is copied because a string_view does not own its characters.
        PlainOutput written([&pieces](std::string_view piece) {
            pieces << QByteArray(piece.data(), static_cast<qsizetype>(piece.size()));
        });
        PlainOutput kept;
        // 200 lines of 1001 bytes make about 200 KB, enough for the writer to be called several
        // times before the end.
        const std::string line(1000, 'a');
        for (int i = 0; i < 200; ++i) {
            for (PlainOutput *sink : {&written, &kept}) {
                sink->Text(line, CharFormat{});
                // Breaks and paragraph ends alternate; the last turn, 199, ends a paragraph, so
                // "open" starts a new one.
                if (i % 2 == 0)
                    sink->LineBreak(CharFormat{});
                else
                    sink->ParagraphEnd(ParagraphFormat{});
            }
        }
        written.Text("open", CharFormat{});
        kept.Text("open", CharFormat{});
        // With a writer, Finish returns just the last piece, which the writer has also received;
        // adding it to the pieces again would double it.
        const QByteArray rest = QByteArray::fromStdString(written.Finish());
        QVERIFY(rest.endsWith("\nopen\n"));
        QCOMPARE(pieces.last(), rest);
        // More than two pieces means that output left before Finish was called.
        QVERIFY(pieces.size() > 2);
        for (const QByteArray &piece : pieces)
            QVERIFY(piece.endsWith('\n'));
        QCOMPARE(pieces.join(), QByteArray::fromStdString(kept.Finish()));
    }
};

QTEST_GUILESS_MAIN(TestPlainOutput)
#include "test_plain_output.moc"
