// `cmake --install` into a fresh prefix, then what a user gets there: the
// files in their places, a desktop entry and metainfo that the freedesktop
// validators accept, and a velorith-cli that works from any folder.

#include "installed_cli.h"
#include "installed_files.h"
#include "png_size.h"
#include "run_program_qt.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;
    QTemporaryDir elsewhere_; // a folder that is neither the build tree nor the prefix

    QString Installed(const QString &path) const { return prefix_.filePath(path); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(prefix_.isValid());
        QVERIFY(elsewhere_.isValid());
        const QtProgramRun install = RunProgram(
            QStringLiteral(VELORITH_CMAKE),
            {QStringLiteral("--install"), QStringLiteral(VELORITH_BUILD_DIR), QStringLiteral("--prefix"),
             prefix_.path()});
        QVERIFY2(install.finished && install.exitCode == 0, install.err.constData());
    }

    void files_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &path : InstalledPaths())
            QTest::newRow(qPrintable(path)) << path;
    }

    void files()
    {
        QFETCH(QString, path);
        const QFileInfo installed(Installed(path));
        QVERIFY2(installed.exists(), qPrintable(installed.filePath()));
        if (path.startsWith(QLatin1String("bin/")))
            QVERIFY(installed.isExecutable());
        // Texts are copied byte for byte: no line-end or code page change.
        if (path.startsWith(QLatin1String("share/velorith/")) && installed.isFile()) {
            QFile source(QStringLiteral(VELORITH_SOURCE_DIR "/data/") + path.mid(15));
            QFile copy(installed.filePath());
            QVERIFY(source.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
            QVERIFY(source.readAll() == copy.readAll());
        }
    }

    void cli_data() { InstalledCliData(); }

    void cli() { CheckInstalledCli(Installed(QStringLiteral("bin/velorith-cli")), elsewhere_.path()); }

#ifdef VELORITH_DESKTOP_FILES
    // A key of the installed desktop entry's main group.
    QString DesktopKey(const QString &key) const
    {
        QFile file(Installed(QStringLiteral("share/applications/velorith.desktop")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        const QString prefix = key + QLatin1Char('=');
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        }
        return {};
    }

    // The icon the desktop entry names is in the hicolor theme at each size,
    // each file really of that size (the width and height of its PNG header).
    void icons_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(size))) << size;
    }

    void icons()
    {
        QFETCH(int, size);
        const QString name = DesktopKey(QStringLiteral("Icon"));
        QVERIFY(!name.isEmpty());
        QFile png(Installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(name)));
        QVERIFY2(png.open(QIODevice::ReadOnly), qPrintable(png.fileName()));
        QCOMPARE(PngSize(png.read(24)), std::optional<QSize>(QSize(size, size)));
        QVERIFY(QFileInfo::exists(Installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(name))));
    }

#ifdef VELORITH_DESKTOP_PROGRAM
    // The desktop entry starts the installed program.
    void launcher_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Exec") << QStringLiteral("Exec");
        QTest::newRow("TryExec") << QStringLiteral("TryExec");
    }

    void launcher()
    {
        QFETCH(QString, key);
        const QString program = DesktopKey(key).section(QLatin1Char(' '), 0, 0);
        QVERIFY(!program.isEmpty());
        QVERIFY2(QFileInfo(Installed(QStringLiteral("bin/") + program)).isExecutable(), qPrintable(program));
    }
#endif

    // Errors, warnings, and the validators' hints and infos too, fail the
    // row with what they said (a hint such as "no main category" means the
    // menus misplace the program); AppStream's pedantic notes are let pass.
    void validators_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop entry")
            << QStringLiteral(VELORITH_DESKTOP_FILE_VALIDATE)
            << QStringList{QStringLiteral("share/applications/velorith.desktop")};
        QTest::newRow("metainfo")
            << QStringLiteral(VELORITH_APPSTREAMCLI)
            << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                           QStringLiteral("share/metainfo/" VELORITH_APP_ID ".metainfo.xml")};
        QTest::newRow("metainfo with its desktop entry and icon")
            << QStringLiteral(VELORITH_APPSTREAMCLI)
            << QStringList{QStringLiteral("validate-tree"), QStringLiteral("--no-net"), QStringLiteral(".")};
    }

    void validators()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QVERIFY2(!program.isEmpty(), "validator not found when the build was configured; "
                                     "scripts/install-deps.sh installs desktop-file-utils and appstream");
        const QtProgramRun run = RunProgram(program, arguments, prefix_.path());
        const QByteArray said = run.out + run.err;
        QVERIFY2(run.finished && run.exitCode == 0, said.constData());
        for (const QByteArray &line : said.split('\n')) {
            const QByteArray item = line.trimmed();
            QVERIFY2(!item.startsWith("E:") && !item.startsWith("W:") && !item.startsWith("I:")
                         && !item.contains("error:") && !item.contains("warning:") && !item.contains("hint:"),
                     said.constData());
        }
    }
#endif
};

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
