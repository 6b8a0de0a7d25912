// The Windows resource script compiled as a Windows build compiles it, with
// the MinGW resource compiler, and every item read back from the bytes it
// wrote: the version block's numbers, strings and translation, and the icon.

#include "png_size.h"
#include "res_reader.h"
#include "text/cp1251.h"
#include "velorith_config.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>

namespace {

// One expected item of the version block. The key is a Latin-1 literal, so it can name a test row
// directly and is turned into a QString where the block is searched.
struct StringItem {
    const char *key;
    QString value;
};

// Every string of the block: the standard items of a version block that go
// without the private-build and special-build flags, each present even when
// empty.
QList<StringItem> ExpectedStrings()
{
    // An empty value still demands the item: strings() fails when the key is missing, and only
    // then compares its text. The order of the rows is free, since items are found by key and
    // blocks() sorts both lists.
    return {
        {"CompanyName", QStringLiteral(VELORITH_MAKER_DOMAIN)},
        {"FileDescription", QStringLiteral("Velorith 1.0")},
        {"FileVersion", QStringLiteral("1.0.0.1")},
        {"InternalName", QString()},
        {"LegalCopyright", QString()},
        {"LegalTrademarks", QString()},
        {"OriginalFilename", QString()},
        {"ProductName", QStringLiteral("Velorith 1.0")},
        {"ProductVersion", QStringLiteral("1.0.0.0")},
        {"Comments", QStringLiteral("Гороскопы")},
    };
}

} // namespace

// Qt Test runs initTestCase() first and skips the other tests if it fails. That one call compiles
// the script and fills entries_ and version_; the tests after it only read them. This is why they
// dereference version_ without testing it. Each X_data() slot supplies the rows that X() is run
// with.
class TestWindowsResources : public QObject {
    Q_OBJECT

    QList<res::Entry> entries_;
    std::optional<res::VersionNode> version_;
    std::uint16_t versionLanguage_ = 0;

    // Returns the first entry of the type in file order. A name of 0 matches any id, so a caller
    // can ask for a type without knowing its id. The pointer refers into entries_ and lasts only
    // until that list changes; null means no match.
    const res::Entry *Find(std::uint16_t type, std::uint16_t name = 0) const
    {
        for (const res::Entry &entry : entries_) {
            if (entry.typeId == type && (name == 0 || entry.nameId == name))
                return &entry;
        }
        return nullptr;
    }

    // The key is the language and the code page in hexadecimal: 0419 is Russian and 04E3 is 1251.
    // Null comes back when either level is missing, so callers check the result before they use
    // it.
    const res::VersionNode *StringTable() const
    {
        const res::VersionNode *info = version_ ? version_->child(QStringLiteral("StringFileInfo")) : nullptr;
        return info ? info->child(QStringLiteral("041904E3")) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString windres = QStringLiteral(VELORITH_WINDRES);
        QVERIFY2(!windres.isEmpty(), "i686-w64-mingw32-windres was not found when the build was configured; "
                                     "scripts/install-deps.sh installs it (binutils-mingw-w64-i686)");
        // The folder is removed when this function returns, so the output has to be read and
        // parsed into the members before then.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString output = folder.filePath(QStringLiteral("velorith.res"));
        // The MinGW compiler's own preprocessor is the MinGW gcc; the host's
        // cpp does as well for a script that includes no Windows header.
        QProcess compiler;
        // The arguments go as a list, with no shell to split or quote them. The macros are string
        // literals that join the text before them. -xc makes the preprocessor take the script as C
        // whatever its suffix, and RC_INVOKED is the macro that marks a resource compiler's run.
        compiler.start(windres, {QStringLiteral("--preprocessor=" VELORITH_CPP),
                                 QStringLiteral("--preprocessor-arg=-xc"),
                                 QStringLiteral("--preprocessor-arg=-DRC_INVOKED"),
                                 QStringLiteral("--input=" VELORITH_RC_FILE),
                                 QStringLiteral("--output-format=res"),
                                 QStringLiteral("--output=") + output});
        // False also when the compiler could not be started, or still runs after 60 seconds;
        // without this check the exit code below would mean nothing.
        QVERIFY(compiler.waitForFinished(60000));
        QVERIFY2(compiler.exitStatus() == QProcess::NormalExit && compiler.exitCode() == 0,
                 compiler.readAllStandardError().constData());

        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto entries = res::ReadResFile(file.readAll());
        QVERIFY2(entries, "the .res file does not parse");
        entries_ = *entries;
        // The id is asked for explicitly, because Windows looks for a program's version block
        // under the id 1.
        const res::Entry *version = Find(res::kVersion, 1);
        QVERIFY2(version, "no version block with the id 1");
        versionLanguage_ = version->language;
        version_ = res::ReadVersionInfo(version->data);
        QVERIFY2(version_, "the version block does not parse");
        QCOMPARE(version_->key, QStringLiteral("VS_VERSION_INFO"));
    }

