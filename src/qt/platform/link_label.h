#pragma once
// A label that works as a link: a left click on it emits clicked(). It has
// the hand cursor; the underline and the blue come from the font and palette
// its form gives it, so a form can colour it as it likes.
//
// A click counts the way a button's does: pressed and released over the
// label. Dragging off before letting go cancels it, and the second press of
// a double click does not count again, so a double click opens a link once.
//
// The keyboard reaches it with Tab (a click does not take the focus), and
// Enter, Return or Space opens it; a key held down opens it once. Reached
// with the keyboard it is ringed. Screen readers meet it as a link whose
// action opens it.

#include <QLabel>

namespace velorith::qt {

class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget *parent = nullptr);
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);

    // Opens the link, as a click on it does.
    void click();

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool pressed_ = false;
};

} // namespace velorith::qt
