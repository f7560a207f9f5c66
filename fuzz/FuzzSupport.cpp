/*
 * Turns fuzz inputs into files of one temporary folder per process and ends the process when a
 * target reports a finding. The files stay between inputs unless overwritten or removed, so a
 * target must write or remove each file it depends on.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

const QString& ScratchFolder() {
    // Memory-backed where the system has it: every input is written as files.
    static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/discbrowser-fuzz-XXXXXX")
                                                       : QDir::tempPath() + "/discbrowser-fuzz-XXXXXX");
    static const QString path = dir.path() + "/";
    return path;
}

QString WriteScratchFile(const QString& name, const uint8_t* data, size_t size) {
    const QString path = ScratchFolder() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Finding("cannot write the scratch file");
    // An empty input skips the write and leaves the file that opening has just truncated.
    if (size > 0 &&
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        Finding("cannot write the scratch file");
    return path;
}

void RemoveScratchFile(const QString& name) { QFile::remove(ScratchFolder() + name); }

void Finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    // The abort is what makes the fuzzer count this input as a crash and keep it.
    std::abort();
}
