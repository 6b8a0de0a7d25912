#pragma once
// The program's start: the application object gets its title, then the main
// window is created (running its FormCreate), then the About dialog, hidden.

namespace velorith {
class Application;
}

// Steps 2 to 4 of the start, on an application object already made.
void StartProgram(velorith::Application &application);
