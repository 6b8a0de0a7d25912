// The JSON the web page gets for a number text (src/wasm/document_json.h),
// natively: for documents that stress a JSON writer (quotes, backslashes,
// control characters, characters beyond the Basic Multilingual Plane, the
// line separators JavaScript once choked on, empty and unfinished
// paragraphs) and for every shipped text, read from their bytes as the web
// entry reads them, the JSON is valid and holds the document's text.

#include "../text/byte_view.h"
#include "document_json_check.h"

#include "text/text_loader.h"

#include <QFile>
#include <QStringList>
#include <QTest>

using namespace velorith;

namespace {

// In place of a number of paragraphs: a whole number text, which has a
// heading, its paragraphs and a summary.
constexpr int kWholeText = -1;

} // namespace

class TestDocumentJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void json_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("paragraphs");
        QTest::newRow("nothing at all") << QByteArray() << 0;
        QTest::newRow("RTF with no text") << QByteArray("{\\rtf1}") << 0;
        QTest::newRow("quotes and backslashes")
            << QByteArray("{\\rtf1 \"quoted\" \\\\ back\\\\slash \\\\\"\\par}") << 1;
        QTest::newRow("tab and line break") << QByteArray("{\\rtf1 a\\tab b\\line c\\par}") << 1;
        QTest::newRow("control characters in plain text")
            << QByteArray("nul \0 one \x01 escape \x1b unit \x1f del \x7f end", 37) << 1;
        QTest::newRow("Cyrillic from Windows-1251")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'b8\\'eb\\'ea\\'e0\\par}") << 1;
        QTest::newRow("beyond the Basic Multilingual Plane")
            << QByteArray("{\\rtf1\\uc1 smile \\u-10179?\\u-8704? end\\par}") << 1;
        QTest::newRow("lone surrogate half") << QByteArray("{\\rtf1\\uc1 half \\u-10179? end\\par}") << 1;
        QTest::newRow("line and paragraph separators")
            << QByteArray("{\\rtf1\\uc1 line\\u8232?para\\u8233?end\\par}") << 1;
        QTest::newRow("formats changing in a paragraph")
            << QByteArray("{\\rtf1 plain {\\b bold}{\\i italic}{\\ul under}{\\strike out} {\\b\\i both}\\par}") << 1;
        QTest::newRow("colours and sizes")
            << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\highlight1\\fs0 red{\\fs3276 big}\\par}")
            << 1;
        QTest::newRow("empty paragraphs") << QByteArray("{\\rtf1 \\par\\par x\\par\\par}") << 4;
        QTest::newRow("text after the last paragraph end") << QByteArray("{\\rtf1 one\\par two}") << 2;
        QTest::newRow("paragraph formats")
            << QByteArray("{\\rtf1\\qj\\fi-360\\li-720\\ri99999\\sb1\\sa2\\sl-276\\slmult1 x\\par\\pard\\qc\\sl360 y}")
            << 2;
        QTest::newRow("plain UTF-8 with damaged bytes")
            << QByteArray("\xef\xbb\xbf\xd0\x9f\xd1\x80\xd0\xb8 \xff\xd0\r\n\xe2\x82\xac\xc0\xaf") << 2;
        QTest::newRow("plain Windows-1251, CR LF and lone CR")
            << QByteArray("\xcf\xf0\xe8\r\n\r\n\xe2\r\xe3\n") << 4;

        for (int number = 1; number <= 11; ++number) {
            QFile text(QStringLiteral(VELORITH_SOURCE_DIR "/data/gstxt/gs%1").arg(number));
            QVERIFY2(text.open(QIODevice::ReadOnly), qPrintable(text.fileName()));
            QTest::addRow("shipped text gs%d", number) << text.readAll() << kWholeText;
        }
    }

    void json()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, paragraphs);
        const TextDocument document = ReadTextBytes(velorith::test::View(bytes));
        const std::size_t count = velorith::test::ParagraphTexts(document).paragraphs.size();
        if (paragraphs == kWholeText)
            QVERIFY(count > 2);
        else
            QCOMPARE(count, std::size_t(paragraphs));
        const std::string fault = velorith::test::DocumentJsonFault(document);
        QVERIFY2(fault.empty(), fault.c_str());
    }

    // The check above reads the JSON with a layout of its own; it must
    // refuse what the page could not use, or it would pass anything.
    void pageJsonReader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("paragraphs");
        // JSON written with ' for ", so that it reads as it would in a file.
        const auto accept = [](const char *name, const char *json, const QStringList &paragraphs) {
            QTest::newRow(name) << QByteArray(json).replace('\'', '"') << true << paragraphs;
        };
        const auto refuse = [](const char *name, const char *json) {
            QTest::newRow(name) << QByteArray(json).replace('\'', '"') << false << QStringList();
        };
        accept("no paragraphs", "{'paragraphs': []}", {});
        accept("runs joined, other keys let be",
               "{'paragraphs': [{'runs': [{'text': 'a\\\\b', 'format': null},"
               " {'text': '\\u0416', 'format': {'bold': true, 'color': '#ff0000'}}], 'align': 'left'},"
               " {'runs': [], 'indent': -1.5}]}",
               {QStringLiteral("a\\bЖ"), QString()});
        refuse("not JSON", "{'paragraphs': [}");
        refuse("more after the end", "{'paragraphs': []} {}");
        refuse("bad UTF-8", "{'paragraphs': [{'runs': [{'text': '\xd0', 'format': null}]}]}");
        refuse("raw control character", "{'paragraphs': [{'runs': [{'text': 'a\tb', 'format': null}]}]}");
        refuse("not an object", "[]");
        refuse("no paragraphs array", "{'paragraph': []}");
        refuse("paragraphs not an array", "{'paragraphs': {}}");
        refuse("paragraph not an object", "{'paragraphs': ['text']}");
        refuse("paragraph without runs", "{'paragraphs': [{'align': 'left'}]}");
        refuse("run not an object", "{'paragraphs': [{'runs': ['a']}]}");
        refuse("run without format", "{'paragraphs': [{'runs': [{'text': 'a'}]}]}");
        refuse("run without text", "{'paragraphs': [{'runs': [{'format': null}]}]}");
        refuse("empty run", "{'paragraphs': [{'runs': [{'text': '', 'format': null}]}]}");
        refuse("text not a string", "{'paragraphs': [{'runs': [{'text': 1, 'format': null}]}]}");
        refuse("format neither null nor an object",
               "{'paragraphs': [{'runs': [{'text': 'a', 'format': false}]}]}");
    }

    void pageJsonReader()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, accepted);
        QFETCH(QStringList, paragraphs);
        std::vector<std::string> texts;
        const std::string fault = velorith::test::ReadPageJson(json.toStdString(), texts);
        QVERIFY2(fault.empty() == accepted, fault.c_str());
        if (accepted) {
            QStringList read;
            for (const std::string &text : texts)
                read << QString::fromStdString(text);
            QCOMPARE(read, paragraphs);
        }
    }
};

QTEST_GUILESS_MAIN(TestDocumentJson)
#include "test_document_json.moc"
