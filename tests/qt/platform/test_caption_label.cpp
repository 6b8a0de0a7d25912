// Captions written for Windows break their lines with a carriage return,
// alone or before a line feed. The caption label keeps the caption as it was
// set and shows it exactly as a Qt label shows the same caption written with
// line feeds.

#include "qt/platform/caption_label.h"

#include <QImage>
#include <QTest>

class TestCaptionLabel : public QObject {
    Q_OBJECT

    // Two labels of the same look side by side on one form.
    struct Pair {
        QWidget form;
        velorith::qt::CaptionLabel caption{&form};
        QLabel reference{&form};

        Pair(bool wrap)
        {
            form.resize(200, 60);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(11);
            for (QLabel *label : {static_cast<QLabel *>(&caption), &reference}) {
                label->setGeometry(10, 5, wrap ? 70 : 180, 50);
                label->setFont(font);
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(wrap);
            }
        }
    };

private Q_SLOTS:
    void breaks_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("wrap");
        QTest::newRow("no break") << "Velorith 1.0" << "Velorith 1.0" << false;
        QTest::newRow("carriage return alone") << "Первая\rвторая" << "Первая\nвторая" << false;
        QTest::newRow("carriage return and line feed") << "Первая\r\nвторая" << "Первая\nвторая" << false;
        QTest::newRow("line feed alone") << "Первая\nвторая" << "Первая\nвторая" << false;
        QTest::newRow("two carriage returns: an empty line") << "Первая\r\rтретья" << "Первая\n\nтретья" << false;
        QTest::newRow("carriage return at the end") << "Одна строка\r" << "Одна строка\n" << false;
        QTest::newRow("both kinds in one caption") << "один\r\nдва\rтри" << "один\nдва\nтри" << false;
        QTest::newRow("wrapped lines between breaks") << "Длинная первая строка\rи вторая тоже длинная"
                                                      << "Длинная первая строка\nи вторая тоже длинная" << true;
    }

    void breaks()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QFETCH(bool, wrap);
        Pair pair(wrap);
        pair.caption.setText(caption);
        pair.reference.setText(shown);

        QCOMPARE(pair.caption.text(), caption);
        QCOMPARE(velorith::qt::CaptionLabel::ShownText(caption), shown);
        QCOMPARE(pair.caption.sizeHint(), pair.reference.sizeHint());
        const QImage drawn = pair.caption.grab().toImage();
        QCOMPARE(drawn, pair.reference.grab().toImage());

        // Qt's own label would have drawn a lone carriage return as a blank.
        if (caption.contains(u'\r') && !caption.contains(QLatin1String("\r\n")) && !wrap) {
            pair.reference.setText(caption);
            QVERIFY(drawn != pair.reference.grab().toImage());
        }
    }
};

QTEST_MAIN(TestCaptionLabel)
#include "test_caption_label.moc"
