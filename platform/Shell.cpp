#include "platform/Shell.h"

#include "platform/DiscPath.h"
#include "platform/ImageFolders.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <cstring>
#include <limits>

namespace {

QWidget*& Owner() {
    static QWidget* owner = nullptr;
    return owner;
}

ShellHandler& Current() {
    static ShellHandler handler = DesktopShellOpen;
    return handler;
}

}  // namespace

ShellHandler SetShellHandler(ShellHandler handler) {
    ShellHandler previous = std::move(Current());
    Current() = handler ? std::move(handler) : ShellHandler(DesktopShellOpen);
    return previous;
}

int ShellExecute(const ShellRequest& request) {
    // A file on a disc image is handed over as a file of this machine, extracted on first use.
    ShellRequest local = request;
    local.Target = LocalPathFor(request.Target);
    if (!request.Folder.isEmpty()) local.Folder = LocalPathFor(request.Folder);
    return Current()(local);
}

bool SystemCanRun(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isExecutable()) return false;
    // Media that mark every file executable are common: only a native program or a script
    // that names its interpreter runs by itself.
    const TReadableFile opened = OpenReadableFile(path, std::numeric_limits<qint64>::max());
    if (opened.Fd < 0) return false;
    char start[4] = {};
    const ssize_t got = Sys::Read(opened.Fd, start, sizeof start);
    Sys::Close(opened.Fd);
    return (got >= 4 && std::memcmp(start,
                                    "\x7F"
                                    "ELF",
                                    4) == 0) ||
           (got >= 2 && std::memcmp(start, "#!", 2) == 0);
}

int DesktopShellOpen(const ShellRequest& request) {
    if (IsAddress(request.Target)) {
        QUrl url = QUrl::fromUserInput(request.Target);
        return QDesktopServices::openUrl(url) ? SHELL_OK : SE_ERR_NOASSOC;
    }
    const QFileInfo file(request.Target);
    if (!file.exists()) return SE_ERR_FNF;
    if (SystemCanRun(file.absoluteFilePath())) {
        const QStringList arguments = QProcess::splitCommand(request.Parameters);
        // With no folder given, a program starts in the current folder: the release folder.
        const QString folder = request.Folder.isEmpty() ? QDir::currentPath() : request.Folder;
        if (QProcess::startDetached(file.absoluteFilePath(), arguments, folder)) return SHELL_OK;
    }
    // A document, or a program this system cannot start: the program associated with it opens it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? SHELL_OK
                                                                                   : SE_ERR_NOASSOC;
}

void SetShellOwner(QWidget* owner) { Owner() = owner; }

int ShellOpen(const QString& Target, const QString& Parameters, const QString& Folder,
              int ShowMode) {
    ShellRequest request;
    request.Owner = Owner();
    request.Target = Target;
    request.Parameters = Parameters;
    request.Folder = Folder;
    request.ShowMode = ShowMode;
    return ShellExecute(request);
}
