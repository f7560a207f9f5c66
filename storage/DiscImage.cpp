#include "storage/DiscImage.h"

#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "storage/DiscImageDirectory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

// Eight of the image's blocks: a folder's records in one read, while the block libarchive reads
// where each file begins (as it passes over the file) stays small.
constexpr size_t kArchiveBlock = 16 * 1024;
// A scan's block: the image's own, so that the directory is read and no more.
constexpr size_t kScanningBlock = 2048;

struct ArchiveCloser {
    archive* reader;
    ~ArchiveCloser() { archive_read_free(reader); }
};

struct FileCloser {
    int fd;
    ~FileCloser() {
        if (fd >= 0) Sys::Close(fd);
    }
};

QString ArchiveMessage(archive* reader) {
    const char* message = archive_error_string(reader);
    return message ? QString::fromLocal8Bit(message) : QStringLiteral("The image cannot be read");
}

// The paths of an image's entries, in characters: the limit's entries at a depth of a few folders
// of long names. A tree of deep folders would otherwise grow its paths with the square of its depth.
constexpr qint64 kImagePathCharsLimit = 32000000;

// "install/./tools/" -> "install/tools", in the image's own bytes; empty for the root, none for a
// name that climbs out.
std::optional<QByteArray> CleanPath(const QByteArray& path) {
    QList<QByteArray> parts;
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || part == ".") continue;
        if (part == "..") return std::nullopt;
        parts << part;
    }
    return parts.join('/');
}

// Whether a file that starts where an extent of a split file does reads as one run of the image:
// a split file whose extents follow one another, or a file that is that one extent.
bool IsOneRun(const TImageDirectory& directory, const TImageEntry& file) {
    const auto at = directory.SplitExtents.lower_bound({file.Offset, 0});
    if (at == directory.SplitExtents.end() || at->first != file.Offset) return true;  // no split file there
    if (directory.SplitExtents.count({file.Offset, file.Size})) return true;
    const auto split = directory.SplitFiles.find(file.Offset);
    if (split == directory.SplitFiles.end() || split->second.empty()) return false;
    qint64 end = file.Offset;
    for (const TImageExtent& extent : split->second) {
        if (extent.Offset != end) return false;
        end += extent.Size;
    }
    return end - file.Offset == file.Size;
}

QString ParentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString NameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString ShortHash(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

}  // namespace

TDiscImage::TDiscImage(QString path) : path_(std::move(path)) {}

TDiscImage::~TDiscImage() { DetachImageFolder(this); }

std::unique_ptr<TDiscImage> TDiscImage::Open(const QString& path, TImageReads reads) {
    std::unique_ptr<TDiscImage> image(new TDiscImage(QFileInfo(path).absoluteFilePath()));
    const int fd = Sys::Open(QFile::encodeName(image->path_).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw Exception(SystemMessage(errno));
    FileCloser closer{fd};
    if (::fstat(fd, &image->status_) != 0) throw Exception(SystemMessage(errno));
    if (!S_ISREG(image->status_.st_mode)) throw Exception(QStringLiteral("Not a regular file"));
    image->ReadDirectory(fd, reads);
    AttachImageFolder(image.get());
    return image;
}

void TDiscImage::ReadDirectory(int fd, TImageReads reads) {
    const bool scanning = reads == TImageReads::Scanning;
    // The directory is read where it lies, and nothing of the files after it: the kernel's
    // read-ahead would bring in a few hundred kilobytes where each file begins.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    // Every length the image claims is checked before libarchive sizes a buffer by it.
    const TImageDirectory directory = SurveyImageDirectory(fd, status_.st_size);
    archive* reader = archive_read_new();
    if (!reader) throw Exception(SystemMessage(ENOMEM));
    ArchiveCloser closer{reader};
    archive_read_support_format_iso9660(reader);
    if (archive_read_open_fd(reader, fd, scanning ? kScanningBlock : kArchiveBlock) != ARCHIVE_OK)
        throw Exception(ArchiveMessage(reader));
    AddEntry({}, {TImageEntry::Kind::Folder, 0, 0, {}}, 0755);
    for (;;) {
        archive_entry* entry = nullptr;
        const int next = archive_read_next_header(reader, &entry);
        if (next == ARCHIVE_EOF) break;
        if (next < ARCHIVE_WARN) throw Exception(ArchiveMessage(reader));
        const char* name = archive_entry_pathname(entry);
        const std::optional<QByteArray> raw = CleanPath(QByteArray(name ? name : ""));
        if (!raw || raw->isEmpty()) continue;  // the root, or a name no path can reach
        const QString path = QString::fromUtf8(*raw);
        pathChars_ += path.size();
        if (pathChars_ > kImagePathCharsLimit)
            throw Exception(QStringLiteral("The image's paths hold more than %1 million characters")
                                .arg(kImagePathCharsLimit / 1000000));
        if (path.toUtf8() != *raw) KeepRawPath(path, *raw);
        const mode_t mode = archive_entry_perm(entry);
        if (const char* target = archive_entry_hardlink(entry)) {
            // The same bytes as a file named before it.
            const std::optional<QByteArray> first = CleanPath(QByteArray(target));
            const TImageEntry same = first ? Entry(QString::fromUtf8(*first)) : TImageEntry{};
            if (same.Type == TImageEntry::Kind::File) AddEntry(path, same, mode);
            continue;
        }
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            AddEntry(path, {TImageEntry::Kind::Folder, 0, 0, {}}, mode);
            continue;
        }
        if (archive_entry_filetype(entry) != AE_IFREG) {
            AddEntry(path, {TImageEntry::Kind::Other, 0, 0, {}}, mode);
            continue;
        }
        TImageEntry file{TImageEntry::Kind::File, 0, archive_entry_size(entry), {}};
        if (file.Size > 0) {
            // libarchive stands at the file's first byte once it has read its header, without
            // reading the file: a file is read in place when a record of the directory puts one
            // of that size there. A compressed file's record holds fewer bytes than it reads as.
            file.Offset = archive_filter_bytes(reader, 0);
            const bool inPlace = directory.FileExtents.count({file.Offset, file.Size}) > 0 ||
                                 directory.SplitFiles.count(file.Offset) > 0;
            if (!inPlace)
                file.Error =
                    QStringLiteral("The file is not stored in the disc image as it is read (it may be compressed)");
            else if (!IsOneRun(directory, file))
                file.Error = QStringLiteral(
                    "The file is stored in pieces apart from one another in the disc image, which this program does "
                    "not read");
            else if (file.Offset > status_.st_size - file.Size)
                file.Error = QStringLiteral("The file ends past the end of the disc image: the image is cut short");
        }
        AddEntry(path, file, mode);
    }
}

