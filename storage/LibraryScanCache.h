#pragma once
// What a library's scan learned of each disc, kept in the user's cache folder between runs, so
// that a library opened again reads only the discs that changed. Each disc is keyed by its
// absolute path and a stamp of its files (sizes, modification times, file numbers): an image's
// own, a disc folder's catalogue files'. The file is small and binary, read whole and checked
// before it is trusted: a damaged or foreign file is an empty cache, written anew.

#include "storage/Library.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// What was learned of one disc.
struct TScannedDisc {
    enum class TKind : quint8 {
        Disc,         // a disc, numbered as below
        NoCatalogue,  // an image that opens but holds no catalogue: no disc of the library
    };
    TKind Kind = TKind::Disc;
    QString Caption;
    int Number = 0;
    TDiscNumberSource Source = TDiscNumberSource::None;
    std::vector<TIndexDigest> IndexDigest;
};

class TLibraryScanCache {
public:
    // Reads the file; a missing, unreadable, damaged or oversized file is an empty cache.
    explicit TLibraryScanCache(QString fileName);

    // The file that keeps the scans of that library in the user's cache folder.
    static QString UserFileFor(const QString& libraryFolder);

    // What was learned of the disc when its stamp was the same; null when it must be read. The
    // disc is noted as met by this scan.
    const TScannedDisc* Recall(const QString& path, const QByteArray& stamp);
    // Keeps what was learned of the disc by this scan.
    void Keep(const QString& path, const QByteArray& stamp, const TScannedDisc& disc);
    // Writes the discs met since the cache was read, atomically, when anything changed; the
    // discs no scan met since are dropped. False when the file could not be written.
    bool Save();

    // Discs taken from the cache and discs read by the scans since the cache was read.
    int Recalled() const { return recalled_; }
    int Learned() const { return learned_; }
    const QString& FileName() const { return fileName_; }

private:
    struct TEntry {
        QByteArray Stamp;
        TScannedDisc Disc;
        bool Met = false;
    };
    void Read();

    QString fileName_;
    QHash<QString, TEntry> entries_;
    bool changed_ = false;
    int recalled_ = 0;
    int learned_ = 0;
};

// Scans the library in the folder with the user's cache of its scans, and keeps what it learned
// there; raises as ScanLibrary does.
TLibrary ScanLibraryWithUserCache(const QString& folder);
