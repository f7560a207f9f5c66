#pragma once
// Seams answered by tests: recorded error reports, shell requests and dialogs, and helpers to
// send mouse events and change the current directory for one test.

#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Shell.h"

#include <QEvent>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class QWidget;

// Records every error report while it lives.
class RecordingErrorSink {
public:
    RecordingErrorSink();
    ~RecordingErrorSink();
    QStringList Messages;

private:
    ErrorSink previous_;
};

// Records every shell request while it lives and answers from Answers in turn, then with Result:
// a failure is answered with its code and the reason the system would give.
class RecordingShell {
public:
    RecordingShell();
    ~RecordingShell();
    std::vector<ShellRequest> Requests;
    std::deque<ShellResult> Answers;
    ShellResult Result;

private:
    ShellHandler previous_;
};

// Records dialogs and answers them from queues; an unexpected dialog fails the test.
class RecordingDialogs final : public DialogProvider {
public:
    struct Shown {
        QString Kind;  // "error", "message", "input", "ask", "open", "folder", "disc"
        QString Text;
        QString Caption;
    };
    std::vector<Shown> Log;
    std::deque<std::optional<QString>> InputAnswers;
    std::deque<std::optional<QString>> OpenAnswers;  // file and folder dialogs alike
    std::deque<int> AskAnswers;                      // the index of the button chosen, or -1

    void ShowError(const QString& message) override;
    void ShowMessage(const QString& text, const QString& caption) override;
    std::optional<QString> InputBox(QWidget* owner, const QString& caption, const QString& prompt,
                                    const QString& value) override;
    int Ask(QWidget* owner, const QString& caption, const QString& text, const QStringList& buttons) override;
    std::optional<QString> OpenFolder(QWidget* owner, const QString& title, const QString& folder) override;
    std::optional<QString> OpenDisc(QWidget* owner, const QString& title, const QString& folder,
                                    const std::function<bool(const QString&)>& acceptsFolder) override;
    std::optional<QString> OpenFile(QWidget* owner, const QString& title, const QString& folder,
                                    const QString& filter) override;
};

// Installs a RecordingDialogs while it lives.
class ScopedDialogs {
public:
    ScopedDialogs();
    ~ScopedDialogs();
    RecordingDialogs& operator*() { return *dialogs_; }
    RecordingDialogs* operator->() { return dialogs_; }

private:
    RecordingDialogs* dialogs_;
    std::unique_ptr<DialogProvider> previous_;
};

// Makes the folder the current directory while it lives.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const QString& folder);
    ~ScopedCurrentDir();

private:
    QString previous_;
};

// Sends a mouse event straight to the widget, as the window system would after hit-testing.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Press(QWidget* widget, QPoint position, Qt::MouseButton button = Qt::LeftButton);
void Release(QWidget* widget, QPoint position, Qt::MouseButton button = Qt::LeftButton);
void Move(QWidget* widget, QPoint position, Qt::MouseButtons held = Qt::NoButton);
