#pragma once
// A focus ring for controls whose style draws none of their own: the text
// views and the link labels. Two pixels of the highlight colour just inside
// the control, drawn over its content, so its layout stays as it is.

#include <QAbstractScrollArea>
#include <QPainter>

class QPalette;
class QRect;

namespace velorith::qt {

void PaintFocusRing(QPainter &painter, const QRect &rect, const QPalette &palette, int width = 2);

// A scrolling view (QTextEdit, QTextBrowser …) that rings its viewport while
// it has the focus. The ring is painted over the content, so scrolling,
// which moves the content's pixels, repaints the whole viewport meanwhile.
template <typename View>
class WithFocusRing : public View {
public:
    using View::View;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        View::paintEvent(event);
        if (this->hasFocus()) {
            QPainter painter(this->viewport());
            PaintFocusRing(painter, this->viewport()->rect(), this->palette());
        }
    }

    void scrollContentsBy(int dx, int dy) override
    {
        View::scrollContentsBy(dx, dy);
        if (this->hasFocus())
            this->viewport()->update();
    }

    void focusInEvent(QFocusEvent *event) override
    {
        View::focusInEvent(event);
        this->viewport()->update();
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        View::focusOutEvent(event);
        this->viewport()->update();
    }
};

} // namespace velorith::qt
