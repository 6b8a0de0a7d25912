// Where a paragraph's lines stand in a view, from the indents and spacing
// a text gives: what every sink lays out, in twips and in pixels.

#include "text/paragraph_geometry.h"

#include <QTest>

#include <climits>

using namespace velorith;

Q_DECLARE_METATYPE(velorith::ParagraphFormat)

class TestParagraphGeometry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void geometry_data()
    {
        QTest::addColumn<ParagraphFormat>("format");
        QTest::addColumn<QList<int>>("twips"); // left, first line, right, before, after
        QTest::addColumn<int>("firstLineStart");
        const auto format = [](int left, int firstLine, int right, int before, int after) {
            ParagraphFormat out;
            out.leftIndent = left;
            out.firstLineIndent = firstLine;
            out.rightIndent = right;
            out.spaceBefore = before;
            out.spaceAfter = after;
            return out;
        };
        QTest::newRow("as given") << format(720, 425, 360, 120, 240) << QList<int>{720, 425, 360, 120, 240} << 1145;
        QTest::newRow("hanging within the left indent")
            << format(720, -360, 0, 0, 0) << QList<int>{720, -360, 0, 0, 0} << 360;
        QTest::newRow("hanging back to the edge exactly")
            << format(720, -720, 0, 0, 0) << QList<int>{720, -720, 0, 0, 0} << 0;
        QTest::newRow("first line hanging past the edge starts at it")
            << format(360, -720, 0, 0, 0) << QList<int>{360, -360, 0, 0, 0} << 0;
        QTest::newRow("hanging with no left indent") << format(0, -360, 0, 0, 0) << QList<int>{0, 0, 0, 0, 0} << 0;
        QTest::newRow("negative left indent at the edge, first line where it stands")
            << format(-720, 1080, 0, 0, 0) << QList<int>{0, 360, 0, 0, 0} << 360;
        QTest::newRow("negative left indent, first line outside too")
            << format(-720, 360, 0, 0, 0) << QList<int>{0, 0, 0, 0, 0} << 0;
        QTest::newRow("negative right indent at the edge") << format(0, 0, -15, 0, 0) << QList<int>{0, 0, 0, 0, 0} << 0;
        QTest::newRow("negative spacing none") << format(0, 0, 0, -120, -1) << QList<int>{0, 0, 0, 0, 0} << 0;
        QTest::newRow("extremes do not overflow")
            << format(INT_MAX, INT_MAX, INT_MAX, 0, 0) << QList<int>{INT_MAX, 0, INT_MAX, 0, 0} << INT_MAX;
        QTest::newRow("negative extremes") << format(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN)
                                           << QList<int>{0, 0, 0, 0, 0} << 0;
    }

    void geometry()
    {
        QFETCH(ParagraphFormat, format);
        QFETCH(QList<int>, twips);
        QFETCH(int, firstLineStart);
        const ParagraphGeometry geometry = GeometryOf(format);
        QCOMPARE((QList<int>{geometry.leftIndent, geometry.firstLineIndent, geometry.rightIndent,
                             geometry.spaceBefore, geometry.spaceAfter}),
                 twips);
        QCOMPARE(geometry.FirstLineStart(), firstLineStart);
    }

    // 1440 twips an inch, 96 pixels an inch.
    void pixels()
    {
        QCOMPARE(TwipsToPixels(1440), 96.0);
        QCOMPARE(TwipsToPixels(15), 1.0);
        QCOMPARE(TwipsToPixels(-360), -24.0);
        QCOMPARE(TwipsToPixels(425), 425 / 15.0);
        QCOMPARE(SpacingPercent(240), 100.0);
        QCOMPARE(SpacingPercent(276), 115.0);
        QCOMPARE(SpacingPercent(480), 200.0);
    }
};

QTEST_GUILESS_MAIN(TestParagraphGeometry)
#include "test_paragraph_geometry.moc"
