#pragma once
// An open picture strip. Its entries are located by their headers when the strip is loaded and
// their bytes are read again only when a picture is drawn or saved, so a disc's pictures cost
// no memory until they are used. The file stays open while any picture needs it: replacing the
// file on disk (as a save does) leaves these bytes as they were read.

#include <QByteArray>
#include <QString>
#include <memory>

class TStripFile {
public:
    // Raises "Cannot open file %s" when the file cannot be opened.
    static std::shared_ptr<TStripFile> Open(const QString& path);
    ~TStripFile();
    TStripFile(const TStripFile&) = delete;
    TStripFile& operator=(const TStripFile&) = delete;

    qint64 Size() const { return size_; }
    // The bytes at the offset; fewer at the end of the file or when it cannot be read.
    QByteArray ReadAt(qint64 offset, qint64 count) const;

private:
    TStripFile(int fd, qint64 size) : fd_(fd), size_(size) {}
    int fd_;
    qint64 size_;
};
