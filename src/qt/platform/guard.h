#pragma once
// Failures are exceptions, and the program itself catches none. Every event
// handler runs through the guard below instead: whatever leaves the handler
// is shown in the error box and the program goes on with the state the
// handler had reached. No exception ever crosses Qt's event loop.

#include "model/messages.h"

#include <QObject>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace velorith::qt {

// Shows the error box for an exception in flight. Never throws.
void ReportException(std::exception_ptr error) noexcept;

// Runs an action; an exception leaving it is reported and goes no further.
// Returns whether the action finished normally.
bool RunGuarded(const std::function<void()> &action) noexcept;

// Calls an event handler with the signal's arguments, or without them when
// it takes none. A function template of its own, so that only the call that
// fits is compiled: written inside the generic lambda below, the calls that
// do not mention the arguments would be checked (by clang) for every handler.
template <typename Handler, typename Context, typename... Args>
void CallHandler(const Handler &handler, Context *context, const Args &...args)
{
    if constexpr (std::is_invocable_v<Handler, Context *, const Args &...>)
        std::invoke(handler, context, args...);
    else if constexpr (std::is_invocable_v<Handler, const Args &...>)
        std::invoke(handler, args...);
    else if constexpr (std::is_member_function_pointer_v<Handler>)
        std::invoke(handler, context);
    else
        std::invoke(handler);
}

// connect() for event handlers, run through the guard. The handler is a
// member function of `context` or any callable, taking either every argument
// the signal carries or none.
template <typename Sender, typename Signal, typename Context, typename Handler>
QMetaObject::Connection ConnectGuarded(Sender *sender, Signal signal, Context *context, Handler handler)
{
    // The explicit return type keeps Qt's look at the lambda's parameters
    // from instantiating its body for argument lists it will never pass.
    return QObject::connect(sender, signal, context, [context, handler](const auto &...args) -> void {
        RunGuarded([&]() { CallHandler(handler, context, args...); });
    });
}

} // namespace velorith::qt