    // The thirteen rows cover the structure without gaps: offsets 0 to 48 in steps of 4 make the
    // 52 bytes that fixedInfo() requires.
    void fixedInfo_data()
    {
        QTest::addColumn<int>("offset"); // within VS_FIXEDFILEINFO
        QTest::addColumn<quint32>("value");
        QTest::newRow("signature") << 0 << quint32(0xFEEF04BD);
        QTest::newRow("structure version 1.0") << 4 << quint32(0x00010000);
        QTest::newRow("file version 1.0") << 8 << quint32(0x00010000);
        QTest::newRow("file version .0.1") << 12 << quint32(0x00000001);
        QTest::newRow("product version 1.0") << 16 << quint32(0x00010000);
        // The numeric product version ends in 1 while the ProductVersion string in
        // ExpectedStrings() ends in 0. They are separate items in the block, so a change to one
        // does not carry over to the other.
        QTest::newRow("product version .0.1") << 20 << quint32(0x00000001);
        QTest::newRow("flag mask") << 24 << quint32(0x3F);
        // Only this bit is set. The private-build (0x08) and special-build (0x20) flags are clear,
        // and those are the ones that would call for strings of their own.
        QTest::newRow("flags: pre-release") << 28 << quint32(0x2);
        QTest::newRow("OS: 32-bit Windows") << 32 << quint32(0x4);
        QTest::newRow("type: application") << 36 << quint32(0x1);
        QTest::newRow("subtype") << 40 << quint32(0);
        QTest::newRow("date high") << 44 << quint32(0);
        QTest::newRow("date low") << 48 << quint32(0);
    }

    void fixedInfo()
    {
        QFETCH(int, offset);
        QFETCH(quint32, value);
        QCOMPARE(version_->type, 0);
        // The size is checked before the read: a failed QCOMPARE leaves the function, so the last
        // offset, 48, is read only when bytes 48 to 51 exist.
        QCOMPARE(version_->value.size(), 52);
        QCOMPARE(res::Dword(version_->value, offset), value);
    }

