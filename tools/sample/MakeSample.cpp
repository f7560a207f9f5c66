// Writes the sample disc, a complete release folder, the same byte for byte on every run:
//   make_sample OUTPUT_FOLDER
// caption.txt; groups.tbl and groups.img; n.tbl and n.img for every group n; a short read-me
// at every installer path, so that the install button has something to open; index.tbl, the
// index of the series from disc 5 to this one; and banners.tbl and banners.img. It deletes
// nothing: after the contents change, clear the folder's "install" first. Run with
// QT_QPA_PLATFORM=offscreen.

#include "model/Program.h"
#include "storage/StripWriter.h"
#include "tools/common/CheckedTable.h"
#include "tools/common/Slug.h"
#include "tools/sample/SampleBanners.h"
#include "tools/sample/SampleCatalogue.h"
#include "tools/sample/SampleIndex.h"
#include "tools/sample/SamplePictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Written to caption.txt and quoted in every read-me. The number in it is plain text, not taken
// from kDiscNumber, so the two have to be changed together.
constexpr const char* kCaption = "Lumora 34";
constexpr int kDiscNumber = 34;
constexpr int kFirstIndexedDisc = 5;  // the first disc the series index covers
// Seeds the draws in WriteSample and, multiplied, the picture seeds. A new disc number therefore
// redraws systems, uninstallers and missing paths as well.
constexpr std::uint64_t kSeed = kDiscNumber;
// Descriptions are one or two sentences that fit the details box.
constexpr int kDescriptionLimit = 150;

using TBlock = QStringList;

// One instance, made in main, travels by reference through the writers and ends up in the summary
// line. Programs is more than a statistic: WriteCategoryGroup derives each picture's seed from it,
// so counting differently changes the pictures.
struct TTotals {
    int Groups = 0;
    int Categories = 0;
    int Programs = 0;
    int Installers = 0;
    int WithoutPath = 0;
    int WithoutUrl = 0;
    int IndexRecords = 0;
    int Banners = 0;
    qint64 Bytes = 0;
};

// Any failure leaves through this exception and ends the run in main with status 1. Files written
// before it stay on the disk.
void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// Replaces whatever the file held. A short write counts as a failure, and Bytes grows only after a
// full one. The folder must exist already, since opening a file does not create it.
void WriteFile(const QString& fileName, const QByteArray& bytes, TTotals& totals) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write " + fileName);
    totals.Bytes += bytes.size();
}

// Each block becomes one row of text. The callers put the column names in the first block, so data
// starts at the second.
void WriteTable(const QString& fileName, const std::vector<TBlock>& blocks, TTotals& totals) {
    TCheckedTable table;
    for (const TBlock& block : blocks) table.TextBlock(block);
    WriteFile(fileName, table.Bytes(), totals);
}

// Pictures go into the strip in the order given, which has to match the rows of the table beside
// it. The byte count is read back from the file, because the pictures' stored size is not known
// here.
void WriteStrip(const QString& fileName, const std::vector<QImage>& pictures, TTotals& totals) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail("cannot write " + fileName);
    TStripWriter strip(file);
    for (const QImage& picture : pictures) strip.Add(picture);
    totals.Bytes += file.size();
}

// The letters may be combined, and the words come out in this fixed order whatever the order of
// the letters: "sd" gives "demo, shareware". Without a known letter the read-me says "nije
// navedena".
QString LicenceWords(const QString& letters) {
    QStringList words;
    if (letters.contains('d')) words << "demo";
    if (letters.contains('s')) words << "shareware";
    if (letters.contains('f')) words << "freeware";
    if (letters.contains('o')) words << "ostalo";
    return words.isEmpty() ? QStringLiteral("nije navedena") : words.join(", ");
}

// DrawSystems fills this by position, so the order of the members is also the order of its draws.
struct TSystems {
    bool Win9x, WinMe, WinNt, Win2k, WinXp;
};

// Older games leave NT out more often; every program runs somewhere.
TSystems DrawSystems(TSampleRandom& random, bool game) {
    // A braced list is evaluated from left to right, so the five draws happen in a fixed order.
    // Swapping two of them would change the disc.
    TSystems s{random.Chance(0.9), random.Chance(0.8), random.Chance(game ? 0.3 : 0.6), random.Chance(0.85),
               random.Chance(0.9)};
    if (!(s.Win9x || s.WinMe || s.WinNt || s.Win2k || s.WinXp)) s.WinXp = true;
    return s;
}

