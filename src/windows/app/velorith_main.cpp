// The program's entry: the application object (which prepares the thread
// for OLE), the title, the main window (showing the instruction page), then
// the About dialog, hidden (made once the main window is on screen, before
// it takes any input), then the message loop until the main window closes.
// The application object owns both windows until exit. Its arguments are
// ignored.

#include "about_dialog.h"
#include "windows/platform/application.h"
#include "main_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    velorith::win::Application application;
    application.CreateForm<velorith::win::MainWindow>();
    application.CreateFormWhenShown<velorith::win::AboutDialog>();
    return application.Run(show);
}
