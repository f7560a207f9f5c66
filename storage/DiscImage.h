#pragma once
// An ISO 9660 disc image (with Joliet or Rock Ridge names) read in place, with no mounting and no
// privileges. Its directory is read once, through libarchive, when it is opened; each file is a
// run of the image's bytes, read where it lies. While the image is open its files are readable
// at its folder path, the image's path followed by "/".
//
// Programs cannot start from inside an image: a file or folder that is to be started or opened
// is extracted into a folder of the image's own under the user's cache folder, once, and used
// from there on.

#include "platform/ImageFolders.h"

#include <QHash>
#include <QString>
#include <memory>
#include <sys/stat.h>

// How an image's directory is read; neither reads ahead of what it needs, nor any file's bytes.
// A disc opened to be browsed reads it in blocks of a few of the image's own. A library's scan
// passes over many images to read a few small files of each: it reads the directory in the
// image's own blocks, so that nothing is brought in from the medium that the scan does not use.
enum class TImageReads { Browsing, Scanning };

class TDiscImage : public TImageFolder {
public:
    // Raises Exception with the reason when the file is not an image this program reads.
    static std::unique_ptr<TDiscImage> Open(const QString& path, TImageReads reads = TImageReads::Browsing);
    ~TDiscImage() override;
    TDiscImage(const TDiscImage&) = delete;
    TDiscImage& operator=(const TDiscImage&) = delete;

    // The image's folder path, ending in its separator: the release folder of its disc.
    QString Folder() const { return path_ + QLatin1Char('/'); }

    const QString& ImagePath() const override { return path_; }
    bool IsSameImage(const struct stat& status) const override;
    TImageEntry Entry(const QString& relativePath) const override;
    QStringList Names(const QString& relativeFolder) const override;
    // A file is extracted with the rest of its folder, so that an installer finds the files beside
    // it; a file in the image's root with the root's other files only, since the root holds every
    // program's folder. A folder is extracted whole. The root itself is the image: the desktop
    // opens it as it opens any disc image. What is missing stays a path that does not exist, for
    // the shell to report.
    QString LocalCopy(const QString& relativePath, const TExtractProgress& progress) override;

    // The folder under which this image's files are extracted.
    QString CacheFolder() const;

private:
    explicit TDiscImage(QString path);
    void ReadDirectory(int fd, TImageReads reads);
    void AddEntry(const QString& path, const TImageEntry& entry, mode_t mode);
    // The name's bytes as the image holds them: a path that is not UTF-8 is listed with U+FFFD
    // in its place, and extracted with its own bytes.
    QByteArray RawPath(const QString& path) const;
    void KeepRawPath(const QString& path, const QByteArray& raw);
    QString ExtractFolder(const QString& folder, const TExtractProgress& progress);

    QString path_;
    struct stat status_ {};
    QHash<QString, TImageEntry> entries_;
    QHash<QString, mode_t> modes_;
    QHash<QString, QStringList> names_;
    QHash<QString, QByteArray> rawPaths_;  // only the paths that are not UTF-8
    qint64 pathChars_ = 0;
};
