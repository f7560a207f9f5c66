#pragma once
// The one top-level error report. Every handler we bind is entered through Guard, so an
// exception that leaves a handler ends here as a message and the program goes on.

#include <QString>
#include <functional>

using ErrorSink = std::function<void(const QString& message)>;

// Replaces where reports go; returns the previous sink. The default shows an error box.
ErrorSink SetErrorSink(ErrorSink sink);

// The sink that writes each report to standard error, for runs where nobody can click a box.
ErrorSink StandardErrorSink();

void ReportError(const QString& message);

// Runs the handler; an exception leaving it is reported instead of unwinding into Qt.
// Returns false when the handler failed.
bool Guard(const std::function<void()>& handler);

// Wraps a handler so that every call of it is guarded.
template <typename... Args>
std::function<void(Args...)> Guarded(std::function<void(Args...)> handler) {
    return [handler = std::move(handler)](Args... args) { Guard([&] { handler(args...); }); };
}
