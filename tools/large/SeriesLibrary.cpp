/*
 * Writes a folder for each disc of a series, with caption, groups, one group of 60 programs, an
 * empty search group and an index. The index repeats the programs of the discs before it, built
 * from the same Title and CategoryOf as their own tables, so the two agree without being read
 * back. Index rows thus grow with the square of the series: 150 discs write 679,500 of them.
 */
#include "tools/large/SeriesLibrary.h"

#include "model/Program.h"
#include "platform/Bitmap.h"
#include "storage/TableWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

// As many programs as a small disc of the series holds; the index of the last disc lists 9,000.
constexpr int kProgramsPerDisc = 60;
const char* const kCategories[] = {"Igre", "Alati", "Multimedija", "Internet"};

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A program's picture as a disc holds it, 150 by 100, or a group's button, in a colour of its own.
QByteArray Picture(int disc, int program, int width = 150, int height = 100) {
    TBitmap bitmap(width, height);
    // Disc 7 and program 10 give red 259 % 256 = 3 and green 530 % 256 = 18. As 53 is odd, the 60
    // programs of a disc get different greens.
    bitmap.Canvas().Brush.Color = QColor((disc * 37) % 256, (program * 53) % 256, 140);
    bitmap.Canvas().FillRect(QRect(0, 0, width, height));
    // A lighter square inside: a button's picture takes its corner colour for transparent.
    bitmap.Canvas().Brush.Color = QColor(230, 230, 200);
    // Covers the middle half each way, from 37, 25 and 75 by 50 on a program's picture, and so
    // leaves the corners in the ground colour.
    bitmap.Canvas().FillRect(QRect(width / 4, height / 4, width / 2, height / 2));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bitmap.SaveToStream(buffer);
    return buffer.data();
}

std::string Title(int disc, int program) { return "Program " + std::to_string(disc) + "-" + std::to_string(program); }
// Splits a disc evenly: programs 0 to 14 are in the first category, 15 to 29 in the second, and so
// on. The 4 is the length of kCategories and must change with it; a program number of 60 would
// read past the end.
const char* CategoryOf(int program) { return kCategories[program * 4 / kProgramsPerDisc]; }

void WriteDisc(const QString& folder, int disc) {
    QDir().mkpath(folder);
    Write(folder + "caption.txt", QStringLiteral("Lumora %1\r\n").arg(disc).toLatin1());
    TTableWriter groups;
    groups.Block({"type", "name"});
    groups.Block({"0", "Programi"});
    groups.Block({"1", "Pretraga"});
    Write(folder + "groups.tbl", groups.Bytes());
    // The two buttons in the order of the groups. Numbers 90 and 91 lie outside the programs' 0 to
    // 59, so their colours differ from the programs' pictures.
    Write(folder + "groups.img", Picture(disc, 90, 40, 40) + Picture(disc, 91, 40, 40));
    TTableWriter programs;
    programs.Block(Columns());
    QByteArray strip;
    std::vector<std::string> values(Columns().size(), "no");
    auto value = [&values](TProgramField field) -> std::string& { return values[ColumnOf(field)]; };
    value(TProgramField::Group) = "Programi";
    for (int p = 0; p < kProgramsPerDisc; ++p) {
        value(TProgramField::Category) = CategoryOf(p);
        value(TProgramField::Title) = Title(disc, p);
        value(TProgramField::Vendor) = "Tvrtka " + std::to_string(p % 17);
        value(TProgramField::Price) = std::to_string(10 * (p + 1)) + " kn";
        value(TProgramField::Description) = "Opis programa " + Title(disc, p) + ", za sve koji ga trebaju.";
        value(TProgramField::Path) = "setup\\" + std::to_string(p) + "\\setup.exe";
        programs.Block(values);
        strip += Picture(disc, p);
    }
    Write(folder + "0.tbl", programs.Bytes());
    Write(folder + "0.img", strip);
    // The search group has no programs, but its pair of files is still written, empty.
    Write(folder + "1.tbl", {});
    Write(folder + "1.img", {});
    // Every disc of the series so far, this one included.
    TTableWriter index;
    // These nine columns include no vendor, and the rows below must follow their order. Odd
    // programs are listed as shareware, even ones as freeware.
    index.Block({"cd", "category", "title", "description", "price", "demo", "shareware", "freeware", "ostalo"});
    for (int d = 1; d <= disc; ++d)
        for (int p = 0; p < kProgramsPerDisc; ++p)
            index.Block({std::to_string(d), CategoryOf(p), Title(d, p), "Opis programa " + Title(d, p) + ".",
                         std::to_string(10 * (p + 1)), "no", p % 2 ? "yes" : "no", p % 2 ? "no" : "yes", "no"});
    Write(folder + "index.tbl", index.Bytes());
}

}  // namespace

// The folder must end in a separator, as names are appended directly. Numbers are padded to three
// digits, disk-001 to disk-150, so sorting by name keeps the disc order up to 999.
void MakeSeriesLibrary(const QString& folder, int discs) {
    for (int disc = 1; disc <= discs; ++disc)
        WriteDisc(folder + QStringLiteral("disk-%1/").arg(disc, 3, 10, QLatin1Char('0')), disc);
}
