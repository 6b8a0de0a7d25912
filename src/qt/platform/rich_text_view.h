#pragma once
// The rich text view: a QTextEdit that keeps the Tab key even when it is
// read-only, as a rich edit control that wants tabs does. Tab and Shift+Tab
// stay in the view; Ctrl+Tab and Ctrl+Shift+Tab move the focus on, so the
// keyboard can always leave it. Enter is left to the window. While it has
// the focus it is ringed (see WithFocusRing).

#include "focus_ring.h"

#include <QTextEdit>

namespace velorith::qt {

class RichTextView : public WithFocusRing<QTextEdit> {
    Q_OBJECT

public:
    explicit RichTextView(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace velorith::qt
