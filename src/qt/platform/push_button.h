#pragma once
// A push button that Enter or Return presses while it has the focus, as
// buttons on Windows do, even when it is not the window's default button.
// Space presses it too, as any Qt button; Enter in another control is left
// alone, so a button that is not the default one is never pressed from there.

#include <QPushButton>

namespace velorith::qt {

class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(QWidget *parent = nullptr);
    explicit PushButton(const QString &text, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace velorith::qt
