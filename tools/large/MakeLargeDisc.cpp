// Writes a large release folder for the benchmarks, the same byte for byte on every run:
//   make_large_disc [--index-records N] [--index-only | --one-category N | --series N] OUTPUT_FOLDER
// The large disc: an index of N records (200,000 unless told) from 150 discs a 200,000 records,
// some 5 % of them holding "galaksija" in the title or description; seven category groups with
// 3,000 programs and their pictures, the first category of the games holding 1,000; the index
// group; and twenty banners. Installer paths are written but no installers. --index-only writes
// the caption, the index group alone and the index; --one-category N one group whose one
// category holds N programs; --series N a library of N small disc folders, each with its own
// twenty programs and the index of the discs up to its own. Run with QT_QPA_PLATFORM=offscreen; the output is made on
// demand and never kept.

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "model/Groups.h"
#include "tools/common/CheckedTable.h"
#include "tools/large/LargeBanners.h"
#include "tools/large/LargeCatalogue.h"
#include "tools/large/LargeFiles.h"
#include "tools/large/LargeIndex.h"
#include "tools/large/LargePictures.h"
#include "tools/large/OneCategoryDisc.h"
#include "tools/large/SeriesLibrary.h"
#include "tools/sample/SamplePictures.h"

namespace {

constexpr const char* kCaption = "Lumora 150";
constexpr int kDiscsPerSeries = 150;  // a series of discs: 200,000 index records
constexpr int kSeriesRecords = 200000;
constexpr double kKeywordShare = 0.05;
constexpr std::uint64_t kSeed = 150;
constexpr int kYear = 2014;  // the year disc 150 came out

struct TTotals {
    qint64 TableBytes = 0, StripBytes = 0, IndexBytes = 0, OtherBytes = 0;
    int Programs = 0, Categories = 0, IndexRecords = 0, KeywordRecords = 0, Banners = 0;
};

QImage GroupPicture(int number) {
    switch (number) {
        case 0: return GroupIcon(TIconKind::Joystick);
        case 1: return GroupIcon(TIconKind::Wrench);
        case 2: return GroupIcon(TIconKind::Globe);
        case 3: return GroupIcon(TIconKind::Music);
        case 4: return GroupIcon(TIconKind::Book);
        case 5: return PaletteIcon();
        case 6: return BriefcaseIcon();
        default: return GroupIcon(TIconKind::Magnifier);
    }
}

void WriteGroups(const QString& folder, const TLargeVocabulary& vocabulary, TTotals& totals) {
    const std::vector<TLargeGroup> groups = LargeGroups();
    TCheckedTable groupTable;
    groupTable.TextBlock({"type", "name"});
    for (const TLargeGroup& group : groups) groupTable.TextBlock({QString::number(group.GroupType), group.Name});
    totals.TableBytes += WriteWholeFile(folder + "/groups.tbl", groupTable.Bytes());
    totals.StripBytes += WriteStrip(folder + "/groups.img", static_cast<int>(groups.size()), GroupPicture);

    for (int number = 0; number < static_cast<int>(groups.size()); ++number) {
        const TLargeGroup& group = groups[static_cast<size_t>(number)];
        const QString base = folder + QStringLiteral("/%1").arg(number);
        if (group.Categories.empty()) {
            // A group without programs keeps two empty files, as the catalogue's writer
            // leaves them.
            WriteWholeFile(base + ".tbl", {});
            WriteWholeFile(base + ".img", {});
            continue;
        }
        int programs = 0;
        for (const TLargeCategoryPlan& category : group.Categories) programs += category.Programs;
        totals.TableBytes += WriteWholeFile(base + ".tbl", CategoryTable(vocabulary, group, totals.Programs, kYear));
        const int first = totals.Programs;
        totals.StripBytes += WriteStrip(base + ".img", programs, [first](int i) {
            return LargeProgramPicture(static_cast<std::uint64_t>(first + i));
        });
        totals.Programs += programs;
        totals.Categories += static_cast<int>(group.Categories.size());
    }
}

void WriteBanners(const QString& folder, TTotals& totals) {
    const std::vector<TLargeBanner> banners = LargeBanners();
    TCheckedTable table;
    table.TextBlock({"hint", "action", "duration"});
    for (const TLargeBanner& banner : banners)
        table.TextBlock({banner.Hint, banner.Action, QString::number(banner.Duration)});
    totals.TableBytes += WriteWholeFile(folder + "/banners.tbl", table.Bytes());
    totals.StripBytes += WriteStrip(folder + "/banners.img", static_cast<int>(banners.size()),
                                    [&banners](int i) { return banners[static_cast<size_t>(i)].Picture; });
    totals.Banners = static_cast<int>(banners.size());
}

void WriteIndex(const QString& folder, const TLargeVocabulary& vocabulary, int records, TTotals& totals) {
    const int discs = std::max(1, static_cast<int>(static_cast<long long>(records) * kDiscsPerSeries / kSeriesRecords));
    const TLargeIndex index = LargeIndex(vocabulary, records, discs, kKeywordShare, kSeed);
    totals.IndexBytes += WriteWholeFile(folder + "/index.tbl", index.Table);
    totals.IndexRecords = index.Records;
    totals.KeywordRecords = index.KeywordRecords;
}

void WriteLargeDisc(const QString& folder, int indexRecords, TTotals& totals) {
    totals.OtherBytes += WriteWholeFile(folder + "/caption.txt", QByteArray(kCaption) + "\r\n");
    const TLargeVocabulary vocabulary;
    WriteGroups(folder, vocabulary, totals);
    WriteIndex(folder, vocabulary, indexRecords, totals);
    WriteBanners(folder, totals);
}

// The index group alone, shown first, over the index.
void WriteIndexDisc(const QString& folder, int indexRecords, TTotals& totals) {
    totals.OtherBytes += WriteWholeFile(folder + "/caption.txt", QByteArray(kCaption) + "\r\n");
    TCheckedTable groupTable;
    groupTable.TextBlock({"type", "name"});
    groupTable.TextBlock({QString::number(kIndexGroup), QStringLiteral("Pretraga")});
    totals.TableBytes += WriteWholeFile(folder + "/groups.tbl", groupTable.Bytes());
    totals.StripBytes += WriteStrip(folder + "/groups.img", 1, [](int) { return GroupPicture(7); });
    WriteWholeFile(folder + "/0.tbl", {});
    WriteWholeFile(folder + "/0.img", {});
    WriteIndex(folder, TLargeVocabulary(), indexRecords, totals);
}

int Count(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end || value < 1 || value > 50000000) throw std::runtime_error(std::string("not a count: ") + text);
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QElapsedTimer clock;
    clock.start();
    TTotals totals;
    try {
        int indexRecords = kSeriesRecords, oneCategory = 0, series = 0;
        bool indexOnly = false;
        QString folder;
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            if (argument == "--index-records" && i + 1 < argc)
                indexRecords = Count(argv[++i]);
            else if (argument == "--one-category" && i + 1 < argc)
                oneCategory = Count(argv[++i]);
            else if (argument == "--series" && i + 1 < argc)
                series = Count(argv[++i]);
            else if (argument == "--index-only")
                indexOnly = true;
            else if (folder.isEmpty() && argument.rfind("--", 0) != 0)
                folder = QString::fromLocal8Bit(argv[i]);
            else
                folder.clear(), i = argc;
        }
        if (folder.isEmpty()) {
            std::fprintf(stderr,
                         "usage: make_large_disc [--index-records N] [--index-only | --one-category N | --series N] "
                         "OUTPUT_FOLDER\n");
            return 2;
        }
        if (!QDir().mkpath(folder)) throw std::runtime_error("cannot create " + folder.toStdString());
        if (series > 0) {
            MakeSeriesLibrary(folder + "/", series);
            std::printf("%d disc folders of a series; %.1f s\n", series, static_cast<double>(clock.elapsed()) / 1000.0);
            return 0;
        }
        if (oneCategory > 0) {
            MakeOneCategoryDisc(folder + "/", oneCategory);
            totals.Programs = oneCategory;
            totals.Categories = 1;
        } else if (indexOnly) {
            WriteIndexDisc(folder, indexRecords, totals);
        } else {
            WriteLargeDisc(folder, indexRecords, totals);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_large_disc: %s\n", error.what());
        return 1;
    }
    std::printf(
        "%d programs in %d categories, %d index records (%d with \"galaksija\"), %d banners; "
        "index %lld bytes, other tables %lld bytes, strips %lld bytes; %.1f s\n",
        totals.Programs, totals.Categories, totals.IndexRecords, totals.KeywordRecords, totals.Banners,
        static_cast<long long>(totals.IndexBytes), static_cast<long long>(totals.TableBytes),
        static_cast<long long>(totals.StripBytes), static_cast<double>(clock.elapsed()) / 1000.0);
    return 0;
}
