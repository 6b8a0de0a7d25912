#include "push_button.h"

#include <QKeyEvent>

namespace velorith::qt {

PushButton::PushButton(QWidget *parent)
    : PushButton(QString(), parent)
{
}

PushButton::PushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    // QPushButton takes Enter only as a default button; here the focus is
    // enough. Modified (Ctrl+Enter and the like) it stays a window's key.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace velorith::qt
