#include "guard.h"

#include "model/messages.h"
#include "program_texts.h"
#include "text_utf.h"
#include "win_api.h"

namespace velorith::win {

namespace {

// The window the box belongs to: the program's window in front, so that the
// box opens over it and that window stays disabled until the box is closed.
// While no window of the program is active (start-up), the box belongs to
// none and disables every window of the program instead.
HWND BoxOwner()
{
    HWND active = GetActiveWindow();
    if (active && IsWindowVisible(active) && IsWindowEnabled(active))
        return active;
    return nullptr;
}

// The box with `text` as it is, the full-stop rule already applied.
void ShowBoxText(const std::string &text)
{
    const std::wstring wideText = Widen(text);
    const std::wstring caption = Widen(texts::kApplicationTitle);
    HWND owner = BoxOwner();
    MessageBoxW(owner, wideText.c_str(), caption.c_str(),
                MB_ICONERROR | MB_OK | (owner ? MB_APPLMODAL : MB_TASKMODAL) | MB_SETFOREGROUND);
}

} // namespace

void ShowErrorBox(std::string_view message) noexcept
{
    try {
        ShowBoxText(ErrorBoxText(message));
    } catch (...) {
        // Out of memory while making the text: no better place is left to
        // report it, and the program goes on.
    }
}

void ReportException(std::exception_ptr failure) noexcept
{
    try {
        ShowBoxText(FailureBoxText(failure));
    } catch (...) {
        // As above: the program goes on.
    }
}

} // namespace velorith::win
