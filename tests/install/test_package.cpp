// The Debian package as cpack builds it: its control fields, the packages it
// depends on, its files under /usr, its velorith-cli run from another folder
// straight out of the unpacked package, what lintian makes of it and how
// hardened hardening-check finds its programs.

#include "installed_cli.h"
#include "installed_files.h"
#include "run_program_qt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>

class TestPackage : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    QString deb_;
    QString root_; // the package unpacked

    QByteArray Field(const QString &name) const
    {
        const QtProgramRun run = RunProgram(QStringLiteral(VELORITH_DPKG_DEB), {QStringLiteral("--field"), deb_, name});
        return run.finished && run.exitCode == 0 ? run.out.trimmed() : QByteArray();
    }

    // Whether the C library's startup files, which the compiler links into
    // every program, carry Intel CET's marks (IBT and SHSTK); readelf shows
    // them as hardening-check reads them.
    static bool StartupFilesMarkedForCet()
    {
        for (const QString &name : {QStringLiteral("Scrt1.o"), QStringLiteral("crti.o"), QStringLiteral("crtn.o")}) {
            const QtProgramRun where = RunProgram(QStringLiteral(VELORITH_CXX),
                                                {QStringLiteral("-print-file-name=") + name});
            const QtProgramRun notes = RunProgram(QStringLiteral(VELORITH_READELF),
                                                {QStringLiteral("--notes"), QString::fromLocal8Bit(where.out.trimmed())});
            if (!notes.out.contains("x86 feature: IBT, SHSTK"))
                return false;
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        QVERIFY2(!QStringLiteral(VELORITH_DPKG_DEB).isEmpty(), "dpkg-deb was not found when the build was configured");
        const QString output = work_.filePath(QStringLiteral("out"));
        const QtProgramRun cpack = RunProgram(
            QStringLiteral(VELORITH_CPACK),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
             QStringLiteral(VELORITH_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), output},
            work_.path(), 300000);
        QVERIFY2(cpack.finished && cpack.exitCode == 0, (cpack.out + cpack.err).constData());

        const QStringList debs = QDir(output).entryList({QStringLiteral("*.deb")}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        deb_ = QDir(output).filePath(debs.first());
        root_ = work_.filePath(QStringLiteral("root"));
        const QtProgramRun unpack = RunProgram(QStringLiteral(VELORITH_DPKG_DEB), {QStringLiteral("-x"), deb_, root_});
        QVERIFY2(unpack.finished && unpack.exitCode == 0, unpack.err.constData());
    }

    void fields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("Package") << QStringLiteral("Package") << QByteArray("velorith");
        QTest::newRow("Version") << QStringLiteral("Version") << QByteArray("1.0.0.1");
        QTest::newRow("Section") << QStringLiteral("Section") << QByteArray("misc");
        QTest::newRow("Priority") << QStringLiteral("Priority") << QByteArray("optional");
        QTest::newRow("Homepage") << QStringLiteral("Homepage") << QByteArray(VELORITH_MAKER_URL);
        const QtProgramRun arch = RunProgram(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
        QTest::newRow("Architecture") << QStringLiteral("Architecture") << arch.out.trimmed();
    }

    void fields()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, value);
        QCOMPARE(Field(name), value);
    }

    // Maintainer and Description are free text; they must be there and
    // in the form Debian's tools expect.
    void freeFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("Maintainer") << QStringLiteral("Maintainer") << QStringLiteral("^[^<>\n]+ <[^@<>\\s]+@[^@<>\\s]+>$");
        // A one-line synopsis, then an extended description of indented lines.
        QTest::newRow("Description") << QStringLiteral("Description")
                                     << QStringLiteral("^[^\n]{10,80}\n( [^\n]+\n?)+$");
    }

    void freeFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        const QString value = QString::fromUtf8(Field(name));
        QVERIFY2(QRegularExpression(pattern).match(value).hasMatch(), qPrintable(value));
    }

    // The libraries the programs load, found by dpkg-shlibdeps.
    void depends_data()
    {
        QTest::addColumn<QString>("package");
        QTest::newRow("libc6") << QStringLiteral("libc6");
        QTest::newRow("libstdc++6") << QStringLiteral("libstdc++6");
        // velorith-cli composes typed names with utf8proc.
        QTest::newRow("libutf8proc2") << QStringLiteral("libutf8proc2");
#ifdef VELORITH_DESKTOP_PROGRAM
        QTest::newRow("libqt6core6") << QStringLiteral("libqt6core6");
        QTest::newRow("libqt6gui6") << QStringLiteral("libqt6gui6");
        QTest::newRow("libqt6widgets6") << QStringLiteral("libqt6widgets6");
#endif
    }

    void depends()
    {
        QFETCH(QString, package);
        QStringList names;
        for (const QByteArray &item : Field(QStringLiteral("Depends")).split(','))
            names << QString::fromUtf8(item.trimmed().split(' ').value(0));
        QVERIFY2(names.contains(package), qPrintable(names.join(QLatin1String(", "))));
    }

    // Without the desktop program nothing in the package needs Qt.
    void noQtWithoutTheDesktopProgram()
    {
#ifdef VELORITH_DESKTOP_PROGRAM
        QSKIP("the desktop program needs Qt");
#else
        const QByteArray depends = Field(QStringLiteral("Depends"));
        QVERIFY2(!depends.contains("libqt"), depends.constData());
#endif
    }

    void files_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &path : InstalledPaths())
            QTest::newRow(qPrintable(path)) << QStringLiteral("usr/") + path;
    }

    void files()
    {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo::exists(QDir(root_).filePath(path)), qPrintable(path));
    }

    // Everything under /usr.
    void nothingOutsideUsr()
    {
        QCOMPARE(QDir(root_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("usr")});
    }

    void cli_data() { InstalledCliData(); }

    void cli() { CheckInstalledCli(QDir(root_).filePath(QStringLiteral("usr/bin/velorith-cli")), work_.path()); }

    // The licence as Debian's machine-readable copyright file: the copyright
    // line and the whole permission text of LICENSE, word for word.
    void copyright()
    {
        QFile file(QDir(root_).filePath(QStringLiteral("usr/share/doc/velorith/copyright")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray copyright = file.readAll();
        QFile licenseFile(QStringLiteral(VELORITH_SOURCE_DIR "/LICENSE"));
        QVERIFY(licenseFile.open(QIODevice::ReadOnly));
        const QByteArray license = licenseFile.readAll();

        QVERIFY2(copyright.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
                 copyright.constData());
        QVERIFY2(copyright.contains("\nFiles: *\nCopyright: 2026 The Velorith developers\nLicense: Expat\n"),
                 copyright.constData());
        QVERIFY(license.contains("Copyright (c) 2026 The Velorith developers\n"));
        // The field's continuation lines, unindented, with " ." for a blank line.
        QByteArray text;
        for (const QByteArray &line : copyright.mid(copyright.indexOf("License: Expat\n") + 15).split('\n')) {
            if (line.startsWith(' '))
                text += (line == " ." ? QByteArray() : line.mid(1)) + '\n';
        }
        QCOMPARE(text, license.mid(license.indexOf("Permission is hereby granted")));
    }

    // What Debian's own checker finds in the package (errors and warnings):
    // nothing. A build without manual pages (-DVELORITH_BUILD_MANPAGES=OFF)
    // is told that its programs lack them, and nothing else.
    void lintian()
    {
        QVERIFY2(!QStringLiteral(VELORITH_LINTIAN).isEmpty(),
                 "lintian was not found when the build was configured; scripts/install-deps.sh installs it");
        const QtProgramRun run = RunProgram(QStringLiteral(VELORITH_LINTIAN), {QStringLiteral("--fail-on"),
                                          QStringLiteral("none"), deb_}, work_.path(), 300000);
        QVERIFY2(run.finished && run.exitCode == 0, (run.out + run.err).constData());
        QByteArrayList tags;
        for (const QByteArray &line : run.out.split('\n')) {
            if (!line.trimmed().isEmpty())
                tags << line.trimmed();
        }
        QByteArrayList expected;
#ifndef VELORITH_MANPAGES
        expected << "W: velorith: no-manual-page [usr/bin/velorith-cli]";
#ifdef VELORITH_DESKTOP_PROGRAM
        expected << "W: velorith: no-manual-page [usr/bin/velorith]";
#endif
#endif
        std::sort(tags.begin(), tags.end());
        std::sort(expected.begin(), expected.end());
        QVERIFY2(tags == expected, run.out.constData());
    }

    // Debian's hardening checker on each program as the package holds it,
    // stripped: every feature it knows of is found (cmake/Hardening.cmake).
    // Two verdicts are not a "yes" without a fault of ours:
    // - stack clash protection shows only as the probing loop of a function
    //   whose frame spans several pages, the one thing hardening-check
    //   looks for; our programs have no such frame, so it may be unknown;
    // - control flow protection is marked on a program only when every
    //   object linked into it is marked, the C library's startup files
    //   included, which Debian 12's are not. Then the program's own code
    //   must show it instead: main begins with the branch target marker.
    void hardening_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("velorith-cli") << QStringLiteral("velorith-cli");
#ifdef VELORITH_DESKTOP_PROGRAM
        QTest::newRow("velorith") << QStringLiteral("velorith");
#endif
    }

    void hardening()
    {
        QFETCH(QString, program);
        QVERIFY2(!QStringLiteral(VELORITH_HARDENING_CHECK).isEmpty(),
                 "hardening-check was not found when the build was configured; scripts/install-deps.sh "
                 "installs it (Debian's devscripts)");
        const QString path = QDir(root_).filePath(QStringLiteral("usr/bin/") + program);
        const QtProgramRun run = RunProgram(QStringLiteral(VELORITH_HARDENING_CHECK), {path});
        QVERIFY2(run.finished, run.err.constData());

        // " Feature name: verdict" under a line with the file's name.
        std::map<QByteArray, QByteArray> verdicts;
        for (const QByteArray &line : run.out.split('\n')) {
            const qsizetype colon = line.indexOf(": ");
            if (line.startsWith(' ') && colon > 0)
                verdicts[line.left(colon).trimmed()] = line.mid(colon + 2).trimmed();
        }

        const bool startupFilesUnmarked = !StartupFilesMarkedForCet();
        struct Feature {
            QByteArray name;
            QByteArray alsoAccepted; // a verdict's start that is no fault of ours, or empty
        };
        const Feature features[] = {
            {"Position Independent Executable", {}},
            {"Stack protected", {}},
            {"Fortify Source functions", {}},
            {"Read-only relocations", {}},
            {"Immediate binding", {}},
            {"Stack clash protection", "unknown, no -fstack-clash-protection instructions found"},
            {"Control flow integrity", startupFilesUnmarked ? QByteArray("no, not found!") : QByteArray()},
        };
        QStringList faults;
        for (const Feature &feature : features) {
            const auto found = verdicts.find(feature.name);
            if (found == verdicts.end()) {
                faults << QStringLiteral("%1: not reported").arg(QString::fromUtf8(feature.name));
                continue;
            }
            const QByteArray &verdict = found->second;
            if (!verdict.startsWith("yes") && (feature.alsoAccepted.isEmpty() || !verdict.startsWith(feature.alsoAccepted)))
                faults << QString::fromUtf8(feature.name + ": " + verdict);
            verdicts.erase(found);
        }
        // A feature a newer hardening-check adds is held to the same: no "no".
        for (const auto &[name, verdict] : verdicts) {
            if (verdict.startsWith("no"))
                faults << QString::fromUtf8(name + ": " + verdict);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QLatin1Char('\n') + QString::fromUtf8(run.out)));

        if (startupFilesUnmarked) {
            // The unstripped program the package was made from, main's first instruction.
            const QtProgramRun disassembly = RunProgram(
                QStringLiteral(VELORITH_OBJDUMP),
                {QStringLiteral("--disassemble=main"), QStringLiteral("--no-show-raw-insn"),
                 QStringLiteral(VELORITH_BUILD_DIR "/bin/") + program});
            QVERIFY2(disassembly.finished && disassembly.exitCode == 0, disassembly.err.constData());
            const QByteArray code = disassembly.out.mid(disassembly.out.indexOf("<main>:\n") + 8);
            const QByteArray firstInstruction = code.trimmed().split('\n').value(0);
            QVERIFY2(firstInstruction.contains("endbr64"), disassembly.out.left(2000).constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
