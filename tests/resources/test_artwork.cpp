// The pictures we ship, read the way their users read them: Qt's image
// readers for the About picture and the icons, the JPEG's own markers for
// how it is stored (a baseline JFIF file, as old decoders need), an XML
// reader for the scalable icon. That each is what its drawing makes is
// scripts/make-pictures.sh --check's to say (the pictures_up_to_date test).

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <QTest>
#include <QXmlStreamReader>

#include <cstdint>

namespace {

QString Resource(const QString &name)
{
    return QStringLiteral(VELORITH_SOURCE_DIR "/resources/") + name;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The markers of a JPEG file up to its first scan, in order.
QList<std::uint8_t> JpegMarkers(const QByteArray &jpeg)
{
    QList<std::uint8_t> markers;
    if (jpeg.size() < 4 || std::uint8_t(jpeg[0]) != 0xFF || std::uint8_t(jpeg[1]) != 0xD8)
        return markers;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && std::uint8_t(jpeg[at]) == 0xFF) {
        const std::uint8_t marker = std::uint8_t(jpeg[at + 1]);
        markers << marker;
        if (marker == 0xDA)
            break;
        at += 2 + (std::uint8_t(jpeg[at + 2]) << 8 | std::uint8_t(jpeg[at + 3]));
    }
    return markers;
}

QString Sizes(const QList<QSize> &sizes)
{
    QStringList shown;
    for (const QSize &size : sizes)
        shown << QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    return shown.join(QStringLiteral(", "));
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pictures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("opaque");
        QTest::newRow("About picture") << QStringLiteral("about_picture.jpg") << QByteArray("jpeg") << QSize(125, 105)
                                       << true;
        // The Windows installer's last page, beside its text.
        QTest::newRow("installer picture") << QStringLiteral("installer_picture.bmp") << QByteArray("bmp")
                                           << QSize(164, 314) << true;
        // The window icon is true colour with no transparency.
        QTest::newRow("window icon") << QStringLiteral("icons/window_icon.png") << QByteArray("png") << QSize(15, 15)
                                     << true;
        // The program file's icon holds the sizes Windows asks for: menus and
        // lists, the desktop, large icon views.
        for (const int size : {16, 32, 48, 256})
            QTest::newRow(qPrintable(QStringLiteral("program file icon %1").arg(size)))
                << QStringLiteral("velorith.ico") << QByteArray("ico") << QSize(size, size) << false;
        // The hicolor theme's sizes, and a web app manifest's.
        for (const int size : {16, 32, 48, 64, 128, 192, 256, 512})
            QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(size)))
                << QStringLiteral("icons/velorith-%1.png").arg(size) << QByteArray("png") << QSize(size, size) << false;
    }

    // Each decodes with Qt's own reader of its format, at its size (among
    // the images of a file that holds several), in colour (not a grey
    // picture); an opaque one in true colour without an alpha channel, the
    // icons with transparent corners round their rounded square.
    void pictures()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(bool, opaque);
        QImageReader reader(Resource(file));
        QCOMPARE(reader.format(), format);
        QImage image;
        QList<QSize> sizes;
        for (;;) {
            const QImage next = reader.read();
            QVERIFY2(!next.isNull(), qPrintable(reader.errorString()));
            sizes << next.size();
            if (next.size() == size) {
                image = next;
                break;
            }
            if (!reader.jumpToNextImage())
                break;
        }
        QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("no image of that size; found %1").arg(Sizes(sizes))));
        bool colour = false;
        for (int y = 0; y < image.height() && !colour; ++y) {
            for (int x = 0; x < image.width() && !colour; ++x) {
                const QColor c = image.pixelColor(x, y);
                colour = std::abs(c.red() - c.blue()) > 40 || std::abs(c.green() - c.blue()) > 40;
            }
        }
        QVERIFY(colour);
        if (opaque) {
            QVERIFY(!image.hasAlphaChannel());
            QCOMPARE(image.depth(), 32);
            QVERIFY(!image.isGrayscale());
        } else {
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
            QCOMPARE(image.pixelColor(size.width() / 2, size.height() / 2).alpha(), 255);
        }
    }

    void jpegStorage_data()
    {
        QTest::addColumn<int>("marker");
        QTest::addColumn<bool>("present");
        QTest::newRow("JFIF header (APP0)") << 0xE0 << true;
        QTest::newRow("baseline frame (SOF0)") << 0xC0 << true;
        QTest::newRow("no extended frame (SOF1)") << 0xC1 << false;
        QTest::newRow("no progressive frame (SOF2)") << 0xC2 << false;
        QTest::newRow("no arithmetic coding (SOF9)") << 0xC9 << false;
        QTest::newRow("no EXIF (APP1)") << 0xE1 << false;
    }

    void jpegStorage()
    {
        QFETCH(int, marker);
        QFETCH(bool, present);
        const QByteArray jpeg = ReadAll(Resource(QStringLiteral("about_picture.jpg")));
        const QList<std::uint8_t> markers = JpegMarkers(jpeg);
        QVERIFY(!markers.isEmpty() && markers.last() == 0xDA);
        QCOMPARE(markers.contains(std::uint8_t(marker)), present);
        if (marker == 0xE0) {
            // A JFIF file opens with its APP0 "JFIF" segment.
            QCOMPARE(markers.first(), 0xE0);
            QCOMPARE(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));
        }
    }

    // The scalable icon is well-formed SVG, square like the others.
    void scalableIcon_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::newRow("width") << QStringLiteral("width") << QStringLiteral("256");
        QTest::newRow("height") << QStringLiteral("height") << QStringLiteral("256");
        QTest::newRow("viewBox") << QStringLiteral("viewBox") << QStringLiteral("0 0 256 256");
    }

    void scalableIcon()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        QXmlStreamReader xml(ReadAll(Resource(QStringLiteral("velorith.svg"))));
        QString root;
        QString found;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && root.isEmpty()) {
                root = xml.name().toString();
                found = xml.attributes().value(attribute).toString();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(root, QStringLiteral("svg"));
        QCOMPARE(found, value);
    }
};

QTEST_MAIN(TestArtwork)
#include "test_artwork.moc"
