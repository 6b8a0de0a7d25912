// Name numbers of typed names, through the same field path the window uses.

#include "calc/name_number.h"
#include "qt/platform/field_text.h"
#include "text/cp1251.h"
#include "text/name_text.h"

#include <QTest>

#include <limits>

using namespace velorith;

namespace {
int NumberOf(const QString &first, const QString &surname)
{
    return NameNumber(FieldToCp1251(first), FieldToCp1251(surname));
}
std::int64_t ValueOf(const QString &field)
{
    return NameValue(UpperCaseCp1251(FieldToCp1251(field)));
}
} // namespace

class TestNameNumber : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void reduce_data()
    {
        QTest::addColumn<qint64>("sum");
        QTest::addColumn<int>("number");
        QTest::newRow("0 stays") << qint64{0} << 0;
        QTest::newRow("9 stays") << qint64{9} << 9;
        QTest::newRow("10 is final") << qint64{10} << 10;
        QTest::newRow("11 is final") << qint64{11} << 11;
        QTest::newRow("12 -> 3") << qint64{12} << 3;
        QTest::newRow("19 -> 10") << qint64{19} << 10;
        QTest::newRow("29 -> 11") << qint64{29} << 11;
        QTest::newRow("37 -> 10") << qint64{37} << 10;
        QTest::newRow("99 -> 18 -> 9") << qint64{99} << 9;
        QTest::newRow("100 -> 1") << qint64{100} << 1;
        QTest::newRow("199 -> 19 -> 10") << qint64{199} << 10;
        QTest::newRow("beyond 32 bits") << qint64{4294967296} << 4; // 58 -> 13 -> 4
        QTest::newRow("largest 64-bit sum") << std::numeric_limits<qint64>::max() << 7; // 88 -> 16 -> 7
        QTest::newRow("negative is no sum") << qint64{-5} << 0;
    }

    void reduce()
    {
        QFETCH(qint64, sum);
        QFETCH(int, number);
        QCOMPARE(ReduceNumber(sum), number);
    }

    void fieldValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("value");
        QTest::newRow("Анна") << QStringLiteral("Анна") << qint64{10};
        QTest::newRow("Иванова") << QStringLiteral("Иванова") << qint64{27};
        QTest::newRow("Пётр, ё upper-cased to Ё") << QStringLiteral("Пётр") << qint64{29};
        QTest::newRow("Сидоров") << QStringLiteral("Сидоров") << qint64{43};
        QTest::newRow("ёж") << QStringLiteral("ёж") << qint64{15};
        QTest::newRow("Е and Ё differ") << QStringLiteral("ЕЁ") << qint64{13};
        QTest::newRow("empty") << QString() << qint64{0};
        QTest::newRow("Latin letters") << QStringLiteral("Anna Ivanova") << qint64{0};
        QTest::newRow("Latin look-alikes of А, Е, О") << QStringLiteral("AEO") << qint64{0};
        QTest::newRow("digits and signs") << QStringLiteral("0123456789 -_.,!?") << qint64{0};
        QTest::newRow("other Cyrillic letters") << QStringLiteral("ђѓљњќћџўјґєіїѕ") << qint64{0};
    }

    void fieldValues()
    {
        QFETCH(QString, field);
        QFETCH(qint64, value);
        QCOMPARE(ValueOf(field), value);
    }

    void names_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<int>("number");
        QTest::newRow("Анна Иванова") << QStringLiteral("Анна") << QStringLiteral("Иванова") << 10;
        QTest::newRow("Пётр Сидоров") << QStringLiteral("Пётр") << QStringLiteral("Сидоров") << 9;
        QTest::newRow("ёж alone 15 -> 6") << QStringLiteral("ёж") << QString() << 6;
        QTest::newRow("both empty") << QString() << QString() << 0;
        QTest::newRow("only Latin, digits, blanks") << QStringLiteral("John 2") << QStringLiteral(" Smith ") << 0;
        QTest::newRow("sum 11 is final (Й)") << QStringLiteral("Й") << QString() << 11;
        QTest::newRow("sum 12 -> 3 (ЙА)") << QStringLiteral("Й") << QStringLiteral("А") << 3;
    }

    void names()
    {
        QFETCH(QString, first);
        QFETCH(QString, surname);
        QFETCH(int, number);
        QCOMPARE(NumberOf(first, surname), number);
    }

    // Forms of one name that must count the same.
    void sameNumber_data()
    {
        QTest::addColumn<QString>("first1");
        QTest::addColumn<QString>("surname1");
        QTest::addColumn<QString>("first2");
        QTest::addColumn<QString>("surname2");
        QTest::newRow("fields swapped") << QStringLiteral("Анна") << QStringLiteral("Иванова")
                                        << QStringLiteral("Иванова") << QStringLiteral("Анна");
        QTest::newRow("lower case") << QStringLiteral("АННА") << QStringLiteral("ИВАНОВА")
                                    << QStringLiteral("анна") << QStringLiteral("иванова");
        QTest::newRow("mixed case") << QStringLiteral("Пётр") << QStringLiteral("Сидоров")
                                    << QStringLiteral("пЁТР") << QStringLiteral("сИДОРОВ");
        QTest::newRow("hyphen ignored") << QStringLiteral("Анна-Мария") << QStringLiteral("Ли")
                                        << QStringLiteral("АннаМария") << QStringLiteral("Ли");
        QTest::newRow("blanks ignored") << QStringLiteral("  Анна Мария ") << QStringLiteral("Ли")
                                        << QStringLiteral("АннаМария") << QStringLiteral("Ли");
        QTest::newRow("Latin and digits ignored") << QStringLiteral("Анна2 Ann") << QStringLiteral("Ли")
                                                  << QStringLiteral("Анна") << QStringLiteral("Ли");
        QTest::newRow("all of a name in one field") << QStringLiteral("АннаИванова") << QString()
                                                    << QStringLiteral("Анна") << QStringLiteral("Иванова");
    }

    void sameNumber()
    {
        QFETCH(QString, first1);
        QFETCH(QString, surname1);
        QFETCH(QString, first2);
        QFETCH(QString, surname2);
        QCOMPARE(NumberOf(first1, surname1), NumberOf(first2, surname2));
    }

    // Letters typed as a base letter and a combining mark count as the
    // composed letter.
    void composedForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("value");
        QTest::newRow("е + diaeresis is ё") << QStringLiteral("е\u0308") << qint64{7};
        QTest::newRow("Е + diaeresis is Ё") << QStringLiteral("Е\u0308") << qint64{7};
        QTest::newRow("и + breve is й") << QStringLiteral("и\u0306") << qint64{11};
        QTest::newRow("decomposed Пётр") << QStringLiteral("Пе\u0308тр") << qint64{29};
        QTest::newRow("stray combining mark") << QStringLiteral("а\u0301") << qint64{1};
        // Composing makes these one character Windows-1251 lacks; each still
        // counts as its letter, typed either way.
        QTest::newRow("е + grave is е") << QStringLiteral("е\u0300") << qint64{6};
        QTest::newRow("ѐ typed whole is е") << QStringLiteral("\u0450") << qint64{6};
        QTest::newRow("Ѐ typed whole is Е") << QStringLiteral("\u0400") << qint64{6};
        QTest::newRow("а + diaeresis is а") << QStringLiteral("а\u0308") << qint64{1};
        QTest::newRow("ӓ typed whole is а") << QStringLiteral("\u04D3") << qint64{1};
        QTest::newRow("о + diaeresis is о") << QStringLiteral("о\u0308") << qint64{5};
        QTest::newRow("ӧ typed whole is о") << QStringLiteral("\u04E7") << qint64{5};
        QTest::newRow("и + grave is и") << QStringLiteral("и\u0300") << qint64{10};
        QTest::newRow("Алёна with stress on ё, decomposed") << QStringLiteral("Але\u0308\u0301на") << qint64{15};
        // What Windows-1251 has stays itself, and is outside the table.
        QTest::newRow("ў counts nothing") << QStringLiteral("\u045E") << qint64{0};
        QTest::newRow("у + breve is ў") << QStringLiteral("у\u0306") << qint64{0};
        QTest::newRow("і counts nothing") << QStringLiteral("\u0456") << qint64{0};
        QTest::newRow("ї counts nothing") << QStringLiteral("\u0457") << qint64{0};
        QTest::newRow("ќ counts nothing") << QStringLiteral("\u045C") << qint64{0};
    }

    void composedForm()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, value);
        QCOMPARE(ValueOf(typed), value);
    }

    // Every character of the Basic Multilingual Plane, against Qt's own
    // Unicode tables: what Windows-1251 has is itself; what it lacks counts
    // as a Russian letter exactly when it decomposes into one and marks.
    void nameCharMatchesUnicode()
    {
        for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
            if (cp >= 0xD800 && cp <= 0xDFFF)
                continue;
            std::uint8_t expected = EncodeCp1251(cp);
            if (expected == kUnmappable) {
                const QString parts = QString(QChar(static_cast<char16_t>(cp)))
                                          .normalized(QString::NormalizationForm_D);
                bool marksOnly = parts.size() > 1;
                for (qsizetype i = 1; i < parts.size(); ++i)
                    marksOnly = marksOnly && parts[i].category() == QChar::Mark_NonSpacing;
                const char16_t base = parts[0].unicode();
                const bool russian = (base >= 0x0410 && base <= 0x044F) || base == 0x0401 || base == 0x0451;
                if (marksOnly && russian)
                    expected = EncodeCp1251(base);
            }
            QVERIFY2(NameCharToCp1251(cp) == expected, qPrintable(QString::number(cp, 16)));
        }
    }

    // The web page hands names over as UTF-8; what is not UTF-8 counts
    // nothing and leaves the letters around it alone.
    void utf8Names_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("cp1251");
        QTest::newRow("Пётр") << QByteArray("Пётр") << QByteArray("\xCF\xB8\xF2\xF0");
        QTest::newRow("ӓ is а") << QByteArray("\xD3\x93") << QByteArray("\xE0");
        QTest::newRow("outside the BMP") << QByteArray("\xF0\x9F\x98\x80а") << QByteArray("?\xE0");
        QTest::newRow("stray continuation byte") << QByteArray("\x80а") << QByteArray("?\xE0");
        QTest::newRow("cut short at the end") << QByteArray("а\xD0") << QByteArray("\xE0?");
        QTest::newRow("cut short before a letter") << QByteArray("\xE2\x82а") << QByteArray("??\xE0");
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("??");
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???");
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("????");
    }

    void utf8Names()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, cp1251);
        QCOMPARE(QByteArray::fromStdString(NameUtf8ToCp1251(utf8.toStdString())), cp1251);
    }

    // The per-byte lookup behind NameNumber gives what the cell-by-cell rule
    // gives on the upper-cased byte, for every byte.
    void lookupMatchesCellRule()
    {
        for (unsigned b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            const std::string one(1, static_cast<char>(byte));
            const int expected = LetterValue(UpperCaseCp1251(byte));
            QCOMPARE(NameValueAnyCase(one), std::int64_t{expected});
            QCOMPARE(NameValue(UpperCaseCp1251(one)), std::int64_t{expected});
        }
    }

    // Characters that have no value count 0 and never disturb the letters
    // around them.
    void hostileCharacters_data()
    {
        QTest::addColumn<QString>("noise");
        QTest::newRow("emoji") << QStringLiteral("😀👍🏽");
        QTest::newRow("outside the BMP") << QString::fromUcs4(U"\U00010400\U0001D11E\U0010FFFD");
        QTest::newRow("control characters") << QString::fromUtf16(u"\u0000\u0001\t\r\n\u007F\u0085", 7);
        QTest::newRow("lone high surrogate") << QString(QChar(0xD83D));
        QTest::newRow("lone low surrogate") << QString(QChar(0xDE00));
        QTest::newRow("reversed pair") << QString::fromUtf16(u"\xDE00\xD83D", 2);
        QTest::newRow("non-characters") << QStringLiteral("\uFFFE\uFFFF\uFFFD");
        QTest::newRow("format characters") << QStringLiteral("\u200B\u200D\uFEFF\u202E");
    }

    void hostileCharacters()
    {
        QFETCH(QString, noise);
        QCOMPARE(ValueOf(noise), qint64{0});
        QCOMPARE(ValueOf(noise + QStringLiteral("Анна") + noise), qint64{10});
    }

    void veryLongName()
    {
        // 10,000,000 × Я (11) = 110,000,000 -> 1+1 = 2.
        const QString name(10'000'000, QChar(0x042F));
        const std::string bytes = FieldToCp1251(name);
        QCOMPARE(NameValueAnyCase(bytes), std::int64_t{110'000'000});
        QCOMPARE(NameNumber(bytes, ""), 2);
    }
};

QTEST_GUILESS_MAIN(TestNameNumber)
#include "test_name_number.moc"
