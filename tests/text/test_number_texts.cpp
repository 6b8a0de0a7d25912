// The number texts we ship, data/gstxt/gs1 … gs11, read by the program's
// own loader, say what their sources in data/texts say: the heading, every
// paragraph word for word with its **bold** and *italic* marks, and the
// summary the generator adds from data/texts/planets.tsv. The generator
// (scripts/make-texts.py) writes the RTF; this reads it back the way the
// program will, so a fault in either shows here.
//
// A source is UTF-8: the heading on the first line, a blank line, then
// paragraphs separated by blank lines, the lines of one paragraph joined
// with blanks. The sources have ordinary blanks only; the texts are typeset,
// with no-break spaces where a line must not break, so they are compared
// with those read as blanks, and checked to leave no line starting with a
// dash or ending with a one-letter word.

#include "recording_sink.h"

#include "text/text_loader.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <filesystem>

using namespace velorith;
using velorith::test::RecordingSink;

namespace {

QString DataPath(const QString &relative)
{
    return QStringLiteral(VELORITH_SOURCE_DIR "/data/") + relative;
}

QString ReadUtf8File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

struct Source {
    QString heading;
    QStringList paragraphs; // with their ** and * marks, as written
};

Source ReadSource(const QString &path)
{
    QStringList lines = ReadUtf8File(path).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    Source source;
    if (lines.isEmpty())
        return source;
    source.heading = lines.takeFirst();
    QStringList paragraph;
    lines << QString(); // the last paragraph ends like the others
    for (const QString &line : lines) {
        if (!line.isEmpty()) {
            paragraph << line;
        } else if (!paragraph.isEmpty()) {
            source.paragraphs << paragraph.join(QLatin1Char(' '));
            paragraph.clear();
        }
    }
    return source;
}

// One row of planets.tsv: the number, then planet, day, metal, taste, stone,
// colour, and the numbers it agrees with.
QStringList TableRow(int number)
{
    const QStringList lines = ReadUtf8File(DataPath(QStringLiteral("texts/planets.tsv"))).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 8 && fields[0] == QString::number(number))
            return fields;
    }
    return {};
}

// Each paragraph of the document as its source writes it: the text with
// ** around bold and * around italic stretches.
QStringList MarkedParagraphs(const RecordingSink &sink)
{
    const bool openLast = !sink.runs.empty() && sink.runs.back().paragraph == sink.paragraphs;
    QStringList paragraphs(sink.paragraphs + (openLast ? 1 : 0));
    int at = 0;
    bool bold = false;
    bool italic = false;
    const auto mark = [&](bool wantBold, bool wantItalic) {
        if (italic && !wantItalic)
            paragraphs[at] += QLatin1Char('*');
        if (bold != wantBold)
            paragraphs[at] += QStringLiteral("**");
        if (!italic && wantItalic)
            paragraphs[at] += QLatin1Char('*');
        bold = wantBold;
        italic = wantItalic;
    };
    // A line break reads as "\n" where it stands, in whatever is marked.
    std::size_t nextBreak = 0;
    const auto breaksBefore = [&](std::size_t run) {
        for (; nextBreak < sink.breaks.size() && sink.breaks[nextBreak].beforeRun == run; ++nextBreak)
            paragraphs[sink.breaks[nextBreak].paragraph] += QLatin1Char('\n');
    };
    for (std::size_t i = 0; i < sink.runs.size(); ++i) {
        const RecordingSink::Run &run = sink.runs[i];
        if (run.paragraph != at) {
            mark(false, false);
            at = run.paragraph;
        }
        breaksBefore(i);
        mark(run.format.bold, run.format.italic);
        paragraphs[at] += QString::fromStdString(run.utf8);
    }
    breaksBefore(sink.runs.size());
    if (!paragraphs.isEmpty())
        mark(false, false);
    return paragraphs;
}

} // namespace

class TestNumberTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<int>("number");
        for (int number = 1; number <= 11; ++number)
            QTest::addRow("gs%d", number) << number;
    }

    void text()
    {
        QFETCH(int, number);
        const Source source = ReadSource(DataPath(QStringLiteral("texts/gs%1.txt").arg(number)));
        QVERIFY2(!source.heading.isEmpty() && !source.paragraphs.isEmpty(), "no source");
        const QStringList table = TableRow(number);
        QVERIFY2(!table.isEmpty(), "no row in planets.tsv");

        const std::filesystem::path file(DataPath(QStringLiteral("gstxt/gs%1").arg(number)).toStdString());
        const RecordingSink sink(LoadTextFile(file));
        // Read as RTF, not as the plain text the loader falls back on.
        QVERIFY(!sink.runs.empty() && !(sink.runs.front().format == CharFormat{}));

        // No blank before a dash or after a one-letter word where a line may
        // break; some no-break spaces at all.
        const QStringList typeset = MarkedParagraphs(sink);
        static const QRegularExpression kUntied(QStringLiteral("[ \\n](?=[—–])|(?<![\\w*-])[А-яЁё][ \\n](?=\\S)"),
                                                QRegularExpression::UseUnicodePropertiesOption);
        for (const QString &paragraph : typeset)
            QVERIFY2(!kUntied.match(paragraph).hasMatch(), qPrintable(paragraph));
        QVERIFY(typeset.join(QString()).contains(QChar(0x00A0)));

        // The heading, the source's paragraphs, the summary; nothing after
        // the last paragraph end.
        QStringList paragraphs = typeset;
        for (QString &paragraph : paragraphs)
            paragraph.replace(QChar(0x00A0), QLatin1Char(' '));
        QCOMPARE(paragraphs.size(), source.paragraphs.size() + 2);
        QCOMPARE(sink.paragraphs, int(paragraphs.size()));

        // The heading is set in bold as a whole.
        QCOMPARE(paragraphs.first(), QStringLiteral("**") + source.heading + QStringLiteral("**"));
        for (qsizetype i = 0; i < source.paragraphs.size(); ++i)
            QCOMPARE(paragraphs[i + 1], source.paragraphs[i]);

        // The summary: a line each for the planet, the day, the metal, the
        // taste, the stone, the colour and the planets it agrees with, each
        // a bold label and the table's value.
        const QStringList lines = paragraphs.last().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 7);
        QStringList values;
        static const QRegularExpression kLine(QStringLiteral("^\\*\\*[^*\\n]+:\\*\\* ([^*]+)$"));
        for (const QString &line : lines) {
            const QRegularExpressionMatch match = kLine.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            values << match.captured(1);
        }
        QCOMPARE(values.mid(0, 6), table.mid(1, 6));
        QStringList partners;
        for (const QString &partner : table[7].split(QLatin1Char(',')))
            partners << TableRow(partner.toInt())[1] + QStringLiteral(" (") + partner + QLatin1Char(')');
        QCOMPARE(values[6], partners.join(QStringLiteral(", ")));
    }
};

QTEST_GUILESS_MAIN(TestNumberTexts)
#include "test_number_texts.moc"
