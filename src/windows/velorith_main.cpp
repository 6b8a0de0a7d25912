// The program's entry: the application object (which prepares the thread
// for OLE), the title, the main window (running its FormCreate), then the
// About dialog, hidden (made once the main window is on screen, before it
// takes any input), then the message loop until the main window closes.
// Its arguments are ignored.

#include "about_unit.h"
#include "application.h"
#include "main_unit.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    velorith::win::Application application;
    application.CreateForm(velorith::win::YouNameAndPlanet);
    application.CreateFormWhenShown(velorith::win::About);
    return application.Run(show);
}
