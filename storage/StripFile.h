#pragma once
// An open picture strip. Its entries are located by their headers when the strip is loaded and
// their bytes are read again only when a picture is drawn or saved, so a disc's pictures cost
// no memory until they are used.
//
// A disc may have thousands of strips, more than the system lets a process hold open: only the
// strips read most recently keep their file open, and a strip whose file was closed opens it
// again by name when it is next read, making sure it is still the very file that was read.

#include "platform/PictureSource.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <sys/stat.h>

class TStripFile : public TPictureSource {
public:
    // Raises "Cannot open file %s" when there is no such file, and "Cannot read file %s: reason"
    // when it cannot be read, is not a regular file or is larger than `sizeLimit`.
    static std::shared_ptr<TStripFile> Open(const QString& path, qint64 sizeLimit);
    // A strip just written to the path, known by the status of the file that was written; its
    // file is opened when it is first read.
    static std::shared_ptr<TStripFile> Written(const QString& path, const struct stat& status);
    ~TStripFile() override;
    TStripFile(const TStripFile&) = delete;
    TStripFile& operator=(const TStripFile&) = delete;

    const QString& Path() const { return path_; }
    qint64 Size() const { return size_; }
    // The bytes at the offset; fewer only at the end of the file. Raises "Cannot read file %s:
    // reason" when the file cannot be read, or is no longer the file that was read.
    QByteArray ReadAt(qint64 offset, qint64 count) const override;

    // How many strips hold their file open now.
    static int OpenFiles();
    // The most strips that hold their file open at once.
    static constexpr int kOpenFileLimit = 32;

private:
    // `status` is the file's that holds the strip: a disc image holds it at `offset`.
    TStripFile(QString path, const struct stat& status, qint64 offset, qint64 size);
    // The open file, opened again when it was closed to make room for another strip. Called
    // with the pool's lock held.
    int OpenedFile() const;
    void CloseFile() const;
    friend struct StripFilePool;

    QString path_;
    qint64 size_;
    qint64 offset_;    // of the strip's first byte in its file
    qint64 fileSize_;  // the whole file's, which tells whether it is still the file that was read
    dev_t device_;
    ino_t inode_;
    struct timespec modified_;
    mutable int fd_ = -1;
    mutable int readers_ = 0;  // reads under way, which keep the file open; guarded by the pool's lock
};
