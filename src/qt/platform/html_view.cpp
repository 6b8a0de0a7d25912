#include "html_view.h"

#include "accessibility.h"
#include "guard.h"
#include "shell.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace velorith::qt {

namespace {

HtmlView::Navigator &CurrentNavigator()
{
    static HtmlView::Navigator navigator;
    return navigator;
}

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("mailto");
}

} // namespace

HtmlView::HtmlView(QWidget *parent)
    : WithFocusRing<QTextBrowser>(parent)
{
    InstallAccessibility();
    // Links are ours to follow: local pages stay in here, web addresses go
    // to the desktop, anything else goes nowhere.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    ConnectGuarded(this, &QTextBrowser::anchorClicked, this, &HtmlView::FollowLink);
}

void HtmlView::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // A screen reader learns that the page can no longer be seen, or again.
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

HtmlView::Navigator HtmlView::SetNavigator(Navigator navigator)
{
    Navigator previous = CurrentNavigator();
    CurrentNavigator() = std::move(navigator);
    return previous;
}

void HtmlView::Navigate(const QString &path)
{
    if (const Navigator &navigator = CurrentNavigator())
        navigator(*this, path);
    else
        OpenPage(path);
}

void HtmlView::OpenPage(const QString &path)
{
    const QFileInfo page(path);
    const QString folder = page.absoluteDir().canonicalPath();
    m_pageFolder = folder;
    setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
}

bool HtmlView::IsInsidePageFolder(const QUrl &url) const
{
    if (m_pageFolder.isEmpty() || !url.isLocalFile())
        return false;
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (file.isEmpty())
        return false; // missing: nothing to load
    const QString folder = m_pageFolder.endsWith(u'/') ? m_pageFolder : m_pageFolder + u'/';
    return file.startsWith(folder);
}

QVariant HtmlView::loadResource(int type, const QUrl &name)
{
    const QUrl resolved = name.isRelative() ? source().resolved(name) : name;
    // Refused with an empty answer rather than none: given none, the
    // document would go and read the file itself.
    if (!IsInsidePageFolder(resolved))
        return QByteArray();
    return QTextBrowser::loadResource(type, resolved);
}

void HtmlView::FollowLink(const QUrl &link)
{
    if (IsWebAddress(link)) {
        ShellExecute(ShellRequest{window(), QStringLiteral("open"), link.toString(QUrl::FullyEncoded),
                                  QString(), QString(), kShowNormal});
        return;
    }
    const QUrl target = link.isRelative() ? source().resolved(link) : link;
    if (target.matches(source(), QUrl::RemoveFragment)) {
        if (target.hasFragment())
            scrollToAnchor(target.fragment());
        return;
    }
    if (IsInsidePageFolder(target))
        setSource(target);
}

} // namespace velorith::qt
