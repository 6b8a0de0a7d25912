#pragma once
// The program's start: the application object gets its title, then the main
// window is created (showing the instruction page), then the About dialog,
// hidden. The application object owns both until exit.

namespace velorith::qt {

class Application;

// The start after the application object itself, on one already made.
void StartProgram(Application &application);

} // namespace velorith::qt