    void strings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        for (const StringItem &item : ExpectedStrings())
            QTest::newRow(item.key) << QString::fromLatin1(item.key) << item.value;
    }

    void strings()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const res::VersionNode *table = StringTable();
        QVERIFY2(table, "no string table \"041904E3\"");
        const res::VersionNode *item = table->child(key);
        QVERIFY2(item, "the item is missing");
        // Type 1 marks a value stored as text, type 0 one stored as binary, as in fixedInfo() and
        // translation().
        QCOMPARE(item->type, 1);
        QCOMPARE(item->text(), value);
    }

    void comments_data()
    {
        QTest::addColumn<QByteArray>("cp1251");
        // One byte for each of the nine letters; for example Г is C3, and о is EE in all three
        // places.
        QTest::newRow("Гороскопы") << QByteArray("\xC3\xEE\xF0\xEE\xF1\xEA\xEE\xEF\xFB");
    }

    // The Russian word has a Windows-1251 form, as the block's code page
    // promises, byte for byte the one that code page gives it.
    void comments()
    {
        QFETCH(QByteArray, cp1251);
        const res::VersionNode *item = StringTable() ? StringTable()->child(QStringLiteral("Comments")) : nullptr;
        QVERIFY(item);
        // The encoder takes UTF-32, while toUcs4() gives a list of integers, so the code points
        // are copied over one by one.
        std::u32string codePoints;
        for (const char32_t c : item->text().toUcs4())
            codePoints += c;
        QCOMPARE(QByteArray::fromStdString(velorith::EncodeCp1251(codePoints)), cp1251);
    }

    void blocks_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("version block")
            << QStringList{} << QStringList{QStringLiteral("StringFileInfo"), QStringLiteral("VarFileInfo")};
        QTest::newRow("one string table, Russian in code page 1251")
            << QStringList{QStringLiteral("StringFileInfo")} << QStringList{QStringLiteral("041904E3")};
        // The names come from ExpectedStrings(), so an item added there is expected here as well,
        // and an item found only in the block fails this row.
        QStringList keys;
        for (const StringItem &item : ExpectedStrings())
            keys << QString::fromLatin1(item.key);
        QTest::newRow("no other strings") << QStringList{QStringLiteral("StringFileInfo"), QStringLiteral("041904E3")}
                                          << keys;
        QTest::newRow("translation only")
            << QStringList{QStringLiteral("VarFileInfo")} << QStringList{QStringLiteral("Translation")};
    }

    void blocks()
    {
        QFETCH(QStringList, path);
        QFETCH(QStringList, children);
        // An empty path leaves the node at the root, which is how the first row checks the top
        // level.
        const res::VersionNode *node = &*version_;
        for (const QString &key : path) {
            node = node->child(key);
            QVERIFY2(node, qPrintable(key));
        }
        QStringList found;
        for (const res::VersionNode &child : node->children)
            found << child.key;
        // Sorting makes the order of the children irrelevant, but a missing, extra or repeated key
        // still fails, because the whole lists are compared.
        found.sort();
        children.sort();
        QCOMPARE(found, children);
    }

    // The value is two 16-bit words, language then code page. They are the same pair that the
    // string table's key spells in hexadecimal, as 1251 is 0x04E3, so the two must change
    // together.
    void translation_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::newRow("language Russian") << 0 << 0x0419;
        QTest::newRow("code page 1251") << 2 << 1251;
    }

    void translation()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        const res::VersionNode *info = version_->child(QStringLiteral("VarFileInfo"));
        const res::VersionNode *translation = info ? info->child(QStringLiteral("Translation")) : nullptr;
        QVERIFY(translation);
        QCOMPARE(translation->type, 0);
        QCOMPARE(translation->value.size(), 4);
        QCOMPARE(int(res::Word(translation->value, offset)), value);
    }

    void resourceLanguage_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("version block") << int(res::kVersion);
        QTest::newRow("icon group") << int(res::kGroupIcon);
    }

    void resourceLanguage()
    {
        QFETCH(int, type);
        // No id is given, so the language checked is that of the first entry of this type.
        const res::Entry *entry = Find(static_cast<std::uint16_t>(type));
        QVERIFY(entry);
        QCOMPARE(entry->language, 0x0419);
    }

    // The program file's icon: a group with an image at each size Windows
    // asks for, and those images themselves: true colour (32 bits, alpha)
    // DIBs, and at 256 px a PNG, as Windows stores its large icons.
    void icon_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<bool>("png");
        QTest::newRow("16 x 16, 32 bits") << 16 << 32 << false;
        QTest::newRow("32 x 32, 32 bits") << 32 << 32 << false;
        QTest::newRow("48 x 48, 32 bits") << 48 << 32 << false;
        QTest::newRow("256 x 256, 32 bits, PNG") << 256 << 32 << true;
    }

    void icon()
    {
        QFETCH(int, size);
        QFETCH(int, bitCount);
        QFETCH(bool, png);
        const res::Entry *group = Find(res::kGroupIcon);
        if (!group)
            QFAIL("no icon group");
        const QByteArray &g = group->data;
        // GRPICONDIR: reserved, type 1 (icon), count; then 14-byte entries.
        QVERIFY(g.size() >= 6);
        QCOMPARE(res::Word(g, 0), 0);
        QCOMPARE(res::Word(g, 2), 1);
        const int count = res::Word(g, 4);
        // The count comes from the data, so the length is checked before any entry is read: four
        // entries need 6 + 14 * 4 = 62 bytes.
        QVERIFY(g.size() >= 6 + 14 * count);
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            const qsizetype e = 6 + 14 * i;
            // Each side is stored in one byte, which cannot hold 256, so 0 stands for it. The cast
            // keeps sizes from 128 up from turning negative where char is signed.
            const int width = static_cast<std::uint8_t>(g[e]) == 0 ? 256 : static_cast<std::uint8_t>(g[e]);
            const int height = static_cast<std::uint8_t>(g[e + 1]) == 0 ? 256 : static_cast<std::uint8_t>(g[e + 1]);
            if (width != size || height != size || res::Word(g, e + 6) != bitCount)
                continue;
            found = true;
            // The group holds only descriptions; the word at offset 12 of an entry is the id of
            // the icon resource with the pixels.
            const res::Entry *image = Find(res::kIcon, res::Word(g, e + 12));
            if (!image)
                QFAIL("the group names an icon image that is not there");
            // The entry repeats the image's length in bytes at offset 8, and it has to agree with
            // the resource itself.
            QCOMPARE(qsizetype(res::Dword(g, e + 8)), image->data.size());
            if (png) {
                // A PNG: its header says the same size.
                QCOMPARE(PngSize(image->data), std::optional<QSize>(QSize(size, size)));
                // A PNG has no DIB header, so the checks below do not apply. As found is already
                // set, this also ends the loop.
                continue;
            }
            // The image is a DIB: its header says the same size (twice the
            // height: colours and mask) and depth.
            QVERIFY(image->data.size() >= 40);
            QCOMPARE(res::Dword(image->data, 0), 40u);
            QCOMPARE(int(res::Dword(image->data, 4)), size);
            // A 32 x 32 image therefore states a height of 64.
            QCOMPARE(int(res::Dword(image->data, 8)), 2 * size);
            QCOMPARE(int(res::Word(image->data, 14)), bitCount);
        }
        QVERIFY2(found, "no icon of that size and depth in the group");
    }
};

// Runs without a GUI application, so no display is needed: the icons are checked as bytes and
// never drawn.
QTEST_GUILESS_MAIN(TestWindowsResources)
#include "test_windows_resources.moc"