void TDiscImage::KeepRawPath(const QString& path, const QByteArray& raw) {
    // Each folder on the way keeps its own bytes too; U+FFFD never stands for a separator.
    const QStringList names = path.split(QLatin1Char('/'));
    const QList<QByteArray> rawNames = raw.split('/');
    if (names.size() != rawNames.size()) return;
    QString prefix;
    QByteArray rawPrefix;
    for (qsizetype i = 0; i < names.size(); ++i) {
        prefix += (i ? QStringLiteral("/") : QString()) + names[i];
        rawPrefix += (i ? QByteArray("/") : QByteArray()) + rawNames[i];
        if (prefix.toUtf8() != rawPrefix) rawPaths_.insert(prefix, rawPrefix);
    }
}

QByteArray TDiscImage::RawPath(const QString& path) const {
    const auto raw = rawPaths_.constFind(path);
    return raw != rawPaths_.cend() ? *raw : path.toUtf8();
}

void TDiscImage::AddEntry(const QString& path, const TImageEntry& entry, mode_t mode) {
    const bool known = entries_.contains(path);
    entries_.insert(path, entry);
    modes_.insert(path, mode);
    if (path.isEmpty() || known) return;
    // A folder the directory names only through what it holds still lists it.
    const QString parent = ParentOf(path);
    if (!entries_.contains(parent)) AddEntry(parent, {TImageEntry::Kind::Folder, 0, 0, {}}, 0755);
    names_[parent] << NameOf(path);
}

bool TDiscImage::IsSameImage(const struct stat& status) const {
    return status.st_dev == status_.st_dev && status.st_ino == status_.st_ino && status.st_size == status_.st_size &&
           status.st_mtim.tv_sec == status_.st_mtim.tv_sec && status.st_mtim.tv_nsec == status_.st_mtim.tv_nsec;
}

TImageEntry TDiscImage::Entry(const QString& relativePath) const { return entries_.value(relativePath); }

QStringList TDiscImage::Names(const QString& relativeFolder) const { return names_.value(relativeFolder); }

