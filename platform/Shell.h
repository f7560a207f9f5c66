#pragma once
// The shell: opens a program, document or address the way the desktop would. Targets are handed
// over as a file or address with an argument list, never as a shell command string.

#include <QString>
#include <functional>

class QWidget;

// Show commands a caller may ask for.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// Results: above 32 is success, as callers of the shell expect.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int ERROR_BAD_FORMAT = 11;  // a program that could not be started
constexpr int SE_ERR_NOASSOC = 31;
constexpr int SHELL_OK = 42;
// The person cancelled extracting the target from a disc image: nothing was opened.
constexpr int SHELL_CANCELLED = 1;

// The shell's answer: the result code, and for a failure the system's reason in its own words
// ("No such file or directory", "execv: Exec format error").
struct ShellResult {
    int Code = SHELL_OK;
    QString Reason;
    // The file or address ShellExecute handed the shell: for a file on a disc image, its
    // extracted copy.
    QString Target;

    // A cancelled extraction was the person's choice, not a failure.
    bool Failed() const { return Code <= 32 && Code != SHELL_CANCELLED; }
};

struct ShellRequest {
    QWidget* Owner = nullptr;  // the window the shell's own messages belong to; may be none
    QString Verb;              // empty: the default action
    QString Target;
    QString Parameters;
    QString Folder;
    int ShowMode = SW_SHOWNORMAL;
};

using ShellHandler = std::function<ShellResult(const ShellRequest&)>;

// Replaces the shell (tests record requests); returns the previous handler.
ShellHandler SetShellHandler(ShellHandler handler);

// Hands the request to the shell; a target or folder on a disc image is first extracted, and the
// shell is given the extracted copy. A program given no folder starts in the release folder (for
// one on a disc image, the folder extracted with it), wherever this program was started. Raises
// Exception when it cannot be extracted. In a program with windows the extraction runs on a
// thread of the pool while the window goes on, with a progress dialog, shown when it is expected
// to take more than half a second, whose Cancel stops it: the result is then SHELL_CANCELLED.
ShellResult ShellExecute(const ShellRequest& request);

// Whether the file is one the system starts by itself: executable, and a native program or a
// script that names its interpreter. Any other file is a document to open.
bool SystemCanRun(const QString& path);

// Whether the file is a Windows program by its name: a program, an installer package or a batch
// file (.exe, .com, .msi, .bat, .cmd). An address is none.
bool IsWindowsProgram(const QString& path);

// The desktop's own way of opening a target; the default handler. A program the system can run
// starts in the given folder (the current one when none is given); anything else, or a program
// that fails to start, opens with the program associated with it. A Windows program that no
// application here runs is not handed to the desktop, which would take it and do nothing: the
// result is SE_ERR_NOASSOC.
ShellResult DesktopShellOpen(const ShellRequest& request);

// The window that owns what the program itself opens through the shell: the main window.
void SetShellOwner(QWidget* owner);
QWidget* ShellOwner();

// Opens a program, document or address with the default action and the main window as owner;
// the texts pass whole. Returns the shell's result (above 32 on success).
ShellResult ShellOpen(const QString& Target, const QString& Parameters, const QString& Folder, int ShowMode);
