#pragma once
// Where a top-level window goes on the screen. A window's place is that of
// its frame (title bar and borders), as the stored layouts give it; but the
// frame only exists once the window manager has put one round the shown
// window, so before that its size is a guess. These helpers keep that guess
// in one place.

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace velorith::qt {

// `frame` moved as little as possible to lie on `area`, by the model's rule
// (model/window_placement.h).
QRect KeptOnArea(const QRect &frame, const QRect &area);

// The window's frame margins: its own once it has a frame; before that,
// those of `framedLike` (a shown window of the program, framed by the same
// window manager) when it has one, else a title bar and borders of the
// style's size, the guess Qt itself makes when it restores a geometry.
QMargins FrameMargins(const QWidget &window, const QWidget *framedLike = nullptr);

// The frame `window` has, or will have once shown where it is.
QRect ExpectedFrame(const QWidget &window, const QWidget *framedLike = nullptr);

// The free area (without panels and docks) of the screen the frame lies on
// mostly, else of the window's own screen.
QRect AvailableArea(const QWidget &window, const QRect &frame);

// Moves `window` so that its frame's top-left corner comes to `corner`,
// whether it has a frame yet or not.
void MoveFrameTo(QWidget &window, const QPoint &corner, const QWidget *framedLike = nullptr);

// Moves a window that would not lie wholly on its screen's free area onto
// it; one that fits stays exactly where it is.
void KeepOnScreen(QWidget &window);

} // namespace velorith::qt
