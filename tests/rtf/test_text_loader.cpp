// Loading a number text: RTF or the plain-text fallback, plain text itself,
// and the two load errors with their exact messages.

#include "recording_sink.h"

#include "text/text_loader.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace velorith;
using velorith::test::RecordingSink;

namespace {

// Passes the size explicitly, so a zero byte inside the data would not cut the text short. The
// view borrows the array's memory, so the array must outlive the call that reads it.
std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Binary mode keeps line ends as given on platforms that would translate them. The stream is
// flushed and closed on return, so the caller can resize or load the file straight away.
void WriteFile(const std::filesystem::path &path, const QByteArray &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.constData(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// In the expected strings a bracketed style opens each run of text and ¶ ends a paragraph. The
// first three tests feed bytes straight to ReadTextBytes; the last two go through LoadTextFile and
// real files.
class TestTextLoader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // RTF when the bytes begin with "{\rtf" and the reader accepts them;
    // the same bytes as plain text otherwise.
    void rtfOrPlainText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi{\\b \\'c0}\\par}") << QStringLiteral("[b]А¶");
        QTest::newRow("plain Windows-1251") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2")
                                            << QStringLiteral("[plain]Привет");
        // \bin9 announces nine raw bytes but only the closing brace is left, so the reader gives
        // up and the whole input, signature included, comes out as plain text.
        QTest::newRow("RTF that runs a bin past the end")
            << QByteArray("{\\rtf1 a\\bin9 }") << QStringLiteral("[plain]{\\rtf1 a\\bin9 }");
        QTest::newRow("RTF nested too deep")
            << QByteArray("{\\rtf1 ") + QByteArray(5000, '{') << QStringLiteral("[plain]{\\rtf1 ")
                                                                     + QString(5000, QLatin1Char('{'));
        QTest::newRow("signature in capitals") << QByteArray("{\\RTF1 a}") << QStringLiteral("[plain]{\\RTF1 a}");
        QTest::newRow("space before the signature") << QByteArray(" {\\rtf1 a}")
                                                    << QStringLiteral("[plain] {\\rtf1 a}");
        // The signature has to be at the very first byte. Here the three bytes of the mark come
        // first, so the RTF shows as plain text, with the mark itself dropped.
        QTest::newRow("RTF behind a byte-order mark") << QByteArray("\xEF\xBB\xBF{\\rtf1 a}")
                                                      << QStringLiteral("[plain]{\\rtf1 a}");
        // With no bytes the sink records nothing at all, not even a style or a paragraph end.
        QTest::newRow("empty file") << QByteArray() << QString();
    }

    void rtfOrPlainText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        RecordingSink sink;
        ReadTextBytes(View(bytes), sink);
        QCOMPARE(sink.Described(), expected);
    }

    void plainText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("LF") << QByteArray("a\nb") << QStringLiteral("[plain]a¶[plain]b");
        QTest::newRow("CR") << QByteArray("a\rb") << QStringLiteral("[plain]a¶[plain]b");
        // CR LF counts as one line end, and the one closing the text opens no further empty
        // paragraph.
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringLiteral("[plain]a¶[plain]b¶");
        // Only CR followed by LF is a pair; in the opposite order each ends a line, which leaves
        // an empty paragraph between a and b.
        QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringLiteral("[plain]a¶¶[plain]b");
        // Two CR LF pairs and a lone LF make three line ends. Empty paragraphs carry no style
        // mark, as they hold no text.
        QTest::newRow("empty lines") << QByteArray("a\r\n\r\n\nb") << QStringLiteral("[plain]a¶¶¶[plain]b");
        QTest::newRow("Windows-1251") << QByteArray("\xa8\xb8\x97\xab\xbb") << QStringLiteral("[plain]Ёё—«»");
        QTest::newRow("UTF-8 with its byte-order mark")
            << QByteArray("\xEF\xBB\xBF\xd0\x81\xd0\xb6\r\n\xe2\x80\x94") << QStringLiteral("[plain]Ёж¶[plain]—");
        // The literal is split after BF because the letter a is a hex digit and would be read into
        // the escape. D0 lacks its continuation byte, FF is never valid, C0 cannot start a
        // character and AF has no lead byte, so four replacement characters stand between a and z.
        QTest::newRow("broken UTF-8 after the byte-order mark")
            << QByteArray("\xEF\xBB\xBF" "a\xd0\xff\xc0\xaf" "z") << QStringLiteral("[plain]a\uFFFD\uFFFD\uFFFD\uFFFDz");
        // A character cut short gives one replacement per leftover byte, here E2 and 80, not one
        // for the whole sequence.
        QTest::newRow("UTF-8 cut short at the end") << QByteArray("\xEF\xBB\xBF\xe2\x80")
                                                    << QStringLiteral("[plain]\uFFFD\uFFFD");
        // The same two bytes are Ё in the marked row above; without the mark each is a letter of
        // its own.
        QTest::newRow("UTF-8 without byte-order mark is Windows-1251")
            << QByteArray("\xd0\x81") << QStringLiteral("[plain]РЃ");
    }

