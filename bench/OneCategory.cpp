/*
 * Writes a generated disc of one group and one category, with as many programs as asked for. Table
 * records and pictures are appended in the same order. File names are joined straight onto the
 * folder, which must therefore end in a separator.
 */
#include "OneCategory.h"

#include "model/kategorija.h"
#include "platform/Bitmap.h"

#include <QBuffer>
#include <QFile>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// One value a line, closed by a line holding a single tab: "0" and "Sve" become
// "0\r\nSve\r\n\t\r\n".
QByteArray Block(const std::vector<std::string>& values) {
    QByteArray bytes;
    for (const std::string& value : values) bytes += QByteArray::fromStdString(value) + "\r\n";
    return bytes + "\t\r\n";
}

}  // namespace

void MakeOneCategoryDisc(const QString& folder, int programs) {
    Write(folder + "groups.tbl", Block({"type", "name"}) + Block({"0", "Sve"}));
    QBuffer picture;
    picture.open(QIODevice::WriteOnly);
    TBitmap(8, 6).SaveToStream(picture);
    Write(folder + "groups.img", picture.data());
    QByteArray table = Block(Columns());
    QByteArray strip;
    table.reserve(qsizetype(programs) * 160);
    strip.reserve(qsizetype(programs) * picture.data().size());
    std::vector<std::string> values(Columns().size(), "no");
    values[0] = "Sve";
    values[1] = "Programi";
    values[4] = "http://www.lumora.hr";
    for (int p = 0; p < programs; ++p) {
        values[2] = "Program " + std::to_string(p);
        // The names repeat after 97 programs, so program 97 gets "Tvrtka 0" again.
        values[3] = "Tvrtka " + std::to_string(p % 97);
        values[5] = "Opis programa broj " + std::to_string(p) + ", za sve koji ga trebaju.";
        values[18] = "setup\\" + std::to_string(p) + "\\setup.exe";
        table += Block(values);
        strip += picture.data();
    }
    Write(folder + "0.tbl", table);
    Write(folder + "0.img", strip);
}
