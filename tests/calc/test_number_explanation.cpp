// The explanation of a name number: which letters count, with what value,
// and each reduction step; its number is always NameNumber's.

#include "calc/number_explanation.h"
#include "calc/name_number.h"
#include "text/name_text.h"

#include <QByteArrayList>
#include <QTest>

using namespace velorith;

namespace {

// "А1 Н4 Н4 А1=10": the listed letters with their values, then the sum;
// letters counted past the listed ones as "+count:value".
QByteArray Shown(const NameBreakdown &name)
{
    QByteArrayList letters;
    for (const CountedLetter &letter : name.letters)
        letters << QByteArray::fromStdString(letter.letter) + QByteArray::number(letter.value);
    if (name.moreLetters != 0 || name.moreValue != 0)
        letters << '+' + QByteArray::number(name.moreLetters) + ':' + QByteArray::number(name.moreValue);
    return letters.join(' ') + '=' + QByteArray::number(name.value);
}

// "9+9=18 1+8=9"
QByteArray Shown(const std::vector<ReductionStepShown> &steps)
{
    QByteArrayList shown;
    for (const ReductionStepShown &step : steps) {
        QByteArrayList digits;
        for (const int d : step.digits)
            digits << QByteArray::number(d);
        shown << digits.join('+') + '=' + QByteArray::number(step.sum);
    }
    return shown.join(' ');
}

} // namespace

class TestExplain : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void explain_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("surname");
        QTest::addColumn<QByteArray>("firstShown");
        QTest::addColumn<QByteArray>("surnameShown");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QByteArray>("steps");
        QTest::addColumn<int>("number");
        QTest::addColumn<qsizetype>("listed"); // letters listed a name; -1: every one
        const auto row = [](const char *tag, const char *first, const char *surname,
                            const char *firstShown, const char *surnameShown, qint64 total,
                            const char *steps, int number, qsizetype listed = -1) {
            QTest::newRow(tag) << QByteArray(first) << QByteArray(surname) << QByteArray(firstShown)
                               << QByteArray(surnameShown) << total << QByteArray(steps) << number << listed;
        };
        row("Анна Иванова", "Анна", "Иванова", "А1 Н4 Н4 А1=10", "И10 В3 А1 Н4 О5 В3 А1=27", 37, "3+7=10", 10);
        row("Пётр Сидоров, ё as Ё", "Пётр", "Сидоров", "П6 Ё7 Т9 Р7=29", "С8 И10 Д5 О5 Р7 О5 В3=43", 72,
            "7+2=9", 9);
        row("what counts nothing is left out", "Ли-2 x", "", "Л2 И10=12", "=0", 12, "1+2=3", 3);
        row("two steps", "ЯЯЯЯЯЯЯЯЯ", "", "Я11 Я11 Я11 Я11 Я11 Я11 Я11 Я11 Я11=99", "=0", 99, "9+9=18 1+8=9", 9);
        row("11 is final, no step", "Я", "", "Я11=11", "=0", 11, "", 11);
        row("no Russian letter", "John", "Smith", "=0", "=0", 0, "", 0);
        row("ѐ counts as Е", "\u0450", "", "Е6=6", "=0", 6, "", 6);
        row("ў and і count nothing", "\u045E\u0456", "", "=0", "=0", 0, "", 0);
        // A limit lists the first letters of each name and sums the rest;
        // what counts nothing is no letter past the limit either.
        row("limit: the rest summed", "Я-Я Я x Я", "Анна", "Я11 Я11 +2:22=44", "А1 Н4 +2:5=10", 54, "5+4=9", 9, 2);
        row("limit: none listed", "Анна", "", "+4:10=10", "=0", 10, "", 10, 0);
        row("limit: exactly reached, nothing more", "Анна", "Ли", "А1 Н4 Н4 А1=10", "Л2 И10=12", 22, "2+2=4", 4, 4);
        QByteArray pasted;
        for (int i = 0; i < 100000; ++i)
            pasted += "Ба";
        QTest::newRow("limit: a pasted page, 200 000 letters")
            << pasted << QByteArray("Я") << QByteArray("Б2 А1 Б2 +199997:299995=300000") << QByteArray("Я11=11")
            << qint64{300011} << QByteArray("3+0+0+0+1+1=5") << 5 << qsizetype{3};
    }

    void explain()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, surname);
        const std::string firstBytes = NameUtf8ToCp1251(first.toStdString());
        const std::string surnameBytes = NameUtf8ToCp1251(surname.toStdString());
        QFETCH(qsizetype, listed);
        const NumberExplanation explanation =
            listed < 0 ? ExplainNumber(firstBytes, surnameBytes)
                       : ExplainNumber(firstBytes, surnameBytes, static_cast<std::size_t>(listed));
        QTEST(Shown(explanation.firstName), "firstShown");
        QTEST(Shown(explanation.surname), "surnameShown");
        QTEST(qint64{explanation.total}, "total");
        QTEST(Shown(explanation.steps), "steps");
        QTEST(explanation.number, "number");
        QCOMPARE(explanation.number, NameNumber(firstBytes, surnameBytes));
    }
};

QTEST_APPLESS_MAIN(TestExplain)
#include "test_number_explanation.moc"
