#include "shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace velorith::qt {

namespace {

void OpenWithDesktop(const ShellRequest &request)
{
    if (request.verb != QLatin1String("open"))
        return;
    // Only web and mail addresses: a caption or a page must not be able to
    // start programs or open local files through this.
    const QUrl url = QUrl::fromUserInput(request.file);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

ShellOpener &CurrentOpener()
{
    static ShellOpener opener = OpenWithDesktop;
    return opener;
}

} // namespace

void ShellExecute(const ShellRequest &request)
{
    CurrentOpener()(request);
}

ShellOpener SetShellOpener(ShellOpener opener)
{
    ShellOpener previous = CurrentOpener();
    CurrentOpener() = opener ? std::move(opener) : ShellOpener(OpenWithDesktop);
    return previous;
}

} // namespace velorith::qt
