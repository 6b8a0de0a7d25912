#include "window_placement.h"

#include "model/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

namespace velorith::qt {

namespace {

bool IsCreated(const QWidget &window)
{
    return window.testAttribute(Qt::WA_WState_Created);
}

// Whether the window manager has put a frame round the window (so far as
// Qt knows). Without a window manager no window ever has one.
bool HasFrame(const QWidget &window)
{
    return IsCreated(window) && window.frameGeometry() != window.geometry();
}

QMargins MarginsOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

} // namespace

QRect KeptOnArea(const QRect &frame, const QRect &area)
{
    const Rect kept = KeptOnArea(Rect{frame.x(), frame.y(), frame.width(), frame.height()},
                                 Rect{area.x(), area.y(), area.width(), area.height()});
    return QRect(kept.left, kept.top, kept.width, kept.height);
}

QMargins FrameMargins(const QWidget &window, const QWidget *framedLike)
{
    if (HasFrame(window))
        return MarginsOf(window);
    if (framedLike && framedLike->isVisible() && IsCreated(*framedLike)) {
        // Shown without a frame, it tells that nothing frames windows here.
        return HasFrame(*framedLike) ? MarginsOf(*framedLike) : QMargins();
    }
    const QStyle *style = window.style();
    QStyleOptionTitleBar titleBar;
    titleBar.initFrom(&window);
    titleBar.titleBarFlags = window.windowFlags();
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar, &window);
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return {border, title, border, border};
}

QRect ExpectedFrame(const QWidget &window, const QWidget *framedLike)
{
    if (HasFrame(window))
        return window.frameGeometry();
    const QMargins margins = FrameMargins(window, framedLike);
    QRect frame(window.pos(), window.size().grownBy(margins));
    // Once the window exists, Qt gives an unframed window's place as that
    // of its inside; before, as that of the frame to come.
    if (IsCreated(window))
        frame.translate(-margins.left(), -margins.top());
    return frame;
}

QRect AvailableArea(const QWidget &window, const QRect &frame)
{
    const QScreen *best = nullptr;
    qint64 most = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry() & frame;
        const qint64 size = qint64{common.width()} * common.height();
        if (size > most) {
            most = size;
            best = screen;
        }
    }
    if (!best)
        best = window.screen();
    return best ? best->availableGeometry() : frame;
}

void MoveFrameTo(QWidget &window, const QPoint &corner, const QWidget *framedLike)
{
    if (IsCreated(window) && !HasFrame(window)) {
        // Qt takes the move of a window that exists but has no frame yet as
        // the place of its inside; the frame then comes round that.
        const QMargins margins = FrameMargins(window, framedLike);
        window.move(corner + QPoint(margins.left(), margins.top()));
        return;
    }
    // Framed, Qt places the frame; not yet created, the window manager puts
    // the frame to come at the corner itself.
    window.move(corner);
}

void KeepOnScreen(QWidget &window)
{
    const QRect frame = ExpectedFrame(window);
    const QRect kept = KeptOnArea(frame, AvailableArea(window, frame));
    if (kept.topLeft() != frame.topLeft())
        MoveFrameTo(window, kept.topLeft());
}

} // namespace velorith::qt
