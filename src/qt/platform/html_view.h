#pragma once
// The content panel's browser: a view of HTML pages, on QTextBrowser, that
// shows the instruction page. It shows local pages only: the page it was
// sent to and what that page uses from its own folder. Links to web and mail addresses go to the user's own browser
// through ShellExecute; nothing is ever fetched from the network here.
//
// `Visible` is the view object's own property, as the program sets it; it
// is kept apart from the widget's visibility, which the program never
// changes: the widget stays shown throughout the run. Screen readers are told
// of the property: while it is false they find the view invisible.
//
// While it has the focus the view is ringed (see WithFocusRing).

#include "focus_ring.h"

#include <QTextBrowser>

#include <functional>

namespace velorith::qt {

class HtmlView : public WithFocusRing<QTextBrowser> {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    explicit HtmlView(QWidget *parent = nullptr);

    // Opens a page given as a plain file path (no scheme). A page that is
    // missing shows as an empty page; that is the view's own affair. The
    // navigation itself may raise, like any call, through a navigator
    // installed with SetNavigator.
    void Navigate(const QString &path);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    // How Navigate reaches the page. Tests put in one that fails; an empty
    // function puts back the real one (OpenPage). Returns the one replaced.
    using Navigator = std::function<void(HtmlView &view, const QString &path)>;
    static Navigator SetNavigator(Navigator navigator);

    // The real navigation: shows the local page at `path`.
    void OpenPage(const QString &path);

    // The folder the shown page may take its pictures, style sheets and
    // further pages from: the folder of the page navigated to.
    QString PageFolder() const { return m_pageFolder; }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void FollowLink(const QUrl &link);
    bool IsInsidePageFolder(const QUrl &url) const;

    QString m_pageFolder; // canonical; empty before the first navigation
    bool m_visible = true;
};

} // namespace velorith::qt
