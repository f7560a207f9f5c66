/*
 * Remembers the outcome of scanning each disc in one binary file per library, so that an unchanged
 * disc can be answered without being read. The constructor loads the file into a hash of entries
 * by path; a scan then asks Recall first and hands Keep what it had to read itself. Both mark the
 * entry as met, and Save drops the entries left unmarked before it writes. Save therefore belongs
 * after a complete scan: called without one, it would drop every entry that was loaded. The file
 * is a 16-byte header of magic, version and payload hash, then the payload.
 */
#include "storage/LibraryScanCache.h"

#include "platform/SystemPath.h"
#include "storage/IndexDigest.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr char kMagic[4] = {'D', 'B', 'L', 'S'};
// Raised whenever the layout below changes: an older file is then ignored and written anew.
constexpr quint32 kVersion = 1;
// Magic, version and payload hash, in that order; the payload starts at byte 16.
constexpr int kHeaderBytes = 4 + 4 + 8;
// A library of a thousand discs with large indexes keeps well under a megabyte; a larger file is
// no cache of ours and is not read.
constexpr qint64 kCacheSizeLimit = 16 * 1024 * 1024;
// The fewest bytes one entry and one digest take: their counts are checked against what is left.
constexpr qint64 kLeastEntryBytes = 4 + 4 + 1 + 4 + 4 + 1 + 4;
// An empty string's length, the titles count and the hash make 16 bytes, so a payload of 160 bytes
// can hold 10 digests at most.
constexpr qint64 kLeastDigestBytes = 4 + 4 + 8;
// Read and Save both set this on the payload stream, so that a newer Qt with another default
// encoding still reads the same layout.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

uint64_t PayloadHash(const QByteArray& payload) {
    return TitleHash(std::string_view(payload.constData(), size_t(payload.size())));
}

// Name and NoCatalogue are the upper bounds here: an enumerator added after either is refused
// until its bound moves too.
bool ValidSource(quint8 source) { return source <= quint8(TDiscNumberSource::Name); }
bool ValidKind(quint8 kind) { return kind <= quint8(TScannedDisc::TKind::NoCatalogue); }

}  // namespace

TLibraryScanCache::TLibraryScanCache(QString fileName) : fileName_(std::move(fileName)) { Read(); }

// The path is made absolute and cleaned before hashing, so "lib" and "lib/" share one file. The
// hash covers the whole path, which keeps two folders of the same name under different parents
// apart; 16 hex digits keep 64 bits of it.
QString TLibraryScanCache::UserFileFor(const QString& libraryFolder) {
    const QString absolute = QDir::cleanPath(QFileInfo(libraryFolder).absoluteFilePath());
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(SystemBytes(absolute), QCryptographicHash::Sha256).toHex().left(16));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache + QStringLiteral("/discbrowser/libraries/") + QFileInfo(absolute).fileName() + QLatin1Char('-') +
           hash + QStringLiteral(".scan");
}

void TLibraryScanCache::Read() {
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kCacheSizeLimit || file.size() < kHeaderBytes) return;
    // Asks for one byte past the limit, so that a file that grew after the size check still shows
    // itself as too large.
    const QByteArray bytes = file.read(kCacheSizeLimit + 1);
    if (bytes.size() < kHeaderBytes || bytes.size() > kCacheSizeLimit || !bytes.startsWith(QByteArray(kMagic, 4)))
        return;
    QDataStream header(bytes.mid(4, 12));
    quint32 version = 0;
    quint64 hash = 0;
    header >> version >> hash;
    const QByteArray payload = bytes.mid(kHeaderBytes);
    // The hash is compared before any field is parsed, so a payload altered on disk is dropped
    // whole.
    if (version != kVersion || hash != PayloadHash(payload)) return;

    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    quint32 count = 0;
    in >> count;
    if (count > payload.size() / kLeastEntryBytes) return;
    // Filled aside and moved into the member at the very end: each early return leaves the cache
    // empty, not half read.
    QHash<QString, TEntry> entries;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString path;
        TEntry entry;
        quint8 kind = 0, source = 0;
        qint32 number = 0;
        quint32 digests = 0;
        in >> path >> entry.Stamp >> kind >> entry.Disc.Caption >> number >> source >> digests;
        // The bytes are checked before they are cast to enumerators, and the digest count before
        // it drives a loop.
        if (in.status() != QDataStream::Ok || !ValidKind(kind) || !ValidSource(source) || number < 0 ||
            digests > payload.size() / kLeastDigestBytes)
            return;
        entry.Disc.Kind = TScannedDisc::TKind(kind);
        entry.Disc.Number = number;
        entry.Disc.Source = TDiscNumberSource(source);
        for (quint32 d = 0; d < digests && in.status() == QDataStream::Ok; ++d) {
            QByteArray disc;
            TIndexDigest digest;
            quint64 titlesHash = 0;
            in >> disc >> digest.Titles >> titlesHash;
            digest.Disc = disc.toStdString();
            digest.Hash = titlesHash;
            entry.Disc.IndexDigest.push_back(std::move(digest));
        }
        entries.insert(path, std::move(entry));
    }
    // A stream that failed inside the loops is caught here, and so are bytes left over after the
    // last entry.
    if (in.status() != QDataStream::Ok || !in.atEnd()) return;
    entries_ = std::move(entries);
}

// The pointer leads into the hash itself, so it must be used or copied before the next Keep or
// Save, which may move or remove entries.
const TScannedDisc* TLibraryScanCache::Recall(const QString& path, const QByteArray& stamp) {
    const auto found = entries_.find(path);
    if (found == entries_.end() || found->Stamp != stamp) return nullptr;
    found->Met = true;
    ++recalled_;
    return &found->Disc;
}

// Replaces an entry of the same path, so a disc whose stamp changed leaves no stale copy behind.
void TLibraryScanCache::Keep(const QString& path, const QByteArray& stamp, const TScannedDisc& disc) {
    entries_.insert(path, TEntry{stamp, disc, true});
    changed_ = true;
    ++learned_;
}

bool TLibraryScanCache::Save() {
    // A disc no scan met is gone from the library, or moved: its entry would only grow the file.
    changed_ |= entries_.removeIf([](const auto& entry) { return !entry.value().Met; }) > 0;
    if (!changed_) return true;
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << quint32(entries_.size());
        for (auto entry = entries_.cbegin(); entry != entries_.cend(); ++entry) {
            const TScannedDisc& disc = entry->Disc;
            out << entry.key() << entry->Stamp << quint8(disc.Kind) << disc.Caption << qint32(disc.Number)
                << quint8(disc.Source) << quint32(disc.IndexDigest.size());
            for (const TIndexDigest& digest : disc.IndexDigest)
                out << QByteArray::fromStdString(digest.Disc) << digest.Titles << quint64(digest.Hash);
        }
    }
    QByteArray header(kMagic, 4);
    {
        // Append keeps the four magic bytes and adds 4 and 8 more, which gives the 16 that Read
        // expects.
        QDataStream out(&header, QIODevice::Append);
        out << kVersion << quint64(PayloadHash(payload));
    }
    if (!QDir().mkpath(QFileInfo(fileName_).absolutePath())) return false;
    // The data goes to a temporary file that replaces the old one on commit, so a failure before
    // that leaves the previous cache in place. The changed flag then stays set, and a later Save
    // tries again.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size() ||
        file.write(payload) != payload.size() || !file.commit())
        return false;
    changed_ = false;
    return true;
}

TLibrary ScanLibraryWithUserCache(const QString& folder) {
    TLibraryScanCache cache(TLibraryScanCache::UserFileFor(folder));
    return ScanLibrary(folder, &cache);
}
