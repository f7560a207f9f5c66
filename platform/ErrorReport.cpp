/*
 * Keeps one sink for the whole program and passes it the text of whatever exception leaves a
 * guarded handler.
 */
#include "platform/ErrorReport.h"

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"

#include <cstdio>
#include <exception>

namespace {

// Being a function's static, the sink is built at first use, so even a report made during static
// initialisation finds it.
ErrorSink& CurrentSink() {
    static ErrorSink sink = [](const QString& message) { Dialogs().ShowError(message); };
    return sink;
}

}  // namespace

ErrorSink SetErrorSink(ErrorSink sink) {
    ErrorSink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

ErrorSink StandardErrorSink() {
    return [](const QString& message) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
    };
}

void ReportError(const QString& message) {
    // An empty sink drops the report.
    if (CurrentSink()) CurrentSink()(message);
}

bool Guard(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Exception& e) {
        // Caught before its base std::exception, so that the message skips the local 8-bit
        // conversion.
        ReportError(e.Message());
    } catch (const std::exception& e) {
        ReportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
    return false;
}
