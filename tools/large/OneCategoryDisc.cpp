/*
 * Builds a disc whose size is set by the program count alone: the rows differ in a few numbered
 * texts, and one tiny picture, encoded once, serves the group's button and the programs alike.
 * Table and strip are put together in memory and written at the end.
 */
#include "tools/large/OneCategoryDisc.h"

#include "model/Program.h"
#include "platform/Bitmap.h"
#include "storage/TableWriter.h"

#include <QBuffer>
#include <QFile>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

}  // namespace

void MakeOneCategoryDisc(const QString& folder, int programs) {
    TTableWriter groups;
    groups.Block({"type", "name"});
    groups.Block({"0", "Sve"});
    Write(folder + "groups.tbl", groups.Bytes());
    QBuffer picture;
    picture.open(QIODevice::WriteOnly);
    TBitmap(8, 6).SaveToStream(picture);
    Write(folder + "groups.img", picture.data());
    // Widened before multiplying: 50 million programs at 160 bytes would overflow an int.
    TTableWriter table(qsizetype(programs) * 160);
    table.Block(Columns());
    QByteArray strip;
    strip.reserve(qsizetype(programs) * picture.data().size());
    // One row is reused throughout. Columns that are not assigned below, the licence flags among
    // them, keep "no".
    std::vector<std::string> values(Columns().size(), "no");
    auto value = [&values](TProgramField field) -> std::string& { return values[ColumnOf(field)]; };
    value(TProgramField::Group) = "Sve";
    value(TProgramField::Category) = "Programi";
    value(TProgramField::Url) = "http://www.lumora.hr";
    for (int p = 0; p < programs; ++p) {
        value(TProgramField::Title) = "Program " + std::to_string(p);
        value(TProgramField::Vendor) = "Tvrtka " + std::to_string(p % 97);
        value(TProgramField::Description) = "Opis programa broj " + std::to_string(p) + ", za sve koji ga trebaju.";
        value(TProgramField::Path) = "setup\\" + std::to_string(p) + "\\setup.exe";
        table.Block(values);
        // Appended in step with the row, so the picture at a position belongs to the program
        // there.
        strip += picture.data();
    }
    Write(folder + "0.tbl", table.Bytes());
    Write(folder + "0.img", strip);
}
