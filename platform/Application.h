#pragma once
// The application object: Qt's, with the backstop of the error report and the system's
// minimise and terminate.

#include <QApplication>
#include <functional>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // Backstop only: every handler we bind is guarded itself, because an exception unwinding
    // through Qt's own frames may skip their clean-up.
    bool notify(QObject* receiver, QEvent* event) override;

    // All windows of the application go to the taskbar.
    static void Minimize();
    // Asks the message loop to end once the current handler has returned.
    static void Terminate();
    // Replaces what Terminate does (tests record it); an empty hook restores the quit request.
    static void SetTerminateHook(std::function<void()> hook);
};
