#pragma once
// Disc images made for a test with xorriso, the tool authors burn discs with.

#include <QDir>
#include <QFile>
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
