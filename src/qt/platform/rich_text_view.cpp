#include "rich_text_view.h"

#include <QKeyEvent>

namespace velorith::qt {

namespace {

bool IsTab(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

bool MovesForward(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
}

} // namespace

RichTextView::RichTextView(QWidget *parent)
    : WithFocusRing<QTextEdit>(parent)
{
}

bool RichTextView::event(QEvent *event)
{
    // QWidget::event turns Tab into a focus move before the key reaches
    // keyPressEvent; a read-only QTextEdit lets it. Here it stays.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsTab(*key)) {
            if (key->modifiers() & Qt::ControlModifier)
                return QWidget::focusNextPrevChild(MovesForward(*key));
            if (!(key->modifiers() & Qt::AltModifier)) {
                keyPressEvent(key);
                return true;
            }
        }
    }
    return WithFocusRing<QTextEdit>::event(event);
}

void RichTextView::keyPressEvent(QKeyEvent *event)
{
    if (IsTab(*event) && isReadOnly()) {
        // Nothing to insert; taken all the same, or the panel behind the
        // view would move the focus on.
        event->accept();
        return;
    }
    WithFocusRing<QTextEdit>::keyPressEvent(event);
}

} // namespace velorith::qt
