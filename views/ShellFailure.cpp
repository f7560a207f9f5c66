/*
 * Turns a failed shell call into either an exception carrying the reason or, for a Windows program
 * with no association, a question that can lead to opening its folder through the shell.
 */
#include "views/ShellFailure.h"

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Shell.h"

#include <QFileInfo>

void ReportShellFailure(const ShellResult& result, const QString& target, const QString& failed) {
    if (!result.Failed()) return;
    if (result.Code != SE_ERR_NOASSOC || !IsWindowsProgram(target))
        throw Exception(QStringLiteral("%1: %2.").arg(failed, result.Reason));
    const QString text = QStringLiteral(
                             "%1.\n\nIt is a Windows program, and nothing on this system can run it. Its folder "
                             "can be shown, to copy it to a computer with Windows.")
                             .arg(failed);
    const QStringList buttons{QStringLiteral("Show folder"), QStringLiteral("Close")};
    // Answer 0 is the first button, Show folder; any other ends here quietly.
    if (Dialogs().Ask(ShellOwner(), ApplicationTitle(), text, buttons) != 0) return;
    // The folder of the file the shell was handed: for one on a disc image, the extracted copy.
    const QString folder = QFileInfo(result.Target).absolutePath();
    // A folder that fails to open comes back through this same function, with a message of its
    // own.
    ReportShellFailure(ShellOpen(folder, {}, {}, SW_SHOWNORMAL), folder,
                       QStringLiteral("The folder \"%1\" was not opened").arg(folder));
}
