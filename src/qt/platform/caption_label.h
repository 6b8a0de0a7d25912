#pragma once
// A label whose caption may break its lines with a lone carriage return, the
// way captions written for Windows do. Qt draws a carriage return as a
// blank; this label draws it as a line break, while text() keeps the caption
// exactly as it was set.

#include <QLabel>

namespace velorith::qt {

class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget *parent = nullptr);
    explicit CaptionLabel(const QString &text, QWidget *parent = nullptr);

    // The caption as drawn: every carriage return, alone or before a line
    // feed, becomes one line break.
    static QString ShownText(const QString &caption);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // QLabel draws everything but plain text holding a carriage return.
    bool DrawsItself() const;
    int TextFlags() const;
};

} // namespace velorith::qt
