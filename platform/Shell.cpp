#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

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

bool IsAddress(const QString& target) {
    if (target.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)) return true;
    const QUrl url(target);
    // One-letter schemes are drive letters of a path, not addresses; a file: URL names a file.
    return url.isValid() && url.scheme().size() > 1 &&
           url.scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) != 0;
}

ShellHandler SetShellHandler(ShellHandler handler) {
    ShellHandler previous = std::move(Current());
    Current() = handler ? std::move(handler) : ShellHandler(DesktopShellOpen);
    return previous;
}

int ShellExecute(const ShellRequest& request) { return Current()(request); }

int DesktopShellOpen(const ShellRequest& request) {
    if (IsAddress(request.Target)) {
        QUrl url = QUrl::fromUserInput(request.Target);
        return QDesktopServices::openUrl(url) ? SHELL_OK : SE_ERR_NOASSOC;
    }
    const QFileInfo file(request.Target);
    if (!file.exists()) return SE_ERR_FNF;
    if (file.isFile() && file.isExecutable()) {
        const QStringList arguments = QProcess::splitCommand(request.Parameters);
        const QString folder = request.Folder.isEmpty() ? file.absolutePath() : request.Folder;
        return QProcess::startDetached(file.absoluteFilePath(), arguments, folder) ? SHELL_OK
                                                                                  : SE_ERR_NOASSOC;
    }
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
