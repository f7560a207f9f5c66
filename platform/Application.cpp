/*
 * Delivers the application's events through Guard, and carries out its minimise and terminate
 * requests. Terminate runs the stored hook if there is one, and otherwise queues a quit.
 */
#include "platform/Application.h"

#include "platform/ErrorReport.h"
#include "platform/Fonts.h"

#include <QMetaObject>
#include <QWidget>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("discbrowser"));
    InstallFontSubstitutes();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false, the event not handled, unless Qt's notify returns.
    bool result = false;
    Guard([&] { result = QApplication::notify(receiver, event); });
    return result;
}

void TApplication::Minimize() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows are passed over, because showMinimized would also make them visible.
        if (window->isVisible()) window->showMinimized();
    }
}

namespace {

std::function<void()>& TerminateHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void TApplication::SetTerminateHook(std::function<void()> hook) { TerminateHook() = std::move(hook); }

void TApplication::Terminate() {
    if (TerminateHook()) {
        TerminateHook()();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
