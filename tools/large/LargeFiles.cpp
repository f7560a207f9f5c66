#include "tools/large/LargeFiles.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "platform/Bitmap.h"
#include "platform/Codepage.h"

namespace {

[[noreturn]] void Fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

}  // namespace

std::string CatalogueBytes(const QString& text) {
    std::string bytes = ToCatalogue(text);
    if (std::count(bytes.begin(), bytes.end(), '?') != text.count('?'))
        Fail("a text code page 1250 cannot hold: " + text);
    return bytes;
}

void TTableBytes::Value(std::string_view bytes) {
    // The table format has no way to hold a line break, and a lone TAB would close the block.
    if (bytes.find_first_of("\r\n") != std::string_view::npos || bytes == "\t")
        Fail("a value the table format cannot hold: " +
             QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
    bytes_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    bytes_.append("\r\n", 2);
}

void TTableBytes::Text(const QString& text) {
    Value(CatalogueBytes(text));
}

void TTableBytes::EndBlock() {
    bytes_.append("\t\r\n", 3);
    ++blocks_;
}

void TTableBytes::Block(const QStringList& values) {
    for (const QString& value : values) Text(value);
    EndBlock();
}

qint64 WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write " + fileName);
    return bytes.size();
}

qint64 WriteStrip(const QString& fileName, int count, const std::function<QImage(int)>& paint) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail("cannot write " + fileName);
    for (int i = 0; i < count; ++i) TBitmap(paint(i)).SaveToStream(file);
    file.close();
    if (file.error() != QFileDevice::NoError) Fail("cannot write " + fileName);
    return file.size();
}
