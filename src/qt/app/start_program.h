#pragma once
// The program's start: the application object gets its title, then the main
// window is created (showing the instruction page), then the About dialog,
// hidden. The application object owns both until exit.

namespace velorith {
class Application;
}

// The start after the application object itself, on one already made.
void StartProgram(velorith::Application &application);
