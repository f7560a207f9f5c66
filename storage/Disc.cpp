/*
 * Turns a path into a folder to read a catalogue from, opening the disc image when the path is
 * one. OpenDisc looks at the type first and then takes the folder's or the image's way; each
 * failure is raised with the path as the caller gave it.
 */
#include "storage/Disc.h"

#include "platform/Exceptions.h"
#include "platform/ImageFolders.h"
#include "platform/ReadableFile.h"
#include "platform/SystemPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Exception CannotOpen(const QString& path, const QString& reason) {
    return Exception(QStringLiteral("%1: %2").arg(path, reason));
}

}  // namespace

TOpenedDisc OpenDisc(const QString& path, TImageReads reads) {
    // The path as the command line gave its bytes, which need not be UTF-8.
    const QByteArray bytes = SystemBytes(path);
    struct stat status {};
    // stat follows links, so a link is judged by what it points to.
    if (::stat(bytes.constData(), &status) != 0) throw CannotOpen(path, SystemMessage(errno));
    TOpenedDisc disc;
    if (S_ISDIR(status.st_mode)) {
        // The folder must be listable: its files are found by listing it when their case differs.
        DIR* listing = ::opendir(bytes.constData());
        if (!listing) throw CannotOpen(path, SystemMessage(errno));
        ::closedir(listing);
        const QString reachable = ReachablePath(path);
        if (reachable.isEmpty()) throw CannotOpen(path, SystemMessage(errno));
        const QString absolute = QDir(reachable).absolutePath();
        // The root already ends in the separator: "/" stays as it is, while "/media/disc" becomes
        // "/media/disc/".
        disc.ReleaseFolder = absolute.endsWith(QLatin1Char('/')) ? absolute : absolute + QLatin1Char('/');
        return disc;
    }
    if (!S_ISREG(status.st_mode)) throw CannotOpen(path, QStringLiteral("neither a folder nor a disc image"));
    // Opened only to learn whether it can be read, and why not. O_NONBLOCK keeps the open from
    // hanging should a FIFO have taken the file's place since the stat.
    const int fd = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw CannotOpen(path, SystemMessage(errno));
    ::close(fd);
    const QString reachable = ReachablePath(path);
    if (reachable.isEmpty()) throw CannotOpen(path, SystemMessage(errno));
    try {
        disc.Image = TDiscImage::Open(reachable, reads);
    } catch (const Exception& e) {
        throw CannotOpen(path, QStringLiteral("not a disc image this program reads (%1)").arg(e.Message()));
    }
    // This path depends on the image, whose destructor detaches its folder, so the image must be
    // kept as long as the path is read.
    disc.ReleaseFolder = disc.Image->Folder();
    return disc;
}

bool IsDiscImageFolder(const QString& releaseFolder) { return FindImagePath(releaseFolder).Folder != nullptr; }
