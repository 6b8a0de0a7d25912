#pragma once
// What the user is told when something goes wrong, and how the error box
// shows it. Every front end reports failures in these words.

#include "text/text_loader.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velorith {

// A failure to report to the user; its message is the one shown, UTF-8.
class ProgramError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words for a text that could not be loaded:
//   Cannot open file "<absolute path>". <the system's reason>
//   Failed to Load Stream
std::string LoadErrorMessage(const LoadError &error);

// The text the error box shows for a message: the message itself, plus a
// full stop when it is not empty and its last character's code is above
// that of the full stop (0x2E). Ending in ".", " ", ")", "\"", "!" or
// anything else coded at or below 0x2E, it is shown unchanged. UTF-8 in
// and out.
// On purpose (the program's documented behaviour): every Qt and Win32 error box shows its message through it.
std::string ErrorBoxText(std::string_view message);

// What the error box says of a failure that left an event handler: its
// message (UTF-8, before the full-stop rule), "Неизвестная ошибка" for what
// is no std::exception.
std::string FailureMessage(std::exception_ptr failure);

// What the guard every event handler runs through shows in the error box
// for a failure that left the handler: its message by FailureMessage, then
// the full-stop rule of ErrorBoxText. The front ends' guards only draw it.
std::string FailureBoxText(std::exception_ptr failure);

} // namespace velorith
