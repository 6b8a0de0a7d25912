#include "messages.h"

#include "program_texts.h"
#include "text/path_utf8.h"

namespace velorith {

namespace {

// texts::kCannotOpenFile with its two %s filled in, in order.
std::string CannotOpenMessage(const std::string &path, const std::string &reason)
{
    std::string out;
    const std::string_view format = texts::kCannotOpenFile;
    const std::string *fills[] = {&path, &reason};
    std::size_t filled = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.substr(i, 2) == "%s" && filled < std::size(fills)) {
            out += *fills[filled++];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace

std::string LoadErrorMessage(const LoadError &error)
{
    switch (error.Kind()) {
    case LoadError::Cause::CannotOpen:
        return CannotOpenMessage(PathToUtf8(error.Path()), error.Reason());
    case LoadError::Cause::NotARegularFile:
        return CannotOpenMessage(PathToUtf8(error.Path()), texts::kNotARegularFile);
    case LoadError::Cause::Unreadable:
        break;
    }
    return texts::kFailedToLoadStream;
}

std::string ErrorBoxText(std::string_view message)
{
    // In UTF-8 the last byte of a character of two bytes or more is above
    // 0x7F, so the last byte decides as the last character's code would.
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

std::string FailureMessage(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return std::string(error.what());
    } catch (...) {
        return std::string(texts::kUnknownError);
    }
}

std::string FailureBoxText(std::exception_ptr failure)
{
    return ErrorBoxText(FailureMessage(failure));
}

} // namespace velorith