    void plainText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        RecordingSink sink;
        ReadTextBytes(View(bytes), sink);
        QCOMPARE(sink.Described(), expected);
    }

    // A document beyond the limits is refused whole: however few bytes
    // make it, a text of millions of paragraphs would exhaust memory in the
    // window that lays it out.
    void documentLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("refused");
        // The rows are built from the loader's own constants, so they stay on the boundary when a
        // limit changes. QByteArray takes signed sizes, hence the casts.
        const auto paragraphs = static_cast<qsizetype>(kMaxTextParagraphs);
        const auto textBytes = static_cast<qsizetype>(kMaxTextUtf8Bytes);
        QTest::newRow("plain, as many line ends as allowed") << QByteArray(paragraphs, '\n') << false;
        QTest::newRow("plain, one line end too many") << QByteArray(paragraphs + 1, '\n') << true;
        QTest::newRow("RTF, as many paragraphs as allowed")
            << QByteArray("{\\rtf1 ") + QByteArray("\\par ").repeated(paragraphs) + "}" << false;
        // RTF beyond a limit must end in LoadError; it must not slip into the plain-text fallback
        // that serves RTF the reader rejects.
        QTest::newRow("RTF, one paragraph too many")
            << QByteArray("{\\rtf1 ") + QByteArray("\\par ").repeated(paragraphs + 1) + "}" << true;
        QTest::newRow("plain, as much text as allowed") << QByteArray(textBytes, 'a') << false;
        QTest::newRow("plain, one byte of text too many") << QByteArray(textBytes + 1, 'a') << true;
        // Each Windows-1251 letter takes two bytes in UTF-8.
        QTest::newRow("plain Cyrillic, counted as UTF-8") << QByteArray(textBytes / 2 + 1, '\xe0') << true;
        QTest::newRow("RTF, too much text") << QByteArray("{\\rtf1 ") + QByteArray(textBytes + 1, 'a') + "}"
                                            << true;
    }

    void documentLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, refused);
        RecordingSink sink;
        try {
            ReadTextBytes(View(bytes), sink);
            QVERIFY2(!refused, "read in full");
            QVERIFY(!sink.Empty());
        } catch (const LoadError &error) {
            QVERIFY2(refused, error.what());
            QCOMPARE(std::string(error.what()), std::string("Failed to Load Stream"));
            // The sink must still be empty, so the limits have to be settled before the first
            // piece of text is handed on.
            QVERIFY2(sink.Empty(), "a refused text hands nothing on");
        }
    }

    void loadsAFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "gs1";
        // The bytes D7 E8 F1 EB EE spell Число in Windows-1251. The last paragraph has no \par,
        // yet RTF still ends it with ¶, unlike plain text without a final line end.
        WriteFile(file, "{\\rtf1\\ansi\\ansicpg1251{\\b \\'d7\\'e8\\'f1\\'eb\\'ee}\\par \\'c0}");
        RecordingSink sink;
        LoadTextFile(file, sink);
        QCOMPARE(sink.Described(), QStringLiteral("[b]Число¶А¶"));
    }

    // Rows carry only a name, because the paths and messages depend on a temporary folder that
    // exists only while loadErrors runs.
    void loadErrors_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("missing file") << QStringLiteral("missing");
        QTest::newRow("missing file, relative path") << QStringLiteral("relative");
        QTest::newRow("missing folder") << QStringLiteral("missing folder");
        QTest::newRow("a folder where the text should be") << QStringLiteral("folder");
        QTest::newRow("a file too big to be a text") << QStringLiteral("huge");
    }

    void loadErrors()
    {
        QFETCH(QString, what);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path base(dir.path().toStdString());
        std::filesystem::path file;
        std::string expected;
        // Taken from the C library at run time, so the expected text follows the platform's own
        // wording.
        const std::string noSuchFile = std::strerror(ENOENT);
        if (what == QStringLiteral("missing")) {
            file = base / "gs7";
            expected = "Cannot open file \"" + file.string() + "\". " + noSuchFile;
        } else if (what == QStringLiteral("relative")) {
            // The working folder belongs to the whole process. It is put back before QFAIL or
            // QCOMPARE on either path, as a failing check returns at once and would leave later
            // rows in the temporary folder.
            const std::filesystem::path cwd = std::filesystem::current_path();
            std::filesystem::current_path(base);
            file = std::filesystem::path("gstxt") / "gs10";
            // The message must name the full path, though the loader was given only gstxt/gs10.
            expected = "Cannot open file \"" + (base / "gstxt" / "gs10").string() + "\". " + noSuchFile;
            RecordingSink sink;
            try {
                LoadTextFile(file, sink);
                std::filesystem::current_path(cwd);
                QFAIL("no error");
            } catch (const LoadError &error) {
                std::filesystem::current_path(cwd);
                QCOMPARE(std::string(error.what()), expected);
            }
            // Leaves before the shared load below, where the relative path would be looked up from
            // the restored working folder.
            return;
        } else if (what == QStringLiteral("missing folder")) {
            file = base / "gstxt" / "gs3";
            expected = "Cannot open file \"" + file.string() + "\". " + noSuchFile;
        } else if (what == QStringLiteral("folder")) {
            file = base / "gs2";
            std::filesystem::create_directory(file);
            expected = "Failed to Load Stream";
        } else {
            file = base / "gs11";
            WriteFile(file, "a");
            // Growing the file by resizing avoids writing out its contents; one byte over the
            // limit is the smallest size that must be refused.
            std::filesystem::resize_file(file, kMaxTextFileBytes + 1);
            expected = "Failed to Load Stream";
        }
        RecordingSink sink;
        try {
            LoadTextFile(file, sink);
            QFAIL("no error");
        } catch (const LoadError &error) {
            QCOMPARE(std::string(error.what()), expected);
        }
        QVERIFY2(sink.Empty(), "a text that fails to load hands nothing on");
    }
};

// Nothing here needs a window, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestTextLoader)
#include "test_text_loader.moc"
