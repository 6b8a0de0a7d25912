#include "focus_ring.h"

#include <QPalette>
#include <QRect>

#include <algorithm>

namespace velorith::qt {

void PaintFocusRing(QPainter &painter, const QRect &rect, const QPalette &palette, int width)
{
    // Four strips rather than a wide pen, so that the ring lies exactly
    // inside the rectangle at any width.
    const QColor colour = palette.color(QPalette::Active, QPalette::Highlight);
    const int across = std::min(width, std::min(rect.width(), rect.height()) / 2);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), across), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - across, rect.width(), across), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), across, rect.height()), colour);
    painter.fillRect(QRect(rect.right() + 1 - across, rect.top(), across, rect.height()), colour);
}

} // namespace velorith::qt
