// The RTF reader on small documents: what a sink receives for each feature,
// which code page decodes the bytes, and what it does with hostile input.

#include "byte_view.h"
#include "read_in_pieces.h"
#include "recording_sink.h"

#include "text/rtf_control_words.h"
#include "text/rtf_reader.h"

#include <QTest>

using namespace velorith;
using velorith::test::ReadInPieces;
using velorith::test::RecordingSink;
using velorith::test::View;

namespace {

// A header as a word processor writes it: Windows-1251, font 0 Cyrillic,
// font 1 Western; colour 1 red, colour 2 navy.
QByteArray Document(const QByteArray &body)
{
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1251\\deff0"
                             "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\froman\\fcharset0 Times;}}"
                             "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\n")
           + body + "}";
}

QString Read(const QByteArray &rtf, RtfStatus *status = nullptr)
{
    TextDocument document;
    const RtfStatus result = ReadRtf(View(rtf), document);
    if (status)
        *status = result;
    return RecordingSink(document).Described();
}

// A run of text read in pieces may be more than one token, so where a
// document went past a limit is left out.
QString Outcome(const RtfStatus &status, const TextDocument &document)
{
    QString outcome = QLatin1String(RtfErrorName(status.error));
    if (status.error != RtfError::TooLarge)
        outcome += QStringLiteral(" at %1").arg(status.offset);
    return outcome + QStringLiteral(": ") + RecordingSink(document).Described();
}

// What reading `rtf` whole gives, and what reading it in pieces of
// `pieceSize` bytes gives (a piece grows to take in a long token cut short).
QString Whole(const QByteArray &rtf, const TextLimits &limits = {})
{
    TextDocument document;
    const RtfStatus status = ReadRtf(View(rtf), document, limits);
    return Outcome(status, document);
}

QString InPieces(const QByteArray &rtf, std::size_t pieceSize, const TextLimits &limits = {})
{
    TextDocument document;
    const std::optional<RtfStatus> status = ReadInPieces(View(rtf), pieceSize, document, limits);
    if (!status)
        return QStringLiteral("no end after the last piece");
    return Outcome(*status, document);
}

