/*
 * Recorders and helpers that let a test stand in for the user and the system. The recorders and
 * the dialog scope each swap a handler in on construction, keep the one it displaced and put that
 * back on destruction, so nested ones must end in reverse order. A dialog call is logged first and
 * then takes the next queued answer. Mouse helpers all go through SendMouse, which delivers the
 * event before it returns.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

// Messages is declared before previous_, so it already exists when the sink goes in. The sink
// holds this object's address, so the object must stay in place until its destructor.
RecordingErrorSink::RecordingErrorSink()
    : previous_(SetErrorSink([this](const QString& message) { Messages << message; })) {}

RecordingErrorSink::~RecordingErrorSink() { SetErrorSink(std::move(previous_)); }

RecordingShell::RecordingShell()
    : previous_(SetShellHandler([this](const ShellRequest& request) {
          Requests.push_back(request);
          // Result is copied, not used up: with one answer queued, the first request gets that
          // answer and each later one gets Result.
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

namespace {

// The next answer of the queue; an empty queue means the dialog was not expected.
template <typename Answer>
Answer NextAnswer(std::deque<Answer>& answers, const char* what, const QString& name, Answer none) {
    if (answers.empty()) {
        // ADD_FAILURE marks the test failed but does not leave the function, so the caller still
        // needs a value to go on with.
        ADD_FAILURE() << "unexpected " << what << ": " << name.toStdString();
        return none;
    }
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

std::optional<QString> RecordingDialogs::InputBox(QWidget*, const QString& caption, const QString& prompt,
                                                  const QString& value) {
    Log.push_back({"input", prompt + "|" + value, caption});
    return NextAnswer(InputAnswers, "input box", caption, std::optional<QString>());
}

int RecordingDialogs::Ask(QWidget*, const QString& caption, const QString& text, const QStringList& buttons) {
    // Text and buttons share one field: "Save?" with Yes and No is logged as "Save?|Yes|No".
    Log.push_back({"ask", text + "|" + buttons.join(QLatin1Char('|')), caption});
    return NextAnswer(AskAnswers, "question", text, -1);
}

std::optional<QString> RecordingDialogs::OpenFolder(QWidget*, const QString& title, const QString& folder) {
    Log.push_back({"folder", folder, title});
    return NextAnswer(OpenAnswers, "folder dialog", title, std::optional<QString>());
}

std::optional<QString> RecordingDialogs::OpenDisc(QWidget*, const QString& title, const QString& folder,
                                                  const std::function<bool(const QString&)>&) {
    // The folder check is never called, so a queued answer is returned even if the check would
    // refuse it.
    Log.push_back({"disc", folder, title});
    return NextAnswer(OpenAnswers, "disc dialog", title, std::optional<QString>());
}

std::optional<QString> RecordingDialogs::OpenFile(QWidget*, const QString& title, const QString& folder,
                                                  const QString& filter) {
    Log.push_back({"open", folder + "|" + filter, title});
    return NextAnswer(OpenAnswers, "file dialog", title, std::optional<QString>());
}

ScopedDialogs::ScopedDialogs() {
    auto dialogs = std::make_unique<RecordingDialogs>();
    // Taken before the move, which leaves the local pointer empty.
    dialogs_ = dialogs.get();
    previous_ = SetDialogProvider(std::move(dialogs));
}

ScopedDialogs::~ScopedDialogs() { SetDialogProvider(std::move(previous_)); }

ScopedCurrentDir::ScopedCurrentDir(const QString& folder) : previous_(QDir::currentPath()) {
    // A failed change is reported, but the test runs on in the old folder.
    EXPECT_TRUE(QDir::setCurrent(folder)) << folder.toStdString();
}

ScopedCurrentDir::~ScopedCurrentDir() { QDir::setCurrent(previous_); }

void SendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
    const QPointF local(position);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

void Press(QWidget* widget, QPoint position, Qt::MouseButton button) {
    // On a press the held buttons already include the pressed one; on a release they no longer do.
    SendMouse(widget, QEvent::MouseButtonPress, position, button, button);
}

void Release(QWidget* widget, QPoint position, Qt::MouseButton button) {
    SendMouse(widget, QEvent::MouseButtonRelease, position, button, Qt::NoButton);
}

void Move(QWidget* widget, QPoint position, Qt::MouseButtons held) {
    SendMouse(widget, QEvent::MouseMove, position, Qt::NoButton, held);
}
