#include "guard.h"

#include "application.h"
#include "error_box.h"

#include <QString>

namespace velorith::qt {

void ReportException(std::exception_ptr error) noexcept
{
    try {
        ShowErrorBoxText(ApplicationTitle(), QString::fromStdString(FailureBoxText(error)));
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

} // namespace velorith::qt
