// Loading a number text: RTF or the plain-text fallback, plain text itself,
// the limits, and the load errors with their exact messages, among them a
// text that is no regular file and must be refused without waiting.

#include "byte_view.h"
#include "recording_sink.h"
#include "unopenable_texts.h"

#include "model/messages.h"
#include "text/text_loader.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace velorith;
using velorith::test::RecordingSink;
using velorith::test::View;

namespace {

void WriteFile(const std::filesystem::path &path, const QByteArray &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.constData(), static_cast<std::streamsize>(bytes.size()));
}

QString Load(const std::filesystem::path &file)
{
    return RecordingSink(LoadTextFile(file)).Described();
}

} // namespace

class TestTextLoader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // RTF when the bytes begin with "{\rtf" and the reader accepts them; the
    // same bytes as plain text otherwise, a line a paragraph.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi{\\b \\'c0}\\par}") << QStringLiteral("[b]А¶");
        QTest::newRow("RTF that runs a bin past the end")
            << QByteArray("{\\rtf1 a\\bin9 }") << QStringLiteral("[plain]{\\rtf1 a\\bin9 }");
        QTest::newRow("RTF nested too deep")
            << QByteArray("{\\rtf1 ") + QByteArray(5000, '{') << QStringLiteral("[plain]{\\rtf1 ")
                                                                     + QString(5000, QLatin1Char('{'));
        QTest::newRow("RTF damaged at its end, after text")
            << QByteArray("{\\rtf1 a\\par b\\bin9}") << QStringLiteral("[plain]{\\rtf1 a\\par b\\bin9}");
        QTest::newRow("signature in capitals") << QByteArray("{\\RTF1 a}") << QStringLiteral("[plain]{\\RTF1 a}");
        QTest::newRow("space before the signature") << QByteArray(" {\\rtf1 a}")
                                                    << QStringLiteral("[plain] {\\rtf1 a}");
        QTest::newRow("RTF behind a byte-order mark") << QByteArray("\xEF\xBB\xBF{\\rtf1 a}")
                                                      << QStringLiteral("[plain]{\\rtf1 a}");
        QTest::newRow("empty file") << QByteArray() << QString();

        QTest::newRow("plain Windows-1251") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2")
                                            << QStringLiteral("[plain]Привет");
        QTest::newRow("LF") << QByteArray("a\nb") << QStringLiteral("[plain]a¶[plain]b");
        QTest::newRow("CR") << QByteArray("a\rb") << QStringLiteral("[plain]a¶[plain]b");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringLiteral("[plain]a¶[plain]b¶");
        QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringLiteral("[plain]a¶¶[plain]b");
        QTest::newRow("empty lines") << QByteArray("a\r\n\r\n\nb") << QStringLiteral("[plain]a¶¶¶[plain]b");
        QTest::newRow("Windows-1251") << QByteArray("\xa8\xb8\x97\xab\xbb") << QStringLiteral("[plain]Ёё—«»");
        QTest::newRow("undefined Windows-1251 byte") << QByteArray("a\x98z") << QStringLiteral("[plain]a\uFFFDz");
        QTest::newRow("UTF-8 with its byte-order mark")
            << QByteArray("\xEF\xBB\xBF\xd0\x81\xd0\xb6\r\n\xe2\x80\x94") << QStringLiteral("[plain]Ёж¶[plain]—");
        QTest::newRow("broken UTF-8 after the byte-order mark")
            << QByteArray("\xEF\xBB\xBF" "a\xd0\xff\xc0\xaf" "z") << QStringLiteral("[plain]a\uFFFD\uFFFD\uFFFD\uFFFDz");
        QTest::newRow("UTF-8 cut short at the end") << QByteArray("\xEF\xBB\xBF\xe2\x80")
                                                    << QStringLiteral("[plain]\uFFFD\uFFFD");
        QTest::newRow("UTF-8 without byte-order mark is Windows-1251")
            << QByteArray("\xd0\x81") << QStringLiteral("[plain]РЃ");
    }

    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(RecordingSink(ReadTextBytes(View(bytes))).Described(), expected);
    }

    // A long line goes into the document a block at a time; no block may
    // cut a UTF-8 sequence, or a good character would read as U+FFFD, nor
    // join bytes that are bad on their own into one.
    void longUtf8Line_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("expected");
        // One to four bytes a character; and U+2000 followed by two stray
        // continuation bytes, so that a block may end among four of them.
        const QByteArray mixed("a\xD0\x96\xE2\x80\x94\xF0\x9F\x98\x80");
        const QByteArray strays("\xE2\x80\x80\x80\x80");
        for (const int shift : {0, 1, 2, 3, 4}) {
            QTest::addRow("characters of every length, shifted by %d", shift)
                << QByteArray(shift, 'x') + mixed.repeated(20000)
                << QString(shift, u'x') + QString::fromUtf8(mixed).repeated(20000);
            QTest::addRow("stray continuation bytes, shifted by %d", shift)
                << QByteArray(shift, 'x') + strays.repeated(30000)
                << QString(shift, u'x') + QStringLiteral("\u2000\uFFFD\uFFFD").repeated(30000);
        }
    }

    void longUtf8Line()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        const RecordingSink sink(ReadTextBytes(View(QByteArray("\xEF\xBB\xBF") + line)));
        QCOMPARE(sink.runs.size(), std::size_t{1});
        QVERIFY(sink.PlainText() == expected); // no diff of a megabyte printed
    }

    // A document beyond the limits is refused whole: however few bytes
    // make it, a text of millions of lines would exhaust memory in the
    // window that lays it out.
    void documentLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("refused");
        const auto paragraphs = static_cast<qsizetype>(kMaxTextLines);
        const auto textBytes = static_cast<qsizetype>(kMaxTextUtf8Bytes);
        QTest::newRow("plain, as many line ends as allowed") << QByteArray(paragraphs, '\n') << false;
        QTest::newRow("plain, one line end too many") << QByteArray(paragraphs + 1, '\n') << true;
        QTest::newRow("RTF, as many paragraphs as allowed")
            << QByteArray("{\\rtf1 ") + QByteArray("\\par ").repeated(paragraphs) + "}" << false;
        QTest::newRow("RTF, one paragraph too many")
            << QByteArray("{\\rtf1 ") + QByteArray("\\par ").repeated(paragraphs + 1) + "}" << true;
        // A line break is a line to lay out as much as a paragraph is.
        const QByteArray halfAndHalf = QByteArray("\\par ").repeated(paragraphs / 2 - 1)
                                       + QByteArray("\\line ").repeated(paragraphs / 2);
        QTest::newRow("RTF, as many paragraphs and line breaks as allowed")
            << QByteArray("{\\rtf1 a") + halfAndHalf + "}" << false;
        QTest::newRow("RTF, one line break too many")
            << QByteArray("{\\rtf1 a") + halfAndHalf + "\\line }" << true;
        // One line of nothing but line separators, which the document makes
        // line breaks: refused, though it has no line end at all.
        QTest::newRow("plain UTF-8, one line of too many line separators")
            << QByteArray("\xEF\xBB\xBF") + QByteArray("\xE2\x80\xA8").repeated(paragraphs + 1) << true;
        QTest::newRow("plain, as much text as allowed") << QByteArray(textBytes, 'a') << false;
        QTest::newRow("plain, one byte of text too many") << QByteArray(textBytes + 1, 'a') << true;
        // Each Windows-1251 letter takes two bytes in UTF-8.
        QTest::newRow("plain Cyrillic, counted as UTF-8") << QByteArray(textBytes / 2 + 1, '\xe0') << true;
        QTest::newRow("RTF, too much text") << QByteArray("{\\rtf1 ") + QByteArray(textBytes + 1, 'a') + "}"
                                            << true;
        // Damage decides that bytes are no RTF, whatever their size: read as
        // plain text, these are one short line.
        QTest::newRow("RTF past the limits, damaged after")
            << QByteArray("{\\rtf1 ") + QByteArray("\\par ").repeated(paragraphs + 1) + "\\bin99 }" << false;
    }

    void documentLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, refused);
        try {
            const TextDocument document = ReadTextBytes(View(bytes));
            QVERIFY2(!refused, "read in full");
            QVERIFY(!document.Empty());
        } catch (const LoadError &error) {
            QVERIFY2(refused, error.what());
            QCOMPARE(velorith::LoadErrorMessage(error), std::string("Failed to Load Stream"));
        }
    }

    void loadsAFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "gs1";
        WriteFile(file, "{\\rtf1\\ansi\\ansicpg1251{\\b \\'d7\\'e8\\'f1\\'eb\\'ee}\\par \\'c0}");
        QCOMPARE(Load(file), QStringLiteral("[b]Число¶А¶"));
    }

    // A file reads as its bytes do, however the pieces it is read in (64 KiB)
    // cut its tokens, and whether it is RTF, damaged RTF read again as plain
    // text, or plain text.
    void fileReadsAsItsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray body = QByteArray("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 {\\b \\u1071?}\\fs28\\line "
                                           "\\sl276\\slmult1 word\\~\\emdash\r\n\\par ")
                                    .repeated(8000);
        for (const int shift : {0, 1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31})
            QTest::addRow("RTF over many pieces, shifted by %d", shift)
                << QByteArray("{\\rtf1\\ansi\\ansicpg1251 ") + QByteArray(shift, ' ') + body + "}";
        QTest::newRow("RTF damaged after its first piece")
            << QByteArray("{\\rtf1 ") + QByteArray(100000, 'a') + "\\bin999999 x}";
        QTest::newRow("a control word longer than a piece")
            << QByteArray("{\\rtf1 a\\") + QByteArray(200000, 'x') + " b}";
        QTest::newRow("bin data over pieces")
            << QByteArray("{\\rtf1 a{\\pict\\bin100000 ") + QByteArray(100000, '}') + "}b}";
        QTest::newRow("bin past the end, after pieces")
            << QByteArray("{\\rtf1 a{\\pict\\bin200000 ") + QByteArray(100000, '}') + "}b}";
        QTest::newRow("RTF past the limits") << QByteArray("{\\rtf1 ") + QByteArray("\\par ").repeated(100001) + "}";
        QTest::newRow("plain text over many pieces") << QByteArray("\xcf\xf0\xe8\r\n").repeated(50000);
        QTest::newRow("a file shorter than the signature") << QByteArray("{\\rt");
    }

    void fileReadsAsItsBytes()
    {
        QFETCH(QByteArray, bytes);
        const auto outcome = [](auto read) {
            try {
                return RecordingSink(read()).Described();
            } catch (const LoadError &error) {
                return QString::fromStdString(velorith::LoadErrorMessage(error));
            }
        };
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "gs5";
        WriteFile(file, bytes);
        const QString fromBytes = outcome([&] { return ReadTextBytes(View(bytes)); });
        QCOMPARE(outcome([&] { return LoadTextFile(file); }), fromBytes);
        QVERIFY(!fromBytes.isEmpty());
    }

    // A text that cannot be loaded says so at once, whatever stands where
    // the file should be: nothing is waited for and nothing endless read.
    void cannotLoad_data() { velorith::test::AddUnopenableRows(); }

    void cannotLoad()
    {
        VELORITH_FETCH_UNOPENABLE(what);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "gs7";
        const std::string expected = velorith::test::MakeUnopenable(what, file);
        QVERIFY(!expected.empty());
        const velorith::test::FifoWatchdog watchdog(file);
        try {
            LoadTextFile(file);
            QFAIL("no error");
        } catch (const LoadError &error) {
            QCOMPARE(velorith::LoadErrorMessage(error), expected);
        }
        QVERIFY2(!watchdog.Fired(), "waited for a writer");
    }

    // The message names the file by its full path, however it was given.
    void pathInTheMessage_data()
    {
        QTest::addColumn<QString>("given"); // relative to the current folder, a temporary one
        QTest::newRow("relative path") << QStringLiteral("gstxt/gs10");
        QTest::newRow("folder missing") << QStringLiteral("nowhere/gs3");
    }

    void pathInTheMessage()
    {
        QFETCH(QString, given);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path base(dir.path().toStdString());
        std::filesystem::create_directory(base / "gstxt");
        const std::filesystem::path cwd = std::filesystem::current_path();
        std::filesystem::current_path(base);
        std::string message;
        try {
            LoadTextFile(given.toStdString());
        } catch (const LoadError &error) {
            message = velorith::LoadErrorMessage(error);
        }
        std::filesystem::current_path(cwd);
        QCOMPARE(message, "Cannot open file \"" + (base / given.toStdString()).string() + "\". "
                              + std::strerror(ENOENT));
    }
};

QTEST_GUILESS_MAIN(TestTextLoader)
#include "test_text_loader.moc"
