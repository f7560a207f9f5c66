#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

RecordingErrorSink::RecordingErrorSink()
    : previous_(SetErrorSink([this](const QString& message) { Messages << message; })) {}

RecordingErrorSink::~RecordingErrorSink() { SetErrorSink(std::move(previous_)); }

RecordingShell::RecordingShell()
    : previous_(SetShellHandler([this](const ShellRequest& request) {
          Requests.push_back(request);
          if (Answers.empty()) return Result;
          ShellResult answer = Answers.front();
          Answers.pop_front();
          return answer;
      })) {}

RecordingShell::~RecordingShell() { SetShellHandler(std::move(previous_)); }

void RecordingDialogs::ShowError(const QString& message) { Log.push_back({"error", message, {}}); }

void RecordingDialogs::ShowMessage(const QString& text, const QString& caption) {
    Log.push_back({"message", text, caption});
}

std::optional<QString> RecordingDialogs::InputBox(QWidget*, const QString& caption,
                                                  const QString& prompt, const QString& value) {
    Log.push_back({"input", prompt + "|" + value, caption});
    if (InputAnswers.empty()) {
        ADD_FAILURE() << "unexpected input box: " << caption.toStdString();
        return std::nullopt;
    }
    auto answer = InputAnswers.front();
    InputAnswers.pop_front();
    return answer;
}

int RecordingDialogs::Ask(QWidget*, const QString& caption, const QString& text, const QStringList& buttons) {
    Log.push_back({"ask", text + "|" + buttons.join(QLatin1Char('|')), caption});
    if (AskAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return -1;
    }
    const int answer = AskAnswers.front();
    AskAnswers.pop_front();
    return answer;
}

std::optional<QString> RecordingDialogs::OpenFolder(QWidget*, const QString& title, const QString& folder) {
    Log.push_back({"folder", folder, title});
    if (OpenAnswers.empty()) {
        ADD_FAILURE() << "unexpected folder dialog: " << title.toStdString();
        return std::nullopt;
    }
    auto answer = OpenAnswers.front();
    OpenAnswers.pop_front();
    return answer;
}

std::optional<QString> RecordingDialogs::OpenFile(QWidget*, const QString& title,
                                                  const QString& folder, const QString& filter) {
    Log.push_back({"open", folder + "|" + filter, title});
    if (OpenAnswers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
        return std::nullopt;
    }
    auto answer = OpenAnswers.front();
    OpenAnswers.pop_front();
    return answer;
}

ScopedDialogs::ScopedDialogs() {
    auto dialogs = std::make_unique<RecordingDialogs>();
    dialogs_ = dialogs.get();
    previous_ = SetDialogProvider(std::move(dialogs));
}

ScopedDialogs::~ScopedDialogs() { SetDialogProvider(std::move(previous_)); }

ScopedCurrentDir::ScopedCurrentDir(const QString& folder) : previous_(QDir::currentPath()) {
    EXPECT_TRUE(QDir::setCurrent(folder)) << folder.toStdString();
}

ScopedCurrentDir::~ScopedCurrentDir() { QDir::setCurrent(previous_); }

void SendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    const QPointF local(position);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

void Press(QWidget* widget, QPoint position, Qt::MouseButton button) {
    SendMouse(widget, QEvent::MouseButtonPress, position, button, button);
}

void Release(QWidget* widget, QPoint position, Qt::MouseButton button) {
    SendMouse(widget, QEvent::MouseButtonRelease, position, button, Qt::NoButton);
}

void Move(QWidget* widget, QPoint position, Qt::MouseButtons held) {
    SendMouse(widget, QEvent::MouseMove, position, Qt::NoButton, held);
}
