#pragma once
// Disc images made for a test with xorriso, the tool authors burn discs with.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

enum class TImageNames {
    Long,   // Rock Ridge and Joliet: the names as they are on the folder
    Plain,  // ISO 9660 alone: upper-case 8.3 names, as early discs have them
};

// Writes an image of the folder; false when xorriso fails, with its messages on standard error.
inline bool MakeDiscImage(const QString& folder, const QString& image, TImageNames names = TImageNames::Long) {
    QStringList arguments{QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-quiet")};
    if (names == TImageNames::Long)
        arguments << QStringLiteral("-R") << QStringLiteral("-J");
    else
        arguments << QStringLiteral("--norock");
    arguments << QStringLiteral("-o") << image << folder;
    QProcess xorriso;
    xorriso.setProcessChannelMode(QProcess::MergedChannels);
    xorriso.start(QStringLiteral("xorriso"), arguments);
    const bool made = xorriso.waitForFinished(60000) && xorriso.exitStatus() == QProcess::NormalExit &&
                      xorriso.exitCode() == 0 && QFile::exists(image);
    if (!made) std::fputs(xorriso.readAll().constData(), stderr);
    return made;
}

// Bytes of a made image, to damage as an adversary would. Offsets count from the image's start.
namespace ImageBytes {

constexpr qint64 kBlock = 2048;
// Where the primary volume descriptor's root folder record lies.
constexpr qint64 kRootRecord = 16 * kBlock + 156;

inline quint32 Le32(const QByteArray& bytes, qint64 at) {
    auto b = [&](qint64 i) { return quint32(quint8(bytes[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// A both-endian 32-bit field, as every length and location of a record is.
inline void PutBoth32(QByteArray& bytes, qint64 at, quint32 value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = char(value >> (8 * i));
        bytes[at + 7 - i] = char(value >> (8 * i));
    }
}

inline qint64 Location(const QByteArray& bytes, qint64 record) { return Le32(bytes, record + 2); }
inline qint64 Size(const QByteArray& bytes, qint64 record) { return Le32(bytes, record + 10); }

// The record of a name ("A.BIN", "TOOLS") in a folder ("" or "INSTALL/TOOLS") of the primary
// tree, by its ISO 9660 name without ";1"; -1 when there is none.
inline qint64 FindRecord(const QByteArray& bytes, const QByteArray& folder, const QByteArray& name) {
    qint64 location = Location(bytes, kRootRecord);
    qint64 size = Size(bytes, kRootRecord);
    QList<QByteArray> parts = folder.isEmpty() ? QList<QByteArray>{} : folder.split('/');
    parts << name;
    for (qsizetype part = 0; part < parts.size(); ++part) {
        qint64 found = -1;
        for (qint64 at = location * kBlock; at < location * kBlock + size && found < 0;) {
            const int length = quint8(bytes[at]);
            if (length == 0) {
                at = (at / kBlock + 1) * kBlock;
                continue;
            }
            QByteArray recordName = bytes.mid(at + 33, quint8(bytes[at + 32]));
            if (recordName.endsWith(";1")) recordName.chop(2);
            if (recordName == parts[part]) found = at;
            at += length;
        }
        if (found < 0 || part == parts.size() - 1) return found;
        location = Location(bytes, found);
        size = Size(bytes, found);
    }
    return -1;
}

}  // namespace ImageBytes

// A cache folder of the test's own while it lives, so that nothing is extracted into the user's.
class ScopedCache {
public:
    ScopedCache() : previous_(qgetenv("XDG_CACHE_HOME")) { qputenv("XDG_CACHE_HOME", QFile::encodeName(dir_.path())); }
    ~ScopedCache() {
        if (previous_.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", previous_);
    }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};