// Expects at least one system to be set, which DrawSystems ensures; with none the text would stop
// after "Windows ".
QString SystemWords(const TSystems& s) {
    QStringList words;
    if (s.Win9x) words << "95/98";
    if (s.WinMe) words << "Me";
    if (s.WinNt) words << "NT";
    if (s.Win2k) words << "2000";
    if (s.WinXp) words << "XP";
    return "Windows " + words.join(", ");
}

// The text is UTF-8 with CRLF line ends, while the table gets its strings through CatalogueBytes.
// The row of "=" is as long as the title, and the empty strings make the blank lines.
QByteArray ReadMe(const TSampleProgram& program, const QString& url, const TSystems& systems) {
    const QStringList lines{
        program.Title,
        QString(program.Title.size(), '='),
        QString(),
        program.Description,
        QString(),
        "Proizvođač: " + program.Vendor,
        "Web: " + (url.isEmpty() ? QStringLiteral("nema") : url),
        "Cijena: " + program.Price,
        "Licenca: " + LicenceWords(program.Licence),
        "Sustavi: " + SystemWords(systems),
        QString(),
        "Program je na disku " + QString(kCaption) + ".",
    };
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

// The picture's composition: mostly the category's own, with a product box now and then.
TShotKind ShotFor(const TSampleCategory& category, int position) {
    // Positions count from 0 within the category. A box category shows a tool window at 2, 5, 8
    // and so on; the others show a box at 3, 7, 11 and so on.
    if (category.Shot == TShotKind::Box) return position % 3 == 2 ? TShotKind::ToolWindow : TShotKind::Box;
    return position % 4 == 3 ? TShotKind::Box : category.Shot;
}

// Writes a group's table, strip and read-mes in one pass over its programs. Each pass adds one row
// and one picture, so picture k belongs to the k-th row after the column names.
void WriteCategoryGroup(const QString& folder, int number, const TSampleGroup& group, TSampleRandom& random,
                        TTotals& totals) {
    TCheckedTable table;
    table.Block(Columns());
    std::vector<QImage> pictures;
    // Holds the folder names taken so far in this group. Groups are kept apart by group.Folder in
    // the path, so the set starts empty for each.
    std::set<QString> installerFolders;
    const bool games = group.Icon == TIconKind::Joystick;
    for (const TSampleCategory& category : group.Categories) {
        ++totals.Categories;
        for (int position = 0; position < static_cast<int>(category.Programs.size()); ++position) {
            const TSampleProgram& program = category.Programs[position];
            // The limit itself is already too long: 149 characters pass, 150 stop the run.
            if (program.Description.size() >= kDescriptionLimit) Fail("description too long: " + program.Title);
            // Each program takes the same draws in the same order: five for the systems, one for
            // the uninstaller, one for the path. The path draw stands before the position test, so
            // the first program uses it up too and later programs keep their values.
            const TSystems systems = DrawSystems(random, games);
            const bool uninstall = random.Chance(program.Licence == "f" ? 0.45 : 0.7);
            // The first program of a category, the one a visitor sees first, can always be
            // installed.
            const bool withoutPath = random.Chance(0.05) && position > 0;
            const QString url =
                program.Site.isEmpty() ? QString() : "http://www." + program.Site + "/" + Slug(program.Title);

            QString path;
            if (!withoutPath) {
                QString slug = Slug(program.Title);
                // Programs whose titles give the same slug get numbers from 2: "igra", "igra2",
                // "igra3". Each try starts again from the title, so suffixes do not pile up.
                for (int n = 2; installerFolders.count(slug); ++n) slug = Slug(program.Title) + QString::number(n);
                installerFolders.insert(slug);
                // The record keeps the path relative to the disc with backslashes; only the copy
                // used for writing the file has them turned into slashes.
                path = "install\\" + group.Folder + "\\" + slug + "\\setup.txt";
                const QString file = folder + "/" + QString(path).replace('\\', '/');
                if (!QDir().mkpath(QFileInfo(file).path())) Fail("cannot create the folder of " + file);
                WriteFile(file, ReadMe(program, url, systems), totals);
                ++totals.Installers;
            }
            totals.WithoutPath += withoutPath;
            totals.WithoutUrl += url.isEmpty();

            const QString& l = program.Licence;
            TProgram record;
            record.Group(CatalogueBytes(group.Name));
            record.Category(CatalogueBytes(category.Name));
            record.Title(CatalogueBytes(program.Title));
            record.Vendor(CatalogueBytes(program.Vendor));
            record.Url(CatalogueBytes(url));
            record.Description(CatalogueBytes(program.Description));
            record.Price(CatalogueBytes(program.Price));
            record.Win9x(systems.Win9x);
            record.WinMe(systems.WinMe);
            record.WinNt(systems.WinNt);
            record.Win2k(systems.Win2k);
            record.WinXp(systems.WinXp);
            record.Demo(l.contains('d'));
            record.Shareware(l.contains('s'));
            record.Freeware(l.contains('f'));
            record.Ostalo(l.contains('o'));
            // False for every program, including those that have an installer path.
            record.Install(false);
            record.Uninstall(uninstall);
            record.Path(CatalogueBytes(path));
            table.Block(record.Values.ToVector());
            // The seeds run on across groups, so no two programs share one: with disc 34 the first
            // is 34 * 7919 + 0 = 269246, the next 269247. The counter must therefore be raised
            // after this line and not reset per group.
            pictures.push_back(ProgramShot(program, ShotFor(category, position), kSeed * 7919 + totals.Programs));
            ++totals.Programs;
        }
    }
    WriteFile(folder + QStringLiteral("/%1.tbl").arg(number), table.Bytes(), totals);
    WriteStrip(folder + QStringLiteral("/%1.img").arg(number), pictures, totals);
}

void WriteIndex(const QString& folder, const std::vector<TSampleGroup>& groups, TTotals& totals) {
    std::vector<TBlock> blocks{SampleIndexColumns()};
    for (QStringList& record : SampleIndexRecords(groups, kFirstIndexedDisc, kDiscNumber))
        blocks.push_back(std::move(record));
    WriteTable(folder + "/index.tbl", blocks, totals);
    // The first block holds the column names and is not a record.
    totals.IndexRecords = static_cast<int>(blocks.size()) - 1;
}

void WriteBanners(const QString& folder, TTotals& totals) {
    std::vector<TBlock> blocks{{"hint", "action", "duration"}};
    std::vector<QImage> pictures;
    for (const TSampleBanner& banner : SampleBanners()) {
        blocks.push_back({banner.Hint, banner.Action, QString::number(banner.Duration)});
        pictures.push_back(banner.Picture);
    }
    WriteTable(folder + "/banners.tbl", blocks, totals);
    WriteStrip(folder + "/banners.img", pictures, totals);
    totals.Banners = static_cast<int>(pictures.size());
}

void WriteSample(const QString& folder, TTotals& totals) {
    // Must come first, as the writers below create files but no folders.
    if (!QDir().mkpath(folder)) Fail("cannot create " + folder);
    WriteFile(folder + "/caption.txt", QByteArray(kCaption) + "\r\n", totals);

    const std::vector<TSampleGroup> groups = SampleGroups();
    // A group's place in this list is the n of its n.tbl and n.img, and also the place of its icon
    // in groups.img.
    std::vector<TBlock> groupBlocks{{"type", "name"}};
    std::vector<QImage> icons;
    for (const TSampleGroup& group : groups) {
        groupBlocks.push_back({QString::number(group.GroupType), group.Name});
        icons.push_back(GroupIcon(group.Icon));
    }
    WriteTable(folder + "/groups.tbl", groupBlocks, totals);
    WriteStrip(folder + "/groups.img", icons, totals);
    totals.Groups = static_cast<int>(groups.size());

    // A single generator serves all groups in turn, so adding a program changes the draws of those
    // after it, in later groups too. The index and the banners do not use it.
    TSampleRandom random(kSeed);
    for (int number = 0; number < static_cast<int>(groups.size()); ++number) {
        const TSampleGroup& group = groups[number];
        if (group.Categories.empty()) {
            // A group without programs keeps two empty files, as the catalogue's writer leaves
            // them.
            WriteFile(folder + QStringLiteral("/%1.tbl").arg(number), {}, totals);
            WriteFile(folder + QStringLiteral("/%1.img").arg(number), {}, totals);
        } else {
            WriteCategoryGroup(folder, number, group, random, totals);
        }
    }
    WriteIndex(folder, groups, totals);
    WriteBanners(folder, totals);
}

}  // namespace

// Returns 0 on success, 1 when writing fails and 2 on wrong usage. The application object is
// needed before any picture is made, because Qt cannot draw text without it.
int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample OUTPUT_FOLDER\n");
        return 2;
    }
    TTotals totals;
    try {
        WriteSample(QString::fromLocal8Bit(argv[1]), totals);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_sample: %s\n", error.what());
        return 1;
    }
    std::printf(
        "%d groups, %d categories, %d programs (%d without an installer path, %d without "
        "an address), %d installer files, %d index records, %d banners, %lld bytes\n",
        totals.Groups, totals.Categories, totals.Programs, totals.WithoutPath, totals.WithoutUrl, totals.Installers,
        totals.IndexRecords, totals.Banners, static_cast<long long>(totals.Bytes));
    return 0;
}
