// The letter table as the calculation sees it: the alphabet from А in code
// order, Ё slipped in after Е.

#include "calc/letter_table.h"
#include "calc/name_number.h"
#include "text/cp1251.h"

#include <QTest>

#include <set>

using namespace velorith;

class TestLetterTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cells_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("А first cell") << QStringLiteral("А") << 1 << 1;
        QTest::newRow("Е before Ё") << QStringLiteral("Е") << 1 << 6;
        QTest::newRow("Ё apart from Е") << QStringLiteral("Ё") << 1 << 7;
        QTest::newRow("Ж moved on by Ё") << QStringLiteral("Ж") << 1 << 8;
        QTest::newRow("Й end of row 1") << QStringLiteral("Й") << 1 << 11;
        QTest::newRow("К start of row 2") << QStringLiteral("К") << 2 << 1;
        QTest::newRow("П") << QStringLiteral("П") << 2 << 6;
        QTest::newRow("Р") << QStringLiteral("Р") << 2 << 7;
        QTest::newRow("Ф end of row 2") << QStringLiteral("Ф") << 2 << 11;
        QTest::newRow("Х start of row 3") << QStringLiteral("Х") << 3 << 1;
        QTest::newRow("Ъ") << QStringLiteral("Ъ") << 3 << 6;
        QTest::newRow("Ы") << QStringLiteral("Ы") << 3 << 7;
        QTest::newRow("Я last cell") << QStringLiteral("Я") << 3 << 11;
    }

    void cells()
    {
        QFETCH(QString, letter);
        QFETCH(int, row);
        QFETCH(int, column);
        const std::uint8_t code = EncodeCp1251(letter.at(0).unicode());
        QCOMPARE(LetterTable[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)], code);
        QCOMPARE(LetterValue(code), column);
    }

    void holdsExactlyTheCapitals()
    {
        std::set<std::uint8_t> codes;
        for (const LetterRow &row : LetterTable)
            for (const std::uint8_t cell : row)
                codes.insert(cell);
        std::set<std::uint8_t> expected{0xA8};
        for (unsigned c = 0xC0; c <= 0xDF; ++c)
            expected.insert(static_cast<std::uint8_t>(c));
        QCOMPARE(codes.size(), std::size_t{33}); // no code twice, no empty cell
        QVERIFY(codes == expected);
    }
};

QTEST_GUILESS_MAIN(TestLetterTable)
#include "test_letter_table.moc"
