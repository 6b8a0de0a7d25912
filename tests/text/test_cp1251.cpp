// The Windows-1251 codec and its upper-case mapping.

#include "text/cp1251.h"

#include <QTest>

#include <iconv.h>

using namespace velorith;

namespace {

// What the C library makes of one Windows-1251 byte; U+FFFD when it refuses.
char32_t IconvDecode(const char *page, std::uint8_t byte)
{
    iconv_t cd = iconv_open("UTF-32LE", page);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[8] = {};
    char *inPtr = in;
    char *outPtr = reinterpret_cast<char *>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || outLeft != sizeof out - 4)
        return 0xFFFD;
    return char32_t{out[0]} | char32_t{out[1]} << 8 | char32_t{out[2]} << 16 | char32_t{out[3]} << 24;
}

} // namespace

class TestCp1251 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodeMatchesIconv_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("iconvName");
        QTest::newRow("Windows-1251") << int(CodePage::Cp1251) << QByteArray("CP1251");
        QTest::newRow("Windows-1252") << int(CodePage::Cp1252) << QByteArray("CP1252");
    }

    void decodeMatchesIconv()
    {
        QFETCH(int, page);
        QFETCH(QByteArray, iconvName);
        iconv_t probe = iconv_open("UTF-32LE", iconvName.constData());
        QVERIFY(probe != reinterpret_cast<iconv_t>(-1));
        iconv_close(probe);
        for (unsigned b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            QCOMPARE(static_cast<quint32>(DecodeByte(static_cast<CodePage>(page), byte)),
                     static_cast<quint32>(IconvDecode(iconvName.constData(), byte)));
        }
    }

    void encodeRoundTrips()
    {
        for (unsigned b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            if (b == 0x98) // undefined in the code page
                continue;
            QCOMPARE(EncodeCp1251(DecodeCp1251(byte)), byte);
        }
    }

    void unmappable_data()
    {
        QTest::addColumn<uint>("codePoint");
        QTest::newRow("Greek alpha") << 0x03B1u;
        QTest::newRow("CJK") << 0x4E2Du;
        QTest::newRow("Latin é") << 0x00E9u;
        QTest::newRow("combining diaeresis") << 0x0308u;
        QTest::newRow("replacement character") << 0xFFFDu;
        QTest::newRow("emoji") << 0x1F600u;
        QTest::newRow("surrogate") << 0xD800u;
        QTest::newRow("beyond Unicode") << 0x110000u;
    }

    void unmappable()
    {
        QFETCH(uint, codePoint);
        QCOMPARE(EncodeCp1251(static_cast<char32_t>(codePoint)), kUnmappable);
    }

    // The mapping is the code page's own: a byte changes exactly when its
    // character has an upper-case form that the code page can hold.
    void upperCaseFollowsUnicode()
    {
        for (unsigned b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            const char32_t decoded = DecodeCp1251(byte);
            const char32_t upper = QChar::toUpper(decoded);
            std::uint8_t expected = byte;
            if (upper != decoded && EncodeCp1251(upper) != kUnmappable)
                expected = EncodeCp1251(upper);
            QCOMPARE(UpperCaseCp1251(byte), expected);
        }
    }

    void upperCaseExamples_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("а–я") << QStringLiteral("абвгдежзийклмнопрстуфхцчшщъыьэюя")
                             << QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
        QTest::newRow("ё") << QStringLiteral("ё") << QStringLiteral("Ё");
        QTest::newRow("Latin") << QStringLiteral("abc xyz") << QStringLiteral("ABC XYZ");
        QTest::newRow("other Cyrillic") << QStringLiteral("ђѓљњќћџўјґєіїѕ")
                                        << QStringLiteral("ЂЃЉЊЌЋЏЎЈҐЄІЇЅ");
        QTest::newRow("non-letters unchanged") << QStringLiteral("0-9 «»№µ") << QStringLiteral("0-9 «»№µ");
    }

    void upperCaseExamples()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        const std::u32string in(reinterpret_cast<const char32_t *>(text.toUcs4().constData()),
                                static_cast<std::size_t>(text.toUcs4().size()));
        const std::u32string out(reinterpret_cast<const char32_t *>(upper.toUcs4().constData()),
                                 static_cast<std::size_t>(upper.toUcs4().size()));
        const std::string original = EncodeCp1251(in);
        const std::string copy = original;
        QCOMPARE(UpperCaseCp1251(original), EncodeCp1251(out));
        QCOMPARE(original, copy); // the text itself is left alone
    }

    void utf8_data()
    {
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("ASCII") << 0x41u << QByteArray("A");
        QTest::newRow("Cyrillic") << 0x0416u << QByteArray("\xD0\x96");
        QTest::newRow("BMP") << 0x2116u << QByteArray("\xE2\x84\x96");
        QTest::newRow("astral") << 0x1F600u << QByteArray("\xF0\x9F\x98\x80");
        QTest::newRow("surrogate replaced") << 0xD800u << QByteArray("\xEF\xBF\xBD");
        QTest::newRow("too large replaced") << 0x110000u << QByteArray("\xEF\xBF\xBD");
    }

    void utf8()
    {
        QFETCH(uint, codePoint);
        QFETCH(QByteArray, utf8);
        std::string out;
        AppendUtf8(out, static_cast<char32_t>(codePoint));
        QCOMPARE(QByteArray::fromStdString(out), utf8);
    }
};

QTEST_GUILESS_MAIN(TestCp1251)
#include "test_cp1251.moc"
