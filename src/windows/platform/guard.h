#pragma once
// Failures are exceptions, and the program itself catches none. Every window
// procedure runs its handlers through the guard below instead: whatever
// leaves a handler is shown in the error box and the program goes on with
// the state the handler had reached. No exception ever crosses into Windows.

#include <exception>
#include <string_view>

namespace velorith::win {

// The error box: the message with the program's full-stop rule, an error
// icon, one OK button, the application's title as caption, and the
// program's windows disabled until it is closed.
void ShowErrorBox(std::string_view message) noexcept;

// Shows the error box for an exception in flight. Never throws.
void ReportException(std::exception_ptr failure) noexcept;

// Runs an action; an exception leaving it is reported and goes no further.
// Gives whether the action finished normally.
template <typename Action>
bool RunGuarded(Action &&action) noexcept
{
    try {
        action();
        return true;
    } catch (...) {
        ReportException(std::current_exception());
        return false;
    }
}

} // namespace velorith::win