QString TDiscImage::CacheFolder() const {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // The same image, unchanged, always finds what was extracted from it before.
    const QByteArray identity =
        QFile::encodeName(path_) + '\0' + QByteArray::number(quint64(status_.st_dev)) + '\0' +
        QByteArray::number(quint64(status_.st_ino)) + '\0' + QByteArray::number(qint64(status_.st_size)) + '\0' +
        QByteArray::number(qint64(status_.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(status_.st_mtim.tv_nsec));
    return cache + QStringLiteral("/discbrowser/images/") + QFileInfo(path_).fileName() + QLatin1Char('-') +
           ShortHash(identity);
}

QString TDiscImage::LocalCopy(const QString& relativePath, const TExtractProgress& progress) {
    if (relativePath.isEmpty()) return path_;
    const TImageEntry entry = Entry(relativePath);
    if (entry.Type != TImageEntry::Kind::File && entry.Type != TImageEntry::Kind::Folder)
        return Folder() + relativePath;
    const QString folder = entry.Type == TImageEntry::Kind::Folder ? relativePath : ParentOf(relativePath);
    const QString local = ExtractFolder(folder, progress);
    return folder == relativePath
               ? local
               : local + QLatin1Char('/') + relativePath.mid(folder.isEmpty() ? 0 : folder.size() + 1);
}

namespace {

// Copies a run of the image's bytes to a new file; false with errno set when it cannot. The copy
// is made durable with the rest of its folder, before the folder is renamed into place.
// `advance` is told of each piece copied and answers false to stop (errno is then ECANCELED).
bool CopyOut(int image, const TImageEntry& entry, const QByteArray& to, mode_t mode,
             const std::function<bool(qint64)>& advance) {
    const int fd = Sys::Open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return false;
    FileCloser closer{fd};
    std::vector<char> buffer(1024 * 1024);
    for (qint64 done = 0; done < entry.Size;) {
        const size_t want =
            static_cast<size_t>(std::min<qint64>(static_cast<qint64>(buffer.size()), entry.Size - done));
        const ssize_t got = Sys::PRead(image, buffer.data(), want, entry.Offset + done);
        if (got <= 0) {
            if (got == 0) errno = EIO;  // the image ended before the file did
            return false;
        }
        if (!Sys::WriteAll(fd, buffer.data(), static_cast<size_t>(got))) return false;
        done += got;
        if (!advance(got)) {
            errno = ECANCELED;
            return false;
        }
    }
    return true;
}

// Why the path cannot be trusted as a folder of the cache, looked at without following a link;
// empty when it is a folder of this user's that no one else may write in.
QString Untrusted(const QByteArray& path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) return SystemMessage(errno);
    if (S_ISLNK(status.st_mode)) return QStringLiteral("it is a link");
    if (!S_ISDIR(status.st_mode)) return QStringLiteral("it is not a folder");
    if (status.st_uid != ::geteuid()) return QStringLiteral("it belongs to another user");
    if (status.st_mode & (S_IWGRP | S_IWOTH)) return QStringLiteral("others may write in it");
    return {};
}

int RemoveOne(const char* path, const struct stat*, int type, struct FTW*) {
    return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}

// Removes a folder and what it holds, never following a link out of it.
void RemoveTree(const QByteArray& path) { ::nftw(path.constData(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS); }

// A partial extraction holds a lock on its folder while it runs: a folder whose lock can be
// taken was left by a run that was killed, and is removed.
void RemoveLeftovers(const QByteArray& home) {
    DIR* listing = ::opendir(home.constData());
    if (!listing) return;
    QList<QByteArray> leftovers;
    while (const dirent* entry = ::readdir(listing))
        if (std::strncmp(entry->d_name, ".partial-", 9) == 0) leftovers << home + '/' + entry->d_name;
    ::closedir(listing);
    for (const QByteArray& leftover : leftovers) {
        const int fd = ::open(leftover.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) RemoveTree(leftover);
        ::close(fd);
    }
}

// The folder being extracted into: locked while it lives, removed unless it was kept.
struct PartialFolder {
    QByteArray Path;
    int Fd = -1;
    bool Keep = false;
    ~PartialFolder() {
        if (!Keep && !Path.isEmpty()) RemoveTree(Path);
        if (Fd >= 0) ::close(Fd);
    }
};

}  // namespace

QString TDiscImage::ExtractFolder(const QString& folder, const TExtractProgress& progress) {
    const QString home = CacheFolder();
    const QString target =
        home + QLatin1Char('/') +
        (folder.isEmpty() ? QStringLiteral("root") : NameOf(folder) + QLatin1Char('-') + ShortHash(folder.toUtf8()));
    const QString source = folder.isEmpty() ? QStringLiteral("the root") : folder;
    auto fail = [&](const QString& reason) {
        return Exception(QStringLiteral("The folder %1 of the disc image %2 could not be extracted to %3: %4.")
                             .arg(source, path_, home, reason));
    };
    // The cache's own folders are made by this user, for this user: one planted by someone else,
    // or a link on the way, would hand them what is extracted or what is started.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!QDir().mkpath(cache)) throw fail(QStringLiteral("the folder cannot be created"));
    QByteArray at = QFile::encodeName(cache);
    for (const QString& part : {QStringLiteral("discbrowser"), QStringLiteral("images"), QFileInfo(home).fileName()}) {
        at += '/' + QFile::encodeName(part);
        if (::mkdir(at.constData(), 0700) != 0 && errno != EEXIST) throw fail(SystemMessage(errno));
        const QString why = Untrusted(at);
        if (!why.isEmpty()) throw fail(QStringLiteral("%1 cannot be trusted: %2").arg(QFile::decodeName(at), why));
    }
    const QByteArray targetBytes = QFile::encodeName(target);
    struct stat existing {};
    if (::lstat(targetBytes.constData(), &existing) == 0) {
        // Extracted before, whole: it is renamed into place only when done.
        const QString why = Untrusted(targetBytes);
        if (why.isEmpty()) return target;
        throw fail(QStringLiteral("%1 cannot be trusted: %2").arg(target, why));
    }
    RemoveLeftovers(at);

    PartialFolder partial;
    QByteArray name = at + "/.partial-XXXXXX";
    if (!::mkdtemp(name.data())) throw fail(SystemMessage(errno));
    partial.Path = name;
    partial.Fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat own {};
    if (partial.Fd < 0 || ::flock(partial.Fd, LOCK_EX) != 0 || ::fstat(partial.Fd, &own) != 0)
        throw fail(SystemMessage(errno));
    // Another run took it for a leftover between its making and its lock.
    if (own.st_nlink == 0) throw fail(QStringLiteral("another run of the program removed it; try again"));

    const int image = Sys::Open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (image < 0) throw fail(SystemMessage(errno));
    FileCloser closer{image};
    struct stat status {};
    if (::fstat(image, &status) != 0 || !IsSameImage(status))
        throw fail(QStringLiteral("the image changed on disk since it was opened"));

    const QString prefix = folder + QLatin1Char('/');
    QStringList paths;
    for (auto entry = entries_.cbegin(); entry != entries_.cend(); ++entry) {
        const QString& path = entry.key();
        if (folder.isEmpty()
                ? !path.isEmpty() && !path.contains(QLatin1Char('/')) && entry->Type == TImageEntry::Kind::File
                : path.startsWith(prefix))
            paths << path;
    }
    std::sort(paths.begin(), paths.end());  // a folder before what it holds
    // What the progress counts: each shared extent once.
    qint64 total = 0;
    {
        QSet<std::pair<qint64, qint64>> extents;
        for (const QString& path : paths) {
            const TImageEntry entry = entries_.value(path);
            if (entry.Type == TImageEntry::Kind::File && !extents.contains({entry.Offset, entry.Size})) {
                extents.insert({entry.Offset, entry.Size});
                total += entry.Size;
            }
        }
    }
    qint64 done = 0;
    const auto advance = [&](qint64 bytes) {
        done += bytes;
        return !progress || progress(done, total);
    };
    if (!advance(0)) throw EExtractionCancelled();
    const qsizetype rawPrefix = folder.isEmpty() ? 0 : RawPath(folder).size() + 1;
    // Entries that share an extent (hard links) are one file: it is written once and linked.
    QHash<std::pair<qint64, qint64>, QByteArray> written;
    qint64 writtenBytes = 0;
    for (const QString& path : paths) {
        const TImageEntry entry = entries_.value(path);
        const QByteArray to = partial.Path + '/' + RawPath(path).mid(rawPrefix);
        const mode_t mode = modes_.value(path) & 0755;
        if (entry.Type == TImageEntry::Kind::Folder) {
            if (::mkdir(to.constData(), mode | 0700) != 0) throw fail(SystemMessage(errno));
        } else if (entry.Type == TImageEntry::Kind::File) {
            if (!entry.Error.isEmpty()) throw fail(path + QStringLiteral(": ") + entry.Error);
            const std::pair<qint64, qint64> extent{entry.Offset, entry.Size};
            const auto first = written.constFind(extent);
            if (entry.Size > 0 && first != written.cend() && Sys::Link(first->constData(), to.constData()) == 0)
                continue;
            // Files whose extents overlap could otherwise write many times the image's size.
            if (entry.Size > status_.st_size - writtenBytes)
                throw fail(QStringLiteral("its files would take more than the image's own %1 bytes")
                               .arg(qint64(status_.st_size)));
            if (!CopyOut(image, entry, to, mode | 0600, advance)) {
                if (errno == ECANCELED) throw EExtractionCancelled();
                throw fail(path + QStringLiteral(": ") + SystemMessage(errno));
            }
            writtenBytes += entry.Size;
            if (entry.Size > 0 && first == written.cend()) written.insert(extent, to);
        }
        // A link or a device is left out: nothing extracted may lead outside what was extracted.
    }
    // An installer that a power cut left empty would fail for good: the copies are made durable,
    // all at once, before the folder takes its name.
    if (::syncfs(partial.Fd) != 0) throw fail(SystemMessage(errno));
    if (Sys::Rename(partial.Path.constData(), targetBytes.constData()) != 0) {
        // Another run of the program extracted the same folder first: its copy is as good.
        if (Untrusted(targetBytes).isEmpty()) return target;
        throw fail(SystemMessage(errno));
    }
    partial.Keep = true;
    return target;
}
