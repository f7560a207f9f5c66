/*
 * Puts bytes or painted pictures on disk and reports a failed open as a std::runtime_error naming
 * the file, so callers can simply add up the returned sizes.
 */
#include "tools/large/LargeFiles.h"

#include <QFile>
#include <stdexcept>

#include "storage/StripWriter.h"

namespace {

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

}  // namespace

qint64 WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write " + fileName);
    return bytes.size();
}

qint64 WriteStrip(const QString& fileName, int count, const std::function<QImage(int)>& paint) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail("cannot write " + fileName);
    TStripWriter strip(file);
    for (int i = 0; i < count; ++i) strip.Add(paint(i));
    // Closing sends out the bytes still buffered, so it comes before both the error check and the
    // size that is returned.
    file.close();
    if (file.error() != QFileDevice::NoError) Fail("cannot write " + fileName);
    return file.size();
}
