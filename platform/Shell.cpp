#include "platform/Shell.h"

#include "platform/DesktopApplications.h"
#include "platform/DiscPath.h"
#include "platform/ImageFolders.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "platform/Variables.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QProgressDialog>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace {

QWidget*& Owner() {
    static QWidget* owner = nullptr;
    return owner;
}

ShellHandler& Current() {
    static ShellHandler handler = DesktopShellOpen;
    return handler;
}

// What the extracting thread shares with the window's.
struct Extraction {
    std::atomic<qint64> Done{0};
    std::atomic<qint64> Total{0};
    std::atomic<bool> Cancel{false};
    QString Result;
    std::exception_ptr Error;
};

constexpr int kProgressSteps = 1000;

// The path as a file of this machine, extracted off the window's thread when it lies in an image:
// a large folder takes long, and the window must go on painting and answering meanwhile.
QString ExtractedPath(const QString& path) {
    if (!FindImagePath(path).Folder) return path;
    QCoreApplication* application = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(application) || QThread::currentThread() != application->thread())
        return LocalPathFor(path);
    auto extraction = std::make_shared<Extraction>();
    QEventLoop loop;
    QProgressDialog dialog(QStringLiteral("Extracting %1 from the disc image...").arg(QFileInfo(path).fileName()),
                           QStringLiteral("Cancel"), 0, kProgressSteps, Owner());
    dialog.setWindowTitle(QStringLiteral("Install"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(500);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setValue(0);  // starts the countdown to showing it
    QObject::connect(&dialog, &QProgressDialog::canceled, [extraction] { extraction->Cancel = true; });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&dialog, extraction] {
        const qint64 total = extraction->Total;
        if (total > 0 && !dialog.wasCanceled()) dialog.setValue(int(extraction->Done * kProgressSteps / total));
    });
    tick.start(100);
    QThreadPool::globalInstance()->start([extraction, path, &loop] {
        try {
            extraction->Result = LocalPathFor(path, [extraction](qint64 done, qint64 total) {
                extraction->Done = done;
                extraction->Total = total;
                return !extraction->Cancel;
            });
        } catch (...) {
            extraction->Error = std::current_exception();
        }
        // The loop waits for this, so it is still there.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    if (extraction->Error) std::rethrow_exception(extraction->Error);
    return extraction->Result;
}

// Where a program given no folder starts: the release folder, wherever this program itself was
// started; for a program on a disc image, the root of its extracted copy, which is the folder
// the program was extracted with.
QString StartFolder(const QString& target, const QString& localTarget) {
    if (!FindImagePath(target).Folder) return Variables().ReleaseFolder;
    return QFileInfo(localTarget).absolutePath();
}

// Whether an application here runs the Windows program: one registered for the file's own type,
// where it has a type of its own, or for Windows programs at large, as Wine registers itself and
// runs every kind of them.
bool WindowsProgramRunsHere(const QString& path) {
    const QString windows = QStringLiteral("application/x-ms-dos-executable");
    const QMimeDatabase mime;
    QStringList types{windows};
    for (const QMimeType& type : {mime.mimeTypeForFile(path), mime.mimeTypeForName(windows)}) {
        // Plain text or plain bytes say nothing of a program: an editor opens them, never runs them.
        if (!type.isValid() || type.isDefault() || type.name() == QLatin1String("text/plain")) continue;
        types << type.name() << type.aliases();
    }
    return DesktopHasApplicationFor(types);
}

}  // namespace

ShellHandler SetShellHandler(ShellHandler handler) {
    ShellHandler previous = std::move(Current());
    Current() = handler ? std::move(handler) : ShellHandler(DesktopShellOpen);
    return previous;
}

ShellResult ShellExecute(const ShellRequest& request) {
    // A file on a disc image is handed over as a file of this machine, extracted on first use.
    ShellRequest local = request;
    try {
        local.Target = ExtractedPath(request.Target);
        if (!request.Folder.isEmpty())
            local.Folder = ExtractedPath(request.Folder);
        else if (!IsAddress(request.Target))
            local.Folder = StartFolder(request.Target, local.Target);
    } catch (const EExtractionCancelled&) {
        return {SHELL_CANCELLED, {}, {}};
    }
    ShellResult result = Current()(local);
    result.Target = local.Target;
    return result;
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

bool IsWindowsProgram(const QString& path) {
    if (IsAddress(path)) return false;
    static const QStringList kSuffixes{QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("msi"),
                                       QStringLiteral("bat"), QStringLiteral("cmd")};
    return kSuffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

ShellResult DesktopShellOpen(const ShellRequest& request) {
    if (IsAddress(request.Target)) {
        if (QDesktopServices::openUrl(QUrl::fromUserInput(request.Target))) return {};
        return {SE_ERR_NOASSOC, QStringLiteral("No program on this system is set to open such addresses"), {}};
    }
    struct stat status {};
    if (::stat(QFile::encodeName(request.Target).constData(), &status) != 0) {
        const int error = errno;
        return {error == EACCES || error == EPERM ? SE_ERR_ACCESSDENIED : SE_ERR_FNF, SystemMessage(error), {}};
    }
    const QString path = QFileInfo(request.Target).absoluteFilePath();
    QString notStarted;
    if (SystemCanRun(path)) {
        QProcess program;
        program.setProgram(path);
        program.setArguments(QProcess::splitCommand(request.Parameters));
        // A request always names its folder (the release folder when its caller gave none); one
        // made without ShellExecute starts in the current folder.
        program.setWorkingDirectory(request.Folder.isEmpty() ? QDir::currentPath() : request.Folder);
        if (program.startDetached()) return {};
        notStarted = program.errorString();
    } else if (IsWindowsProgram(path) && !WindowsProgramRunsHere(path)) {
        return {SE_ERR_NOASSOC, QStringLiteral("No program on this system runs Windows programs"), {}};
    }
    // A document, or a program this system cannot start: the program associated with it opens it.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return {};
    if (!notStarted.isEmpty()) return {ERROR_BAD_FORMAT, notStarted, {}};
    return {SE_ERR_NOASSOC, QStringLiteral("No program on this system is set to open this kind of file"), {}};
}

void SetShellOwner(QWidget* owner) { Owner() = owner; }

QWidget* ShellOwner() { return Owner(); }

ShellResult ShellOpen(const QString& Target, const QString& Parameters, const QString& Folder, int ShowMode) {
    ShellRequest request;
    request.Owner = Owner();
    request.Target = Target;
    request.Parameters = Parameters;
    request.Folder = Folder;
    request.ShowMode = ShowMode;
    return ShellExecute(request);
}
