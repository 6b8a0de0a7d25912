#pragma once
// What screen readers and other assistive tools are told about the
// program's own kinds of control, through QAccessible (AT-SPI on Linux),
// where Qt's own description of the class they are built on would mislead:
//
// - a form (a top-level plain QWidget) is a window with a frame, named by
//   its caption, not an unnamed filler;
// - a plain QFrame is a panel, or a separator when it is a line; Qt calls
//   every QFrame a "frame", the word screen readers use for a window;
// - a LinkLabel is a link whose action opens it;
// - the HtmlView is a document that can be read with a caret, not a
//   label, and invisible while its Visible property is false.
//
// Everything else keeps what Qt says about it.

namespace velorith::qt {

// Puts the descriptions above in place; once is enough, and more is harmless.
// The application object does it; the controls concerned do it too, so they
// are described alike in any program.
void InstallAccessibility();

} // namespace velorith::qt
