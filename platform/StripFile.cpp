/*
 * Opens a file once and serves reads at given offsets from that descriptor, which the shared
 * object owns and closes with its last reference. The size is taken at opening and bounds every
 * later read.
 */
#include "platform/StripFile.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::shared_ptr<TStripFile> TStripFile::Open(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EFOpenError(path);
    struct stat info {};
    // A folder can be opened read-only too, so it is turned away here.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw EFOpenError(path);
    }
    return std::shared_ptr<TStripFile>(new TStripFile(fd, static_cast<qint64>(info.st_size)));
}

TStripFile::~TStripFile() { ::close(fd_); }

QByteArray TStripFile::ReadAt(qint64 offset, qint64 count) const {
    if (offset < 0 || count <= 0 || offset >= size_) return {};
    // With size 100, offset 90 and count 20, 10 bytes are asked for.
    count = std::min(count, size_ - offset);
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    qint64 done = 0;
    while (done < count) {
        // pread leaves the descriptor's own position alone, so reads do not depend on each other's
        // order.
        const ssize_t got = ::pread(fd_, bytes.data() + done, static_cast<size_t>(count - done), offset + done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += got;
    }
    // Drops the uninitialized tail when an error or an early end stopped the loop.
    bytes.resize(static_cast<qsizetype>(done));
    return bytes;
}
