#pragma once
// The box an unhandled failure is reported in: the message (with a full stop
// added when it ends in a letter, digit or the like), an error icon, one OK
// button and the application's title as caption, modal to the whole program.
//
// The presenter can be replaced, so tests see what would be shown without a
// modal box waiting for a click.

#include <QString>

#include <functional>

namespace velorith::qt {

struct ErrorBox {
    QString caption;
    QString text;
};

using ErrorPresenter = std::function<void(const ErrorBox &)>;

// The text the box shows for a message, by the program's rule for a full
// stop at its end (model/messages.h).
QString ErrorBoxText(const QString &message);

// Shows the box for a message through the current presenter.
void ShowErrorBox(const QString &caption, const QString &message);

// Shows the box through the current presenter with `text` as it is, the
// full-stop rule already applied (model/messages.h's FailureBoxText).
void ShowErrorBoxText(const QString &caption, const QString &text);

// Replaces the presenter; returns the one it replaces. An empty function
// puts back the real message box.
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);

} // namespace velorith::qt
