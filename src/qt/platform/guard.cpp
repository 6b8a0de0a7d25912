#include "guard.h"

#include "application.h"
#include "error_box.h"

#include <QString>

namespace velorith {

void ReportException(std::exception_ptr error) noexcept
{
    try {
        // Nothing for a silent abort.
        if (const std::optional<std::string> message = FailureMessage(error))
            ShowErrorBox(ApplicationTitle(), QString::fromStdString(*message));
    } catch (...) {
        // Showing the box failed itself (out of memory, most likely): there
        // is no better place left to report it, and the program goes on.
    }
}

bool RunGuarded(const std::function<void()> &action) noexcept
{
    try {
        action();
        return true;
    } catch (...) {
        ReportException(std::current_exception());
        return false;
    }
}

} // namespace velorith
