/*
 * Opens a file for reading, on disk or inside a disc image, and hands back a descriptor with the
 * size to read, or the reason for a refusal. OpenReadableFile passes image paths to OpenInImage
 * and checks other files itself; ReadFileBytes builds on it to load the content in one piece. On
 * success the descriptor belongs to the caller, who must close it. A refusal after the open closes
 * it here and leaves Fd at -1.
 */
#include "platform/ReadableFile.h"

#include "platform/ImageFolders.h"
#include "platform/SystemCalls.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString SystemMessage(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// GiB is used only for exact multiples: 2048 MiB reads "2 GiB", but 1536 MiB stays "1536 MiB".
// Below that, the division drops any part of a MiB.
QString SizeText(qint64 bytes) {
    constexpr qint64 kMiB = 1024 * 1024;
    if (bytes >= 1024 * kMiB && bytes % (1024 * kMiB) == 0) return QStringLiteral("%1 GiB").arg(bytes / (1024 * kMiB));
    if (bytes >= kMiB) return QStringLiteral("%1 MiB").arg(bytes / kMiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

namespace {

QString TooLarge(qint64 sizeLimit) {
    return QStringLiteral("The file is larger than %1, the most this program reads of such a file")
        .arg(SizeText(sizeLimit));
}

// The folder's entry already tells the kind, size and offset, so refusals on those grounds come
// before the image is opened at all.
TReadableFile OpenInImage(const TImagePath& inImage, qint64 sizeLimit) {
    TReadableFile file;
    const TImageEntry entry = inImage.Folder->Entry(inImage.Relative);
    switch (entry.Type) {
        case TImageEntry::Kind::Missing:
            file.Missing = true;
            file.Error = SystemMessage(ENOENT);
            return file;
        case TImageEntry::Kind::Folder: file.Error = SystemMessage(EISDIR); return file;
        case TImageEntry::Kind::Other: file.Error = QStringLiteral("Not a regular file"); return file;
        case TImageEntry::Kind::File: break;
    }
    if (!entry.Error.isEmpty()) {
        file.Error = entry.Error;
        return file;
    }
    if (entry.Size > sizeLimit) {
        file.Error = TooLarge(sizeLimit);
        return file;
    }
    const int fd = Sys::Open(QFile::encodeName(inImage.Folder->ImagePath()).constData(),
                             O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        file.Error = SystemMessage(errno);
        return file;
    }
    struct stat status {};
    // The entry's offset holds only for the image as it was when its folder was read; in another
    // image it could point at other bytes. The check uses the open descriptor, so it concerns the
    // very file that will be read.
    if (::fstat(fd, &status) != 0 || !inImage.Folder->IsSameImage(status)) {
        file.Error = QStringLiteral("The disc image changed on disk since it was opened");
        Sys::Close(fd);
        return file;
    }
    if (::lseek(fd, entry.Offset, SEEK_SET) != entry.Offset) {
        // The message is made before Close, which may itself change errno.
        file.Error = SystemMessage(errno);
        Sys::Close(fd);
        return file;
    }
    file.Fd = fd;
    file.Size = entry.Size;
    file.Offset = entry.Offset;
    file.Bounded = true;
    return file;
}

}  // namespace

TReadableFile OpenReadableFile(const QString& path, qint64 sizeLimit) {
    if (const TImagePath inImage = FindImagePath(path); inImage.Folder) return OpenInImage(inImage, sizeLimit);
    TReadableFile file;
    const int fd = Sys::Open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        file.Missing = errno == ENOENT;
        file.Error = SystemMessage(errno);
        return file;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        file.Error = SystemMessage(errno);
        Sys::Close(fd);
        return file;
    }
    // Kind and size come from the open descriptor and not from the path, so replacing the file
    // under that name after the open does not matter. A file of exactly sizeLimit bytes passes.
    if (!S_ISREG(status.st_mode)) {
        file.Error = S_ISDIR(status.st_mode) ? SystemMessage(EISDIR) : QStringLiteral("Not a regular file");
        Sys::Close(fd);
        return file;
    }
    if (status.st_size > sizeLimit) {
        file.Error = TooLarge(sizeLimit);
        Sys::Close(fd);
        return file;
    }
    // A regular file does not block; reads go on as they always would.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.Fd = fd;
    file.Size = status.st_size;
    return file;
}

TFileBytes ReadFileBytes(const QString& path, qint64 sizeLimit) {
    TFileBytes result;
    const TReadableFile file = OpenReadableFile(path, sizeLimit);
    result.Missing = file.Missing;
    if (file.Fd < 0) {
        result.Error = file.Error;
        return result;
    }
    result.Bytes.resize(static_cast<qsizetype>(file.Size));
    qint64 done = 0;
    // A read may return less than was asked, so each one goes on where the last stopped. Asking
    // only for what is left of Size also keeps a file in a disc image from running on into the
    // bytes after it.
    while (done < file.Size) {
        const ssize_t got = Sys::Read(file.Fd, result.Bytes.data() + done, static_cast<size_t>(file.Size - done));
        if (got < 0) result.Error = SystemMessage(errno);
        if (got <= 0) break;
        done += got;
    }
    Sys::Close(file.Fd);
    result.Bytes.resize(static_cast<qsizetype>(done));
    return result;
}