// Pieces cut a document anywhere: in a control word, its number, an
// escape, a \bin's data, between CR and LF.
void CompareInPieces(const QByteArray &rtf, const TextLimits &limits = {})
{
    const QString whole = Whole(rtf, limits);
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}})
        QCOMPARE(InPieces(rtf, pieceSize, limits), whole);
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a document reads as: each feature, the code page that decodes
    // the bytes, and the faults RTF readers are known for, a row each.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        // A body in the usual header (Document).
        const auto feature = [](const char *name, const QByteArray &body, const QString &expected) {
            QTest::newRow(name) << Document(body) << expected;
        };

        feature("text", QByteArray("Hello"), QStringLiteral("Hello¶"));
        feature("par", QByteArray("a\\par b\\par"), QStringLiteral("a¶b¶"));
        feature("page", QByteArray("a\\page b"), QStringLiteral("a¶b¶"));
        feature("empty paragraphs", QByteArray("\\par\\par a"), QStringLiteral("¶¶a¶"));
        feature("line", QByteArray("a\\line b"), QStringLiteral("a↵b¶"));
        feature("line in the format in force", QByteArray("a{\\b\\line\\line}b"), QStringLiteral("a[b]↵[b]↵b¶"));
        feature("line alone still ends its paragraph", QByteArray("a\\par\\line"), QStringLiteral("a¶↵¶"));
        feature("tab", QByteArray("a\\tab b"), QStringLiteral("a\tb¶"));
        feature("table cells and rows", QByteArray("a\\cell b\\cell\\row c"), QStringLiteral("a\tb\t¶c¶"));
        feature("line ends in the file are not text", QByteArray("a\r\nb\nc\rd"), QStringLiteral("abcd¶"));
        feature("backslash before a line end", QByteArray("a\\\nb\\\r\nc"), QStringLiteral("a¶b¶c¶"));
        feature("escaped line ends", QByteArray("a\\'0db\\'0ac\\'0d\\'0ad"), QStringLiteral("a¶b¶c¶¶d¶"));

        feature("bold", QByteArray("a\\b b\\b0 c"), QStringLiteral("a[b]bc¶"));
        feature("bold in a group", QByteArray("a{\\b b}c"), QStringLiteral("a[b]bc¶"));
        feature("italic", QByteArray("\\i a\\i0 b"), QStringLiteral("[i]ab¶"));
        feature("underline", QByteArray("\\ul a\\ul0 b"), QStringLiteral("[u]ab¶"));
        feature("ulnone", QByteArray("\\uldb a\\ulnone b"), QStringLiteral("[u]ab¶"));
        feature("strike", QByteArray("\\strike a\\strike0 b"), QStringLiteral("[s]ab¶"));
        feature("font size", QByteArray("\\fs32 a\\fs20 b"), QStringLiteral("[fs32]a[fs20]b¶"));
        feature("colour", QByteArray("\\cf1 a\\cf2 b\\cf0 c"), QStringLiteral("[cf#ff0000]a[cf#000080]bc¶"));
        feature("highlight", QByteArray("\\highlight2 a\\highlight0 b"), QStringLiteral("[hl#000080]ab¶"));
        feature("colour past the table", QByteArray("\\cf9 a"), QStringLiteral("a¶"));
        feature("plain", QByteArray("\\b\\i\\ul\\fs40\\cf1 a\\plain b"), QStringLiteral("[b,i,u,fs40,cf#ff0000]ab¶"));
        feature("hidden", QByteArray("a{\\v secret}b\\v c\\v0 d"), QStringLiteral("abd¶"));

        feature("alignment", QByteArray("\\qc a\\par\\qr b\\par\\qj c\\par\\ql d\\par"),
                QStringLiteral("a¶Cb¶Rc¶Jd¶"));
        feature("pard", QByteArray("\\qc a\\par\\pard b\\par"), QStringLiteral("a¶Cb¶"));
        feature("paragraph format ends with its group", QByteArray("{\\qc a\\par}b\\par"), QStringLiteral("a¶Cb¶"));
        feature("last paragraph without par keeps its format", QByteArray("\\qr a"), QStringLiteral("a¶R"));
        feature("indents and spacing", QByteArray("\\fi425\\li720\\ri360\\sb120\\sa240 a\\par"),
                QStringLiteral("a¶(fi425 li720 ri360 sb120 sa240)"));
        feature("hanging indent", QByteArray("\\li720\\fi-360 a\\par"),
                QStringLiteral("a¶(fi-360 li720 ri0 sb0 sa0)"));
        feature("pard clears indents and spacing", QByteArray("\\qc\\fi425\\sa120 a\\par\\pard b\\par"),
                QStringLiteral("a¶C(fi425 li0 ri0 sb0 sa120)b¶"));
        feature("indents end with their group", QByteArray("{\\li720 a\\par}b\\par"),
                QStringLiteral("a¶(fi0 li720 ri0 sb0 sa0)b¶"));
        feature("absurd indents and spacing held within a page",
                QByteArray("\\fi-99999999\\li99999999999\\sb-5\\sa2147483647 a\\par"),
                QStringLiteral("a¶(fi-31680 li31680 ri0 sb0 sa31680)"));

        feature("hex in Windows-1251", QByteArray("\\'cf\\'f0\\'e8\\'e2\\'b8\\'f2"), QStringLiteral("Привёт¶"));
        feature("hex in capitals", QByteArray("\\'CF\\'F0"), QStringLiteral("Пр¶"));
        feature("raw bytes in Windows-1251", QByteArray("\xcf\xf0\xe8"), QStringLiteral("При¶"));
        feature("Western font", QByteArray("\\f1\\'e9\\f0\\'e9"), QStringLiteral("éй¶"));

        feature("unicode", QByteArray("\\u1071?"), QStringLiteral("Я¶"));
        feature("unicode negative", QByteArray("\\u-3913?"), QStringLiteral("\uF0B7¶"));
        feature("unicode surrogate pair", QByteArray("\\u-10179?\\u-8704?"), QStringLiteral("\U0001F600¶"));
        feature("uc2", QByteArray("\\uc2\\u1071??x"), QStringLiteral("Яx¶"));
        feature("uc0", QByteArray("\\uc0\\u1071 x"), QStringLiteral("Яx¶"));
        feature("fallback as hex", QByteArray("\\u1071\\'dfx"), QStringLiteral("Яx¶"));
        feature("fallback as a control word", QByteArray("\\u1071\\emdash x"), QStringLiteral("Яx¶"));
        feature("fallback cut short by the group's end", QByteArray("{\\uc3\\u1071 a}bc"), QStringLiteral("Яbc¶"));

        feature("typographic symbols", QByteArray("\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet"),
                QStringLiteral("—–‘’“”•¶"));
        feature("control symbols", QByteArray("a\\~b\\-c\\_d"), QStringLiteral("a\u00A0b\u00ADc\u2011d¶"));
        feature("escaped braces and backslash", QByteArray("\\{a\\}\\\\"), QStringLiteral("{a}\\¶"));

        feature("starred destination", QByteArray("a{\\*\\unknowndest hidden {x}}b"), QStringLiteral("ab¶"));
        feature("stylesheet", QByteArray("{\\stylesheet{\\s0 Normal;}}a"), QStringLiteral("a¶"));
        feature("info", QByteArray("{\\info{\\title T}{\\author A}}a"), QStringLiteral("a¶"));
        feature("picture", QByteArray("a{\\pict\\pngblip 89504e47}b"), QStringLiteral("ab¶"));
        feature("picture with bin", QByteArray("a{\\pict\\bin3 }{\\}b"), QStringLiteral("ab¶"));
        feature("object shows its result",
                QByteArray("{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result shown}}"),
                QStringLiteral("shown¶"));
        feature("header and footer", QByteArray("{\\header h}{\\footerr f}{\\headerl g}a"), QStringLiteral("a¶"));
        feature("field shows its result", QByteArray("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}"),
                QStringLiteral("link¶"));
        feature("field instruction without star", QByteArray("{\\field{\\fldinst PAGE}{\\fldrslt 1}}"),
                QStringLiteral("1¶"));
        feature("unknown control word", QByteArray("a\\foo bar\\foo7 baz"), QStringLiteral("abarbaz¶"));
        feature("unknown group keeps its text", QByteArray("{\\foo x}"), QStringLiteral("x¶"));
        feature("parameter delimiter is one space", QByteArray("a\\b  b"), QStringLiteral("a[b] b¶"));
        feature("negative parameter ends the word", QByteArray("\\fs-4x"), QStringLiteral("x¶"));

        // Hidden text shows nothing of any kind.
        feature("hidden hex", "a{\\v \\'e0\\'e1}b", QStringLiteral("ab¶"));
        feature("hidden unicode", "a{\\v \\u1071?}b", QStringLiteral("ab¶"));
        feature("hidden symbol words", "a{\\v \\emdash\\bullet\\tab\\line}b", QStringLiteral("ab¶"));
        feature("hidden control symbols", "a{\\v \\~\\-\\_}b", QStringLiteral("ab¶"));
        feature("hidden until v0", "\\v a\\'e0\\u1071?\\v0 b\\'e0", QStringLiteral("bа¶"));
        feature("plain shows hidden text again", "\\v a\\plain b", QStringLiteral("b¶"));

        // Line spacing: \sl in twips, or in 240ths of a line with \slmult1.
        feature("line spacing, a multiple", "\\sl276\\slmult1 a\\par",
                QStringLiteral("a¶(fi0 li0 ri0 sb0 sa0 sl*276)"));
        feature("line spacing, multiple given first", "\\slmult1\\sl480 a\\par",
                QStringLiteral("a¶(fi0 li0 ri0 sb0 sa0 sl*480)"));
        feature("line spacing, at least", "\\sl360 a\\par", QStringLiteral("a¶(fi0 li0 ri0 sb0 sa0 sl>=360)"));
        feature("line spacing, at least with slmult0", "\\sl360\\slmult0 a\\par",
                QStringLiteral("a¶(fi0 li0 ri0 sb0 sa0 sl>=360)"));
        feature("line spacing, exactly", "\\sl-240 a\\par", QStringLiteral("a¶(fi0 li0 ri0 sb0 sa0 sl=240)"));
        feature("line spacing zero is automatic", "\\sl0\\slmult1 a\\par", QStringLiteral("a¶"));
        feature("pard clears line spacing", "\\sl360\\slmult1 a\\par\\pard b\\par",
                QStringLiteral("a¶(fi0 li0 ri0 sb0 sa0 sl*360)b¶"));
        feature("line spacing ends with its group", "{\\sl-300 a\\par}b\\par",
                QStringLiteral("a¶(fi0 li0 ri0 sb0 sa0 sl=300)b¶"));
        feature("absurd line spacing held within a page", "\\sl-99999999 a\\par\\sl99999999999\\slmult1 b\\par",
                QStringLiteral("a¶(fi0 li0 ri0 sb0 sa0 sl=31680)b¶(fi0 li0 ri0 sb0 sa0 sl*31680)"));

        // Code pages: whole documents, each with its own header.
        QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c0}") << QStringLiteral("А¶");
        QTest::newRow("ansicpg1252") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'c0}") << QStringLiteral("À¶");
        QTest::newRow("no code page at all") << QByteArray("{\\rtf1\\ansi \\'c0}") << QStringLiteral("А¶");
        QTest::newRow("no such code page") << QByteArray("{\\rtf1\\ansi\\ansicpg0 \\'c0}") << QStringLiteral("А¶");
        QTest::newRow("rtf without version") << QByteArray("{\\rtf \\'c0}") << QStringLiteral("А¶");
        QTest::newRow("font charset 204 over ansicpg1252")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 X;}}\\f0\\'c0}")
            << QStringLiteral("А¶");
        QTest::newRow("font charset 0 over ansicpg1251")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 X;}}\\f0\\'c0}")
            << QStringLiteral("À¶");
        QTest::newRow("default font's charset")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff1{\\fonttbl{\\f0\\fcharset0 X;}{\\f1\\fcharset204 Y;}}"
                          "\\'c0}")
            << QStringLiteral("А¶");
        QTest::newRow("plain goes back to the default font")
            << QByteArray("{\\rtf1\\deff0{\\fonttbl{\\f0\\fcharset204 X;}{\\f1\\fcharset0 Y;}}\\f1\\'c0\\plain\\'c0}")
            << QStringLiteral("ÀА¶");
        QTest::newRow("font ends with its group")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset204 X;}{\\f1\\fcharset0 Y;}}{\\f1\\'c0}\\'c0}")
            << QStringLiteral("ÀА¶");
        QTest::newRow("font code page wins over its charset")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1251 X;}}\\f0\\'c0}") << QStringLiteral("А¶");
        QTest::newRow("font code page without charset")
            << QByteArray("{\\rtf{\\fonttbl{\\f1\\cpg1251 Arial;}}\\f1 \xc8\xec\xff}") << QStringLiteral("Имя¶");
        QTest::newRow("default charset means the document's")
            << QByteArray("{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\fcharset1 X;}}\\f0\\'c0}") << QStringLiteral("À¶");
        QTest::newRow("font table without inner groups")
            << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fcharset204 Arial;}"
                          "\\f0\\'c0\\f1\\'c0}")
            << QStringLiteral("ÀА¶");
        QTest::newRow("unknown font") << QByteArray("{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 X;}}\\f7\\'c0}")
                                      << QStringLiteral("À¶");
        QTest::newRow("code page not decoded: ASCII kept")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset222 Thai;}}\\f0 ab\\'c0}") << QStringLiteral("ab\uFFFD¶");
        QTest::newRow("undefined byte") << QByteArray("{\\rtf1\\ansicpg1251 \\'98}") << QStringLiteral("\uFFFD¶");

        // Faults RTF readers are known for, each caught by one row.
        feature("uc leaking out of its group", QByteArray("{\\uc2\\u1040 xy}\\u1041 zw"), QStringLiteral("АБw¶"));
        feature("bad hex pair read as NUL", QByteArray("a\\'zzb\\'4"), QStringLiteral("azzb4¶"));
        feature("big number read as 0", QByteArray("\\fs99999999999999999999 a"), QStringLiteral("[fs3276]a¶"));
        feature("leading zeros", QByteArray("\\cf0001 a"), QStringLiteral("[cf#ff0000]a¶"));
        feature("bin data read as RTF", QByteArray("a\\bin7 }{\\b \\}b"), QStringLiteral("ab¶"));
        feature("bin without space", QByteArray("a\\bin2xyb"), QStringLiteral("ab¶"));
        feature("negative bin", QByteArray("a\\bin-5 b"), QStringLiteral("ab¶"));
    }

    void reading()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        RtfStatus status;
        QCOMPARE(Read(rtf, &status), expected);
        QVERIFY(status.Ok());
        CompareInPieces(rtf);
    }

    // The window shows a run with the all-default format in its own bold
    // navy font, as plain text; an RTF run must never look like one.
    void noRunHasThePlainTextFormat_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("nothing set") << QByteArray("a");
        QTest::newRow("plain") << QByteArray("\\b a\\plain b");
        QTest::newRow("everything switched off") << QByteArray("\\b\\i a\\b0\\i0\\ul0\\strike0\\cf0 b");
        QTest::newRow("size zero") << QByteArray("\\fs0 a");
        QTest::newRow("negative size") << QByteArray("\\fs-8 a");
        QTest::newRow("size without parameter") << QByteArray("\\fs a");
        QTest::newRow("plain in a group") << QByteArray("{\\plain a}b");
    }

    void noRunHasThePlainTextFormat()
    {
        QFETCH(QByteArray, body);
        TextDocument document;
        QVERIFY(ReadRtf(View(Document(body)), document).Ok());
        const RecordingSink sink(document);
        QVERIFY(!sink.runs.empty());
        for (const RecordingSink::Run &run : sink.runs) {
            QVERIFY(!(run.format == CharFormat{}));
            QVERIFY(run.format.halfPoints > 0);
        }
    }

    void hostile_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("error");
        QTest::addColumn<qsizetype>("offset");
        QTest::addColumn<QString>("expected");

        const QByteArray head("{\\rtf1 ");
        const int none = int(RtfError::None);
        const auto limit = static_cast<qsizetype>(kRtfMaxNesting);

        QTest::newRow("a million open braces")
            << head + QByteArray(1000000, '{') << int(RtfError::NestingTooDeep)
            << head.size() + limit - 1 << QString();
        QTest::newRow("nesting at the limit")
            << head + QByteArray(limit - 1, '{') + "x" + QByteArray(limit, '}') << none << qsizetype(0)
            << QStringLiteral("x¶");
        QTest::newRow("a million close braces") << head + "a" + QByteArray(1000000, '}') << none
                                                << qsizetype(0) << QStringLiteral("a¶");
        QTest::newRow("bin past the end") << head + "a\\bin100 abc}" << int(RtfError::BinaryPastEnd)
                                          << head.size() + 1 << QString();
        QTest::newRow("bin of a huge length") << head + "\\bin99999999999999999999 abc}"
                                              << int(RtfError::BinaryPastEnd) << head.size() << QString();
        QTest::newRow("huge u") << head + "\\u99999999999?x}" << none << qsizetype(0) << QStringLiteral("\uFFFDx¶");
        QTest::newRow("huge negative u") << head + "\\u-99999999999?x}" << none << qsizetype(0)
                                         << QStringLiteral("\uFFFDx¶");
        QTest::newRow("huge uc") << head + "{\\uc99999999999999\\u1071 abc}def}" << none << qsizetype(0)
                                 << QStringLiteral("Яdef¶");
        QTest::newRow("negative uc") << head + "\\uc-5\\u1071 x}" << none << qsizetype(0) << QStringLiteral("Яx¶");
        QTest::newRow("lone high surrogate") << head + "\\u-10179?x}" << none << qsizetype(0)
                                             << QStringLiteral("\uFFFDx¶");
        QTest::newRow("lone low surrogate") << head + "x\\u-8704?}" << none << qsizetype(0)
                                            << QStringLiteral("x\uFFFD¶");
        QTest::newRow("lone backslash at the end") << head + "a\\" << none << qsizetype(0) << QStringLiteral("a¶");
        QTest::newRow("NUL bytes") << head + QByteArray("a\0b\\'00c\\u0 ?d}", 16) << none << qsizetype(0)
                                   << QStringLiteral("abcd¶");
        QTest::newRow("escape sequences, as bytes, hex and unicode")
            << head + QByteArray("a\x1B[0mb\\'1b[1mc\\u27?[2md\\u155?31me}") << none << qsizetype(0)
            << QStringLiteral("a[0mb[1mc[2md31me¶");
        QTest::newRow("DEL and other controls") << head + "a\\'7fb\\u127?c\\'0bd\\'0ce\\u133?f}" << none
                                                << qsizetype(0) << QStringLiteral("abcdef¶");
        QTest::newRow("line and paragraph separators are line breaks")
            << head + "a\\u8232?b\\u8233?c}" << none << qsizetype(0) << QStringLiteral("a↵b↵c¶");
        QTest::newRow("a paragraph of controls alone is none") << head + "a\\par\\'01\\u27?}" << none
                                                              << qsizetype(0) << QStringLiteral("a¶");
        QTest::newRow("hex cut short at the end") << head + "a\\'" << none << qsizetype(0) << QStringLiteral("a¶");
        QTest::newRow("hex cut short by one digit") << head + "a\\'4" << none << qsizetype(0)
                                                    << QStringLiteral("a4¶");
        QTest::newRow("a very long control word") << head + "a\\" + QByteArray(100000, 'x') + " b}" << none
                                                  << qsizetype(0) << QStringLiteral("ab¶");
        QTest::newRow("a very long number") << head + "\\fs" + QByteArray(100000, '9') + " b}" << none
                                            << qsizetype(0) << QStringLiteral("[fs3276]b¶");
        QTest::newRow("missing final brace") << head + "a\\par b" << none << qsizetype(0)
                                             << QStringLiteral("a¶b¶");
        QTest::newRow("text after the final brace") << head + "a}b{\\b c}" << none << qsizetype(0)
                                                    << QStringLiteral("a¶");
        QTest::newRow("empty document") << QByteArray("{\\rtf1}") << none << qsizetype(0) << QString();
        QTest::newRow("signature alone") << QByteArray("{\\rtf") << none << qsizetype(0) << QString();
        QTest::newRow("not RTF") << QByteArray("{\\RTF1 a}") << int(RtfError::NotRtf) << qsizetype(0)
                                 << QString();
        QTest::newRow("space before the signature") << QByteArray(" {\\rtf1 a}") << int(RtfError::NotRtf)
                                                    << qsizetype(0) << QString();
    }

    void hostile()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, error);
        QFETCH(qsizetype, offset);
        QFETCH(QString, expected);
        TextDocument document;
        const RtfStatus status = ReadRtf(View(rtf), document);
        QCOMPARE(int(status.error), error);
        if (error != int(RtfError::None)) {
            QCOMPARE(static_cast<qsizetype>(status.offset), offset);
            QVERIFY2(document.Empty(), "a reader that gives up keeps nothing");
        } else {
            QCOMPARE(RecordingSink(document).Described(), expected);
        }
        CompareInPieces(rtf);
    }

    // Past its limits the reader refuses a document and keeps nothing; but
    // damage anywhere in it still says it is no RTF, so that the loader reads
    // it as plain text whatever its size.
    void limits_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("error");
        QTest::addColumn<qsizetype>("offset");
        const int tooLarge = int(RtfError::TooLarge);
        QTest::newRow("within the limits") << QByteArray("{\\rtf1 a\\par 01234567\\par}") << int(RtfError::None)
                                           << qsizetype(0);
        QTest::newRow("a paragraph too many") << QByteArray("{\\rtf1 a\\par b\\par c\\par d}") << tooLarge
                                              << qsizetype(20);
        QTest::newRow("a last paragraph too many, left open")
            << QByteArray("{\\rtf1 a\\par b\\par c}") << tooLarge << qsizetype(20);
        QTest::newRow("a byte of text too many") << QByteArray("{\\rtf1 0123456789}") << tooLarge << qsizetype(7);
        QTest::newRow("too much text in a character") << QByteArray("{\\rtf1 012345678\\u1071 x}") << tooLarge
                                                      << qsizetype(16);
        QTest::newRow("beyond, and nested too deep after")
            << QByteArray("{\\rtf1 0123456789") + QByteArray(1000, '{') << int(RtfError::NestingTooDeep)
            << qsizetype(7 + 10 + 999);
        QTest::newRow("beyond, and a bin past the end after")
            << QByteArray("{\\rtf1 0123456789{\\bin50 x}}") << int(RtfError::BinaryPastEnd) << qsizetype(18);
        QTest::newRow("beyond; what follows the last brace is not read")
            << QByteArray("{\\rtf1 0123456789}\\bin50 x") << tooLarge << qsizetype(7);
    }

    void limits()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, error);
        QFETCH(qsizetype, offset);
        TextDocument document;
        const RtfStatus status = ReadRtf(View(rtf), document, TextLimits{2, 9});
        QCOMPARE(int(status.error), error);
        QCOMPARE(static_cast<qsizetype>(status.offset), offset);
        QCOMPARE(document.Empty(), error != int(RtfError::None));
        CompareInPieces(rtf, TextLimits{2, 9});
    }

    // Every entry of the control-word table is found by its name, and
    // neighbours of real names are not.
    void controlWordLookup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        for (const char *name : {"b", "par", "pard", "plain", "u", "uc", "ul", "ulnone", "fonttbl", "colortbl",
                                 "emdash", "zwnj", "f", "fs", "cf", "highlight", "qj", "sl", "slmult", "bin"}) {
            QTest::newRow(name) << QString::fromLatin1(name) << (QByteArrayView(name) != "bin");
        }
        QTest::newRow("prefix of a name") << QStringLiteral("pa") << false;
        QTest::newRow("longer than a name") << QStringLiteral("parx") << false;
        QTest::newRow("capitals") << QStringLiteral("PAR") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void controlWordLookup()
    {
        QFETCH(QString, name);
        QFETCH(bool, known);
        const std::string latin1 = name.toStdString();
        const RtfControlWord *word = FindRtfControlWord(latin1);
        QCOMPARE(word != nullptr, known);
        if (word)
            QCOMPARE(word->name, std::string_view(latin1));
    }
};

QTEST_GUILESS_MAIN(TestRtfReader)
#include "test_rtf_reader.moc"
