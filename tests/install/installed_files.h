#pragma once
// What an installation holds, relative to its prefix (/usr in the package).

#include "velorith_config.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

// Every file and folder that must be installed.
inline QStringList InstalledPaths()
{
    QStringList paths{QStringLiteral("bin/velorith-cli"), QStringLiteral("share/velorith/gstxt"),
                      QStringLiteral("share/velorith/new_goroskop")};
#ifndef _WIN32
    // The package's changelog, compressed as Debian wants, and its licence.
    paths << QStringLiteral("share/doc/velorith/changelog.gz") << QStringLiteral("share/doc/velorith/copyright");
#endif
#ifdef VELORITH_MANPAGES
    paths << QStringLiteral("share/man/man1/velorith-cli.1.gz");
#endif
#ifdef VELORITH_DESKTOP_PROGRAM
    paths << QStringLiteral("bin/velorith");
#ifdef VELORITH_MANPAGES
    paths << QStringLiteral("share/man/man1/velorith.1.gz");
#endif
#endif
#ifdef VELORITH_DESKTOP_FILES
    paths << QStringLiteral("share/applications/velorith.desktop")
          << QStringLiteral("share/metainfo/" VELORITH_APP_ID ".metainfo.xml")
          << QStringLiteral("share/icons/hicolor/scalable/apps/velorith.svg");
    for (const int size : {16, 32, 48, 64, 128, 256})
        paths << QStringLiteral("share/icons/hicolor/%1x%1/apps/velorith.png").arg(size);
#endif
    // Whatever texts the source tree holds, under share/velorith.
    const QDir data(QStringLiteral(VELORITH_SOURCE_DIR "/data"));
    QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = data.relativeFilePath(it.next());
        if ((file.startsWith(QLatin1String("gstxt/")) || file.startsWith(QLatin1String("new_goroskop/")))
            && !file.endsWith(QLatin1String("/.gitkeep")))
            paths << QStringLiteral("share/velorith/") + file;
    }
    return paths;
}
