#include "link_label.h"

#include "accessibility.h"
#include "focus_ring.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velorith::qt {

LinkLabel::LinkLabel(QWidget *parent)
    : LinkLabel(QString(), parent)
{
}

LinkLabel::LinkLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    InstallAccessibility();
    setCursor(Qt::PointingHandCursor);
    // The caption is an address shown as it is, never markup.
    setTextFormat(Qt::PlainText);
    // Tab reaches it; a click opens it without moving the focus.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::click()
{
    Q_EMIT clicked();
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The press grabbed the mouse, so the release comes here wherever it
        // happens; only one over the label completes the click.
        const bool inside = pressed_ && rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (inside)
            click();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The first click of the pair has already been counted.
        pressed_ = false;
        event->accept();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (opens && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // Held down, a key repeats; the page opens once.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    // As the style does for buttons: the ring shows once the keyboard has
    // moved the focus in this window, not when a window merely opens with
    // the focus here.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QPainter painter(this);
        PaintFocusRing(painter, rect(), palette(), 1);
    }
}

void LinkLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    update();
}

void LinkLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    update();
}

} // namespace velorith::qt
