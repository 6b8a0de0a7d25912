// Fills the running program's window for a screenshot: the two names put
// into the fields and «Рассчитать» clicked, through window messages, so
// that the picture does not depend on the display's keyboard layout.
//
//   fill_window.exe FIRSTNAME SURNAME

#include "windows/app/control_ids.h"
#include "program_windows.h"

#include <cstdio>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3) {
        std::fputs("usage: fill_window.exe FIRSTNAME SURNAME\n", stderr);
        return 2;
    }
    const std::wstring caption = velorith::tools::MainWindowCaption();
    HWND main = nullptr;
    for (int i = 0; i < 400 && !main; ++i) {
        main = velorith::tools::FindShownWindow(0, caption);
        if (!main)
            Sleep(50);
    }
    if (!main) {
        std::fputs("the program's window is not there\n", stderr);
        return 1;
    }
    namespace ids = velorith::win::ids;
    SendMessageW(velorith::tools::FindControl(main, ids::firstNameEdit), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(argv[1]));
    SendMessageW(velorith::tools::FindControl(main, ids::surnameEdit), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(argv[2]));
    SendMessageW(velorith::tools::FindControl(main, ids::calculateButton), BM_CLICK, 0, 0);
    return 0;
}
