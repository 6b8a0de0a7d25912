// Where the programs look for their texts, on real folder trees.

#include "text/data_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace velorith;

namespace {

// Checks which folder is chosen for the texts, and the file paths built from it, by making small
// folder trees in a temporary root and comparing the answers as text. Qt Test calls a slot whose
// name ends in _data first, then runs the slot of the same name once for each row, which fetches
// its columns by name. Paths go into the code under test through Path and come back through Text,
// both in Qt's file-name encoding, so that the Russian row survives the round trip.
std::filesystem::path Path(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Compared as text, so that a failure shows both paths.
QString Text(const std::filesystem::path &path)
{
    // generic_string parts folders with forward slashes whatever the platform, as the expected
    // paths do.
    return QFile::decodeName(QByteArray::fromStdString(path.generic_string()));
}

} // namespace

// Qt Test finds the tests through the meta-object that Q_OBJECT asks for. As the class is declared
// in a .cpp file, that code comes from the .moc included at the end, which must stay.
class TestDataFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findDataFolder_data()
    {
        // Folders and files are made under a temporary root; the program's
        // folder and the expected data folder are given relative to it.
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("expected");
        const QString bin = QStringLiteral("bin");
        const QString share = QStringLiteral("share/velorith");
        QTest::newRow("gstxt beside the program")
            << QStringList{QStringLiteral("bin/gstxt")} << QStringList{} << bin << bin;
        QTest::newRow("new_goroskop beside the program")
            << QStringList{QStringLiteral("bin/new_goroskop")} << QStringList{} << bin << bin;
        QTest::newRow("both beside the program")
            << QStringList{QStringLiteral("bin/gstxt"), QStringLiteral("bin/new_goroskop")} << QStringList{} << bin
            << bin;
        QTest::newRow("beside the program wins over the installed layout")
            << QStringList{QStringLiteral("bin/gstxt"), QStringLiteral("share/velorith/gstxt")} << QStringList{}
            << bin << bin;
        QTest::newRow("installed layout")
            << QStringList{bin, QStringLiteral("share/velorith/gstxt")} << QStringList{} << bin << share;
        // The expected folder is not made here: the answer is a path even when nothing stands at
        // it.
        QTest::newRow("nothing anywhere: the installed layout")
            << QStringList{bin} << QStringList{} << bin << share;
        QTest::newRow("gstxt is a file, not a folder")
            << QStringList{bin} << QStringList{QStringLiteral("bin/gstxt")} << bin << share;
        QTest::newRow("new_goroskop is a file, not a folder")
            << QStringList{bin} << QStringList{QStringLiteral("bin/new_goroskop")} << bin << share;
        QTest::newRow("other folders do not count")
            << QStringList{QStringLiteral("bin/texts"), QStringLiteral("bin/GSTXT")} << QStringList{} << bin << share;
        QTest::newRow("program folder missing")
            << QStringList{} << QStringList{} << bin << share;
        // To std::filesystem the parent of "…/bin/" is "…/bin", so taking the parent without
        // dropping the separator would give bin/share/velorith.
        QTest::newRow("trailing separator")
            << QStringList{bin} << QStringList{} << QStringLiteral("bin/") << share;
        QTest::newRow("deeper program folder")
            << QStringList{QStringLiteral("usr/bin")} << QStringList{} << QStringLiteral("usr/bin")
            << QStringLiteral("usr/share/velorith");
        QTest::newRow("folder names in Russian")
            << QStringList{QStringLiteral(u"программа/gstxt")} << QStringList{} << QStringLiteral(u"программа")
            << QStringLiteral(u"программа");
    }

    void findDataFolder()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QFETCH(QString, programFolder);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Folders come before files, since opening a file for writing does not make the folder it
        // is in.
        for (const QString &folder : folders)
            QVERIFY(QDir(root.path()).mkpath(folder));
        for (const QString &name : files) {
            // Opening for writing is enough to make an empty file; it is closed as the QFile
            // leaves scope.
            QFile file(root.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(Text(FindDataFolder(Path(root.path() + QLatin1Char('/') + programFolder))),
                 root.filePath(expected));
    }

    // The current folder is never where the texts are looked for, even when
    // it holds them.
    void currentFolderIgnored()
    {
        // The temporary root holds a gstxt and is made the current folder, while bin beside it is
        // empty. A search through the current folder would therefore give the root instead of
        // share/velorith.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("gstxt")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root.path()));
        const std::filesystem::path found = FindDataFolder(Path(root.filePath(QStringLiteral("bin"))));
        // Set back before the comparison: QCOMPARE leaves the function when it fails, and the
        // temporary folder would stay current for the tests that follow.
        QVERIFY(QDir::setCurrent(saved));
        QCOMPARE(Text(found), root.filePath(QStringLiteral("share/velorith")));
    }

    void numberTextPath_data()
    {
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1") << QStringLiteral("/opt/velorith") << 1 << QStringLiteral("/opt/velorith/gstxt/gs1");
        // Numbers are written without padding: gs1 and gs10, not gs01.
        QTest::newRow("10, two digits") << QStringLiteral("/opt/velorith") << 10
                                        << QStringLiteral("/opt/velorith/gstxt/gs10");
        QTest::newRow("11") << QStringLiteral("/opt/velorith") << 11 << QStringLiteral("/opt/velorith/gstxt/gs11");
        QTest::newRow("relative folder stays relative")
            << QStringLiteral("data") << 5 << QStringLiteral("data/gstxt/gs5");
        // The separator already there must not be doubled.
        QTest::newRow("folder with a trailing separator")
            << QStringLiteral("/opt/velorith/") << 3 << QStringLiteral("/opt/velorith/gstxt/gs3");
    }

    void numberTextPath()
    {
        QFETCH(QString, dataFolder);
        QFETCH(int, number);
        QFETCH(QString, expected);
        const std::filesystem::path path = NumberTextPath(Path(dataFolder), number);
        QCOMPARE(Text(path), expected);
        // The files are named without an extension, so nothing such as .txt may be added.
        QVERIFY(!path.has_extension());
    }

    void instructionPagePath()
    {
        QCOMPARE(Text(InstructionPagePath(Path(QStringLiteral("/opt/velorith")))),
                 QStringLiteral("/opt/velorith/new_goroskop/instruct.html"));
    }
};

// Makes a main with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_data_folder.moc"
