// The RTF reader on whole files: documents other programs wrote, one a
// word processor wrote for us, the program's own number texts, and inputs
// the fuzzer once found a fault with.

#include "byte_view.h"
#include "recording_sink.h"

#include "text/rtf_reader.h"
#include "model/messages.h"
#include "text/text_loader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace velorith;
using velorith::test::RecordingSink;
using velorith::test::View;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Letters, not layout: the words in order, whatever spaces, tabs and line
// ends stand between them.
QStringList Words(const QString &text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return text.split(space, Qt::SkipEmptyParts);
}

// Prints the first place two word lists part.
QByteArray FirstDifference(const QStringList &actual, const QStringList &expected)
{
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    const auto around = [i](const QStringList &words) {
        return words.mid(std::max<qsizetype>(0, i - 3), 8).join(QLatin1Char(' '));
    };
    return QStringLiteral("word %1: ours \"%2\", expected \"%3\"")
        .arg(i)
        .arg(around(actual), around(expected))
        .toUtf8();
}

} // namespace

class TestRtfFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each file in the corpus against the text LibreOffice reads from it.
    void corpus_data()
    {
        QTest::addColumn<QString>("rtfPath");
        QTest::addColumn<QString>("textPath");
        QTest::addColumn<QString>("hiddenText");
        const QDir corpus(QStringLiteral(VELORITH_RTF_CORPUS_DIR));
        if (!corpus.exists())
            QSKIP("The RTF corpus is not on this machine; set VELORITH_RTF_CORPUS_DIR to read it");
        const QStringList files = corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files) {
            const QString name = file.chopped(4);
            // LibreOffice keeps hidden (\v) text; a viewer hides it.
            QString hidden;
            if (name == QStringLiteral("formatting"))
                hidden = QStringLiteral("secret");
            QTest::newRow(name.toUtf8().constData())
                << corpus.filePath(file) << corpus.filePath(QStringLiteral("expected/") + name + QStringLiteral(".txt"))
                << hidden;
        }
    }

    void corpus()
    {
        QFETCH(QString, rtfPath);
        QFETCH(QString, textPath);
        QFETCH(QString, hiddenText);
        const QByteArray rtf = ReadAll(rtfPath);
        QVERIFY(!rtf.isEmpty());
        TextDocument document;
        const RtfStatus status = ReadRtf(View(rtf), document);
        QVERIFY2(status.Ok(), RtfErrorName(status.error));
        const RecordingSink sink(document);

        // Code pages the reader does not decode: Thai (874), GBK and
        // Shift-JIS double-byte text. Read without harm, not compared.
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        static const QStringList undecoded = {QStringLiteral("issue_55_1"), QStringLiteral("issue_28"),
                                              QStringLiteral("issue_11"), QStringLiteral("fdo79384")};
        if (undecoded.contains(name))
            QSKIP("Written in a code page the reader does not decode");
        // Nested tables whose levels contradict each other: LibreOffice
        // reads nothing from them; we show the cells' text.
        if (name == QStringLiteral("table_nested_malformed_itap")) {
            QVERIFY(Words(sink.PlainText()).contains(QStringLiteral("Outer")));
            return;
        }

        const QByteArray expectedBytes = ReadAll(textPath);
        QVERIFY(!expectedBytes.isEmpty());
        QString expectedText = QString::fromUtf8(expectedBytes);
        if (!hiddenText.isEmpty())
            expectedText.remove(hiddenText);
        const QStringList expected = Words(expectedText);
        const QStringList actual = Words(sink.PlainText());
        QVERIFY2(actual == expected, FirstDifference(actual, expected).constData());
    }

    // A document LibreOffice Writer saved as RTF: all of its text comes out,
    // with the heading bold and centred.
    void wordProcessorDocument()
    {
        const QString dir = QStringLiteral(VELORITH_FIXTURES_DIR "/rtf/");
        const QByteArray rtf = ReadAll(dir + QStringLiteral("writer-russian.rtf"));
        const QString expected = QString::fromUtf8(ReadAll(dir + QStringLiteral("writer-russian.txt")));
        QVERIFY(!rtf.isEmpty());
        QVERIFY(!expected.isEmpty());
        TextDocument document;
        QVERIFY(ReadRtf(View(rtf), document).Ok());
        const RecordingSink sink(document);
        QCOMPARE(sink.PlainText(), expected);
        QVERIFY(sink.runs.front().format.bold);
        QCOMPARE(sink.paragraphFormats.front().alignment, Alignment::Center);
        QCOMPARE(sink.paragraphFormats.at(1).alignment, Alignment::Justify);
        const auto bold = std::count_if(sink.runs.begin(), sink.runs.end(),
                                        [](const RecordingSink::Run &run) { return run.format.bold; });
        QCOMPARE(bold, 2); // the heading and one word
    }

    // The eleven number texts are RTF the reader accepts, each with a bold
    // heading "Число N — …" and several paragraphs of Cyrillic text.
    void numberTexts_data()
    {
        QTest::addColumn<int>("number");
        for (int number = 1; number <= 11; ++number)
            QTest::newRow(qPrintable(QStringLiteral("gs%1").arg(number))) << number;
    }

    void numberTexts()
    {
        QFETCH(int, number);
        const QByteArray rtf = ReadAll(QStringLiteral(VELORITH_SOURCE_DIR "/data/gstxt/gs%1").arg(number));
        QVERIFY(rtf.startsWith("{\\rtf"));
        TextDocument document;
        const RtfStatus status = ReadRtf(View(rtf), document);
        QVERIFY2(status.Ok(), RtfErrorName(status.error));
        const RecordingSink sink(document);
        QVERIFY(sink.runs.front().format.bold);
        QCOMPARE(sink.paragraphFormats.front().alignment, Alignment::Center);
        const QString text = sink.PlainText();
        QVERIFY(text.startsWith(QStringLiteral("Число %1\u00A0— ").arg(number)));
        QVERIFY(sink.paragraphs >= 4);
        for (const QChar c : {QChar(u'\uFFFD'), QChar(u'\\'), QChar(u'{'), QChar(u'}')})
            QVERIFY2(!text.contains(c), qPrintable(QStringLiteral("stray %1").arg(c)));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("[а-яё]{6,}"))));

        // The loader reads it the same way; the body asks for 1.15 lines.
        QCOMPARE(RecordingSink(ReadTextBytes(View(rtf))).Described(), sink.Described());
        QCOMPARE(sink.paragraphFormats.at(1).lineSpacingRule, LineSpacing::Multiple);
        QCOMPARE(sink.paragraphFormats.at(1).lineSpacing, 276);
    }

    // Inputs the fuzzer found a fault with, or that a reader once
    // mishandled: each reads without harm, as the fuzzer checks it.
    void fuzzFindings_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(QStringLiteral(VELORITH_FIXTURES_DIR "/rtf/fuzz"));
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
            const RecordingSink sink(ReadTextBytes(View(bytes)));
            for (const RecordingSink::Run &run : sink.runs) {
                const QByteArray utf8 = QByteArray::fromStdString(run.utf8);
                QVERIFY(!utf8.isEmpty());
                QCOMPARE(QString::fromUtf8(utf8).toUtf8(), utf8);
            }
        } catch (const LoadError &error) {
            QCOMPARE(velorith::LoadErrorMessage(error), std::string("Failed to Load Stream"));
        }
    }
};

QTEST_GUILESS_MAIN(TestRtfFiles)
#include "test_rtf_files.moc"
