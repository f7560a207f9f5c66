#include "storage/Disc.h"

#include "platform/Exceptions.h"
#include "platform/ImageFolders.h"
#include "platform/ReadableFile.h"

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

TOpenedDisc OpenDisc(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) throw CannotOpen(path, SystemMessage(errno));
    TOpenedDisc disc;
    if (S_ISDIR(status.st_mode)) {
        // The folder must be listable: its files are found by listing it when their case differs.
        DIR* listing = ::opendir(QFile::encodeName(path).constData());
        if (!listing) throw CannotOpen(path, SystemMessage(errno));
        ::closedir(listing);
        const QString absolute = QDir(path).absolutePath();
        disc.ReleaseFolder = absolute.endsWith(QLatin1Char('/')) ? absolute : absolute + QLatin1Char('/');
        return disc;
    }
    if (!S_ISREG(status.st_mode)) throw CannotOpen(path, QStringLiteral("neither a folder nor a disc image"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw CannotOpen(path, SystemMessage(errno));
    ::close(fd);
    try {
        disc.Image = TDiscImage::Open(path);
    } catch (const Exception& e) {
        throw CannotOpen(path, QStringLiteral("not a disc image this program reads (%1)").arg(e.Message()));
    }
    disc.ReleaseFolder = disc.Image->Folder();
    return disc;
}

bool IsDiscImageFolder(const QString& releaseFolder) { return FindImagePath(releaseFolder).Folder != nullptr; }
