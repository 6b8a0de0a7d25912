// The window's field path: a typed QString composed (NFC) and counted by the
// core's name rule, through the rows every front end is tested with
// (tests/calc/typed_names.h), those typed in decomposed form among them;
// and that rule checked against Qt's Unicode tables.

#include "calc/typed_names.h"

#include "calc/name_number.h"
#include "calc/name_text.h"
#include "qt/platform/field_text.h"
#include "text/cp1251.h"

#include <QTest>

using namespace velorith;
using namespace velorith::qt;

namespace {

QString Field(const std::u16string &typed)
{
    return QString::fromStdU16String(typed);
}

int NumberOf(const QString &first, const QString &surname)
{
    return NameNumber(FieldToCp1251(first), FieldToCp1251(surname));
}

std::int64_t ValueOf(const QString &field)
{
    return NameValue(FieldToCp1251(field));
}

} // namespace

class TestFieldText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fieldValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("value");
        for (const test::TypedValueRow &row : test::TypedValueRows())
            QTest::newRow(row.name.c_str()) << Field(row.field) << qint64{row.value};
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
        for (const test::TypedNameRow &row : test::TypedNameRows())
            QTest::newRow(row.name.c_str()) << Field(row.first) << Field(row.surname) << row.number;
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
        for (const test::SameNameRow &row : test::SameNameRows()) {
            QTest::newRow(row.name.c_str())
                << Field(row.first1) << Field(row.surname1) << Field(row.first2) << Field(row.surname2);
        }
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
    // composed letter: the field composes them.
    void composedForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("value");
        for (const test::ComposedFormRow &row : test::ComposedFormRows())
            QTest::newRow(row.name.c_str()) << Field(row.typed) << qint64{row.value};
    }

    void composedForm()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, value);
        QCOMPARE(ValueOf(typed), value);
    }

    // The rows' own note of which of them are typed in composed form.
    void composedRowsAreComposed()
    {
        const auto composed = [](const std::u16string &text) {
            const QString typed = Field(text);
            return typed.normalized(QString::NormalizationForm_C) == typed;
        };
        for (const test::ComposedFormRow &row : test::ComposedFormRows())
            QVERIFY2(composed(row.typed) == row.composed, row.name.c_str());
        for (const test::TypedNameRow &row : test::TypedNameRows())
            QVERIFY2((composed(row.first) && composed(row.surname)) == row.composed, row.name.c_str());
    }

    void hostileCharacters_data()
    {
        QTest::addColumn<QString>("noise");
        for (const test::NoiseRow &row : test::NoiseRows())
            QTest::newRow(row.name.c_str()) << Field(row.noise);
    }

    void hostileCharacters()
    {
        QFETCH(QString, noise);
        QCOMPARE(ValueOf(noise), qint64{0});
        QCOMPARE(ValueOf(noise + QStringLiteral("Анна") + noise), qint64{10});
    }

    void veryLongName()
    {
        const QString name(static_cast<qsizetype>(test::kVeryLongNameLetters), QChar(test::kVeryLongNameLetter));
        const std::string bytes = FieldToCp1251(name);
        QCOMPARE(NameValue(bytes), test::kVeryLongNameValue);
        QCOMPARE(NameNumber(bytes, ""), test::kVeryLongNameNumber);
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
};

QTEST_GUILESS_MAIN(TestFieldText)
#include "test_field_text.moc"
