#include "storage/DiscImage.h"

#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Large enough that the directory of a full disc is read in a few dozen reads.
constexpr size_t kArchiveBlock = 64 * 1024;
// The first bytes of a file, compared with what libarchive read, prove where the file lies.
constexpr size_t kProofBytes = 4096;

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

// "install/./tools/" -> "install/tools"; empty for the root, none for a name that climbs out.
std::optional<QString> CleanPath(const QString& path) {
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) return std::nullopt;
        parts << part;
    }
    return parts.join(QLatin1Char('/'));
}

QString EntryPath(archive_entry* entry) {
    if (const char* utf8 = archive_entry_pathname_utf8(entry)) return QString::fromUtf8(utf8);
    const char* raw = archive_entry_pathname(entry);
    return raw ? QFile::decodeName(raw) : QString();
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

std::unique_ptr<TDiscImage> TDiscImage::Open(const QString& path) {
    std::unique_ptr<TDiscImage> image(new TDiscImage(QFileInfo(path).absoluteFilePath()));
    const int fd = Sys::Open(QFile::encodeName(image->path_).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw Exception(SystemMessage(errno));
    FileCloser closer{fd};
    if (::fstat(fd, &image->status_) != 0) throw Exception(SystemMessage(errno));
    if (!S_ISREG(image->status_.st_mode)) throw Exception(QStringLiteral("Not a regular file"));
    image->ReadDirectory(fd);
    AttachImageFolder(image.get());
    return image;
}

void TDiscImage::ReadDirectory(int fd) {
    archive* reader = archive_read_new();
    if (!reader) throw Exception(SystemMessage(ENOMEM));
    ArchiveCloser closer{reader};
    archive_read_support_format_iso9660(reader);
    if (archive_read_open_fd(reader, fd, kArchiveBlock) != ARCHIVE_OK) throw Exception(ArchiveMessage(reader));
    AddEntry({}, {TImageEntry::Kind::Folder, 0, 0, {}}, 0755);
    std::vector<char> proof(kProofBytes);
    for (;;) {
        archive_entry* entry = nullptr;
        const int next = archive_read_next_header(reader, &entry);
        if (next == ARCHIVE_EOF) break;
        if (next < ARCHIVE_WARN) throw Exception(ArchiveMessage(reader));
        const std::optional<QString> path = CleanPath(EntryPath(entry));
        if (!path || path->isEmpty()) continue;  // the root, or a name no path can reach
        const mode_t mode = archive_entry_perm(entry);
        if (const char* target = archive_entry_hardlink(entry)) {
            // The same bytes as a file named before it.
            const std::optional<QString> first = CleanPath(QString::fromUtf8(target));
            const TImageEntry same = first ? Entry(*first) : TImageEntry{};
            if (same.Type == TImageEntry::Kind::File) AddEntry(*path, same, mode);
            continue;
        }
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            AddEntry(*path, {TImageEntry::Kind::Folder, 0, 0, {}}, mode);
            continue;
        }
        if (archive_entry_filetype(entry) != AE_IFREG) {
            AddEntry(*path, {TImageEntry::Kind::Other, 0, 0, {}}, mode);
            continue;
        }
        TImageEntry file{TImageEntry::Kind::File, 0, archive_entry_size(entry), {}};
        if (file.Size > 0) {
            // libarchive stands at the file's first byte once it has handed over its first block:
            // the bytes there, read again from the image, prove that the file lies in place.
            const void* block = nullptr;
            size_t blockSize = 0;
            la_int64_t blockOffset = 0;
            const int read = archive_read_data_block(reader, &block, &blockSize, &blockOffset);
            if (read < ARCHIVE_WARN) throw Exception(ArchiveMessage(reader));
            file.Offset = archive_filter_bytes(reader, 0);
            const size_t compared = std::min({blockSize, proof.size(), static_cast<size_t>(file.Size)});
            const bool inPlace = read == ARCHIVE_OK && blockOffset == 0 && compared > 0 &&
                                 Sys::PRead(fd, proof.data(), compared, file.Offset) == static_cast<ssize_t>(compared) &&
                                 std::memcmp(proof.data(), block, compared) == 0;
            if (!inPlace)
                file.Error = QStringLiteral("The file is not stored in the disc image as it is read (it may be compressed)");
            else if (file.Offset > status_.st_size - file.Size)
                file.Error = QStringLiteral("The file ends past the end of the disc image: the image is cut short");
        }
        AddEntry(*path, file, mode);
    }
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
    const QByteArray identity = QFile::encodeName(path_) + '\0' + QByteArray::number(quint64(status_.st_dev)) + '\0' +
                                QByteArray::number(quint64(status_.st_ino)) + '\0' + QByteArray::number(qint64(status_.st_size)) +
                                '\0' + QByteArray::number(qint64(status_.st_mtim.tv_sec)) + '.' +
                                QByteArray::number(qint64(status_.st_mtim.tv_nsec));
    return cache + QStringLiteral("/discbrowser/images/") + QFileInfo(path_).fileName() + QLatin1Char('-') + ShortHash(identity);
}

QString TDiscImage::LocalCopy(const QString& relativePath) {
    if (relativePath.isEmpty()) return path_;
    const TImageEntry entry = Entry(relativePath);
    if (entry.Type != TImageEntry::Kind::File && entry.Type != TImageEntry::Kind::Folder) return Folder() + relativePath;
    const QString folder = entry.Type == TImageEntry::Kind::Folder ? relativePath : ParentOf(relativePath);
    const QString local = ExtractFolder(folder);
    return folder == relativePath ? local : local + QLatin1Char('/') + relativePath.mid(folder.isEmpty() ? 0 : folder.size() + 1);
}

namespace {

// Copies a run of the image's bytes to a new file; false with errno set when it cannot.
bool CopyOut(int image, const TImageEntry& entry, const QString& to, mode_t mode) {
    const int fd = Sys::Open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    FileCloser closer{fd};
    std::vector<char> buffer(1024 * 1024);
    for (qint64 done = 0; done < entry.Size;) {
        const size_t want = static_cast<size_t>(std::min<qint64>(static_cast<qint64>(buffer.size()), entry.Size - done));
        const ssize_t got = Sys::PRead(image, buffer.data(), want, entry.Offset + done);
        if (got <= 0) {
            if (got == 0) errno = EIO;  // the image ended before the file did
            return false;
        }
        if (!Sys::WriteAll(fd, buffer.data(), static_cast<size_t>(got))) return false;
        done += got;
    }
    // An installer that a power cut left empty would fail for good: the copy is made durable.
    return Sys::Fsync(fd) == 0;
}

}  // namespace

QString TDiscImage::ExtractFolder(const QString& folder) {
    const QString home = CacheFolder();
    const QString target = home + QLatin1Char('/') +
                           (folder.isEmpty() ? QStringLiteral("root") : NameOf(folder) + QLatin1Char('-') + ShortHash(folder.toUtf8()));
    if (QFileInfo(target).isDir()) return target;  // extracted before, whole: it is renamed into place only when done
    const QString source = folder.isEmpty() ? QStringLiteral("the root") : folder;
    auto fail = [&](const QString& reason) {
        return Exception(QStringLiteral("The folder %1 of the disc image %2 could not be extracted to %3: %4.")
                             .arg(source, path_, home, reason));
    };
    if (!QDir().mkpath(home)) throw fail(QStringLiteral("the folder cannot be created"));
    QTemporaryDir partial(home + QStringLiteral("/.partial-XXXXXX"));
    if (!partial.isValid()) throw fail(partial.errorString());

    const int image = Sys::Open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (image < 0) throw fail(SystemMessage(errno));
    FileCloser closer{image};
    struct stat status {};
    if (::fstat(image, &status) != 0 || !IsSameImage(status)) throw fail(QStringLiteral("the image changed on disk since it was opened"));

    QStringList paths = entries_.keys();
    std::sort(paths.begin(), paths.end());  // a folder before what it holds
    const QString prefix = folder + QLatin1Char('/');
    for (const QString& path : paths) {
        const TImageEntry entry = entries_.value(path);
        const bool inFolder = folder.isEmpty() ? !path.isEmpty() && !path.contains(QLatin1Char('/')) && entry.Type == TImageEntry::Kind::File
                                               : path.startsWith(prefix);
        if (!inFolder) continue;
        const QString to = partial.path() + QLatin1Char('/') + (folder.isEmpty() ? path : path.mid(prefix.size()));
        const mode_t mode = modes_.value(path) & 0755;
        if (entry.Type == TImageEntry::Kind::Folder) {
            if (::mkdir(QFile::encodeName(to).constData(), mode | 0700) != 0) throw fail(SystemMessage(errno));
        } else if (entry.Type == TImageEntry::Kind::File) {
            if (!entry.Error.isEmpty()) throw fail(path + QStringLiteral(": ") + entry.Error);
            if (!CopyOut(image, entry, to, mode | 0600)) throw fail(path + QStringLiteral(": ") + SystemMessage(errno));
        }
        // A link or a device is left out: nothing extracted may lead outside what was extracted.
    }
    if (Sys::Rename(QFile::encodeName(partial.path()).constData(), QFile::encodeName(target).constData()) != 0) {
        // Another run of the program extracted the same folder first: its copy is as good.
        if (QFileInfo(target).isDir()) return target;
        throw fail(SystemMessage(errno));
    }
    partial.setAutoRemove(false);
    return target;
}
