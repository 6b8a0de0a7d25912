// What a document keeps of the text a reader hands it, whichever building
// call the reader uses: the one rule every reader and every sink meets.

#include "byte_view.h"
#include "recording_sink.h"

#include "text/text_document.h"

#include <QTest>

#include <cstring>

using namespace velorith;
using velorith::test::RecordingSink;
using velorith::test::View;
using namespace Qt::Literals::StringLiterals;

namespace {

const CharFormat kPlain;

// The bytes of all runs, as the document holds them: a QString made from
// them would hide a malformed sequence behind its own U+FFFD.
QByteArray RunBytes(const TextDocument &document)
{
    QByteArray bytes;
    for (const RecordingSink::Run &run : RecordingSink(document).runs)
        bytes.append(run.utf8.data(), static_cast<qsizetype>(run.utf8.size()));
    return bytes;
}

// The UTF-8 of a text described as RecordingSink does, marks left out.
QByteArray Utf8Of(QString described)
{
    return described.remove(u"[plain]"_s).remove(u"↵"_s).toUtf8();
}

CharFormat Bold()
{
    CharFormat format;
    format.bold = true;
    return format;
}

} // namespace

class TestTextDocument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One call's text, and what the document holds of it.
    void characters_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Russian and ASCII kept") << QByteArray("Число 10 — Луна, ёж!") << u"[plain]Число 10 — Луна, ёж!"_s;
        QTest::newRow("tab kept") << QByteArray("a\tb") << u"[plain]a\tb"_s;
        QTest::newRow("four-byte character kept") << QByteArray("a\xF0\x9F\x98\x80") << u"[plain]a\U0001F600"_s;
        QTest::newRow("U+FFFD itself kept") << QByteArray("\xEF\xBF\xBD") << u"[plain]\uFFFD"_s;

        // Control characters never enter.
        QTest::newRow("NUL and other C0 controls") << QByteArray("a\0b\x01" "c\x1F" "d", 7) << u"[plain]abcd"_s;
        QTest::newRow("an escape sequence loses its ESC") << QByteArray("a\x1B[31mb") << u"[plain]a[31mb"_s;
        QTest::newRow("CR and LF: readers end lines themselves") << QByteArray("a\rb\nc\r\nd")
                                                                   << u"[plain]abcd"_s;
        QTest::newRow("vertical tab and form feed") << QByteArray("a\x0B" "b\x0C" "c") << u"[plain]abc"_s;
        QTest::newRow("DEL") << QByteArray("a\x7F" "b") << u"[plain]ab"_s;
        QTest::newRow("C1 controls, NEL and CSI among them")
            << QByteArray("a\xC2\x80" "b\xC2\x85" "c\xC2\x9B" "31md\xC2\x9F") << u"[plain]abc31md"_s;
        QTest::newRow("first Latin-1 characters after C1 kept")
            << QByteArray("\xC2\xA0\xC2\xAB\xC2\xBB\xC3\x80") << u"[plain]\u00A0«»À"_s;
        QTest::newRow("nothing but controls adds nothing") << QByteArray("\x01\x02\xC2\x9B") << QString();

        // Line and paragraph separators are breaks, not characters.
        QTest::newRow("line separator") << QByteArray("a\xE2\x80\xA8" "b") << u"[plain]a[plain]↵[plain]b"_s;
        QTest::newRow("paragraph separator") << QByteArray("a\xE2\x80\xA9" "b") << u"[plain]a[plain]↵[plain]b"_s;
        QTest::newRow("separators in a row") << QByteArray("\xE2\x80\xA8\xE2\x80\xA9")
                                             << u"[plain]↵[plain]↵"_s;
        QTest::newRow("their neighbours kept")
            << QByteArray("\xE2\x80\xA7\xE2\x80\xAA\xE2\x80\x94") << u"[plain]\u2027\u202A—"_s;

        // Malformed UTF-8: U+FFFD for each bad byte, what follows read again.
        QTest::newRow("stray continuation byte") << QByteArray("a\x80" "b") << u"[plain]a\uFFFDb"_s;
        QTest::newRow("sequence cut short at the end") << QByteArray("a\xD0") << u"[plain]a\uFFFD"_s;
        QTest::newRow("sequence cut short by ASCII") << QByteArray("\xE2\x80" "a") << u"[plain]\uFFFD\uFFFDa"_s;
        QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF") << u"[plain]\uFFFD\uFFFD"_s;
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << u"[plain]\uFFFD\uFFFD\uFFFD"_s;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << u"[plain]\uFFFD\uFFFD\uFFFD"_s;
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << u"[plain]\uFFFD\uFFFD\uFFFD\uFFFD"_s;
        QTest::newRow("no such lead byte") << QByteArray("\xF5\xFF" "a") << u"[plain]\uFFFD\uFFFDa"_s;
        QTest::newRow("a bad byte before a C1 control")
            << QByteArray("\x80\xC2\x9B" "a") << u"[plain]\uFFFDa"_s;
    }

    // By AppendText, and by a reader writing into TextSpace with no more
    // room than its bytes, which U+FFFD outgrows.
    void characters()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, kept);

        TextDocument appended;
        appended.AppendText(View(text), kPlain);
        QCOMPARE(RecordingSink(appended).Described(), kept);
        QCOMPARE(RunBytes(appended), Utf8Of(kept));

        // In the middle of a text, between runs it may join.
        TextDocument committed;
        committed.AppendText("<", kPlain);
        char *room = committed.TextSpace(static_cast<std::size_t>(text.size()));
        std::memcpy(room, text.constData(), static_cast<std::size_t>(text.size()));
        committed.CommitText(static_cast<std::size_t>(text.size()), kPlain);
        committed.AppendText(">", kPlain);
        TextDocument between;
        for (const QByteArray &part : {QByteArray("<"), text, QByteArray(">")})
            between.AppendText(View(part), kPlain);
        QCOMPARE(RecordingSink(committed).Described(), RecordingSink(between).Described());
        QCOMPARE(RunBytes(committed), RunBytes(between));
    }

    // The same characters anywhere in a longer text, which is tested
    // eight bytes at a time: at every offset in ASCII, in Cyrillic and in
    // both, they are kept or left out as on their own.
    void inLongerText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("kept"); // ↵ a line break
        QTest::newRow("tab") << QByteArray("\t") << u"\t"_s;
        QTest::newRow("NUL") << QByteArray("\0", 1) << QString();
        QTest::newRow("US") << QByteArray("\x1F") << QString();
        QTest::newRow("ESC sequence") << QByteArray("\x1B[0m") << u"[0m"_s;
        QTest::newRow("space") << QByteArray(" ") << u" "_s;
        QTest::newRow("DEL") << QByteArray("\x7F") << QString();
        QTest::newRow("~ before DEL") << QByteArray("~") << u"~"_s;
        QTest::newRow("C1 control") << QByteArray("\xC2\x9B") << QString();
        QTest::newRow("no-break space") << QByteArray("\xC2\xA0") << u"\u00A0"_s;
        QTest::newRow("À, lead C3") << QByteArray("\xC3\x80") << u"À"_s;
        QTest::newRow("߿, lead DF") << QByteArray("\xDF\xBF") << u"\u07FF"_s;
        QTest::newRow("overlong, lead C0") << QByteArray("\xC0\x80") << u"\uFFFD\uFFFD"_s;
        QTest::newRow("overlong, lead C1") << QByteArray("\xC1\xBF") << u"\uFFFD\uFFFD"_s;
        QTest::newRow("lead without continuation") << QByteArray("\xD0") << u"\uFFFD"_s;
        QTest::newRow("lead before a lead") << QByteArray("\xD0\xD0\x96") << u"\uFFFDЖ"_s;
        QTest::newRow("stray continuation") << QByteArray("\x96") << u"\uFFFD"_s;
        QTest::newRow("two continuations") << QByteArray("\xD0\x96\x96") << u"Ж\uFFFD"_s;
        QTest::newRow("em dash") << QByteArray("\xE2\x80\x94") << u"—"_s;
        QTest::newRow("line separator") << QByteArray("\xE2\x80\xA8") << u"↵"_s;
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80") << u"\U0001F600"_s;
        QTest::newRow("no such byte") << QByteArray("\xFF") << u"\uFFFD"_s;
    }

    void inLongerText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, kept);
        for (const QString &context : {u"abcdefghijklmnopqrstuvwx"_s, u"абвгдежзийклмнопрстуфхц"_s,
                                       u"аb вg дe жz иj кl мn оp"_s}) {
            for (qsizetype at = 0; at <= 17; ++at) {
                const QByteArray whole = context.left(at).toUtf8() + text + context.mid(at).toUtf8();
                TextDocument document;
                document.AppendText(View(whole), kPlain);
                QString expected = u"[plain]"_s + context.left(at) + kept + context.mid(at);
                // A break is a piece of its own between runs, which are
                // never empty.
                expected.replace(u"↵"_s, u"[plain]↵[plain]"_s).replace(u"[plain][plain]"_s, u"[plain]"_s);
                if (expected.endsWith(u"[plain]"_s))
                    expected.chop(7);
                QCOMPARE(RecordingSink(document).Described(), expected);
                QCOMPARE(RunBytes(document), Utf8Of(expected));
            }
        }
    }

    // Runs join when nothing the document keeps stands between them, and
    // a line break keeps the format it is given.
    void pieces()
    {
        TextDocument document;
        document.AppendText("a", kPlain);
        document.AppendText("\x01\x02", kPlain);
        document.AppendText("b", kPlain);
        document.AppendLineBreak(Bold());
        document.AppendText("c", kPlain);
        document.AppendParagraphEnd(ParagraphFormat{});
        const RecordingSink sink(document);
        QCOMPARE(sink.Described(), u"[plain]ab[b,fs0]↵[plain]c¶"_s);
        QCOMPARE(sink.runs.size(), std::size_t{2});
        QCOMPARE(document.LineBreaks(), std::size_t{1});
        QCOMPARE(document.Paragraphs(), std::size_t{1});
        QVERIFY(!document.ParagraphOpen());
        document.AppendLineBreak(kPlain);
        QVERIFY(document.ParagraphOpen());

        const TextDocument copy(document);
        QCOMPARE(RecordingSink(copy).Described(), RecordingSink(document).Described());
        QCOMPARE(copy.LineBreaks(), std::size_t{2});
    }

    // A line break is a line a view lays out, as a paragraph is.
    void lineBreaksCountAsLines()
    {
        const TextLimits limits{3, 100};
        TextDocument document;
        document.AppendText("a\xE2\x80\xA8" "b", kPlain);
        document.AppendParagraphEnd(ParagraphFormat{});
        document.AppendLineBreak(kPlain);
        QVERIFY(!document.Exceeds(limits));
        document.AppendLineBreak(kPlain);
        QVERIFY(document.Exceeds(limits));
    }
};

QTEST_GUILESS_MAIN(TestTextDocument)
#include "test_text_document.moc"
