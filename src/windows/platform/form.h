#pragma once
// A top-level window of the program (a form): its window procedure runs
// every message through the guard, and the application's message loop asks
// it first about keys (focus moves, accelerators, Enter and Esc).

#include "win_api.h"

namespace velorith::win {

class Form {
public:
    Form() = default;
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    HWND Handle() const { return m_window; }

    // A key message for this form's window or one of its controls, before it
    // is translated and dispatched: true when the form took it. Tab and
    // Shift+Tab move the focus (unless the control keeps Tab), Enter presses
    // the focused button and does nothing elsewhere, Esc is the form's.
    virtual bool PreTranslateMessage(MSG &message);

protected:
    // Registers the class (once) and creates the window, hidden, at
    // `place`; `owner` owns a popup.
    void CreateFormWindow(const wchar_t *className, const wchar_t *caption, DWORD style, DWORD exStyle,
                          HWND owner, HBRUSH background, HICON icon, HICON smallIcon, const RECT &place);

    // Esc: true when the form did something with it.
    virtual bool Escape();

    // The form's messages; the default is the system's.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Moves the focus to the next (or previous) control that takes Tab.
    void MoveFocus(bool backwards);

    // The control that had the focus when the form was last deactivated;
    // it gets it back when the form is activated again.
    HWND m_lastFocus = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
};

// Keeps the keyboard focus of a form across its deactivation: call from
// WM_ACTIVATE. Gives true when it set the focus itself.
bool KeepFocusOnActivate(HWND form, WPARAM wParam, HWND &lastFocus, HWND firstFocus);

} // namespace velorith::win
