// The benchmarks: each figure of the large discs against its yardstick, measured in the same
// run, alternating, over several repetitions; the medians' ratio is compared with its target.
//   discbrowser_bench --program PROGRAM --disc FOLDER --index-small FOLDER --index-large FOLDER
//                     --category-small FOLDER --category-large FOLDER [--image FILE] [--repetitions N]
//                     [--library FOLDER --library-sources FOLDER]
//   discbrowser_bench --only-cold --program PROGRAM --disc FOLDER [--image FILE] [--repetitions N]
// The second form measures only what the large disc's first window reads from a cold page cache.

#include "Figures.h"
#include "PageCache.h"
#include "Yardsticks.h"

#include "model/Catalogue.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "views/CatalogueViews.h"
#include "views/ViewRepository.h"

#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Collects the real time of each run, per benchmark name.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // "name/iterations:1" -> "name"
            const std::string name = run.benchmark_name();
            seconds[name.substr(0, name.find('/'))].push_back(run.real_accumulated_time /
                                                              static_cast<double>(run.iterations));
        }
    }
    std::map<std::string, std::vector<double>> seconds;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Line {
    std::string name;
    double value;
    double target;
    std::string unit;  // "x" for ratios, "ms" for absolute times
};

QStringList ExistingFiles(const QString& folder, const QStringList& names) {
    QStringList files;
    for (const QString& name : names)
        if (QFileInfo::exists(folder + name)) files << folder + name;
    return files;
}

qint64 Bytes(const QStringList& files) {
    qint64 total = 0;
    for (const QString& file : files) total += QFileInfo(file).size();
    return total;
}

// The whole-process figures of one disc: start-up to the painted window and the peak memory.
struct StartUps {
    std::vector<double> seconds;
    long peakKilobytes = 0;
    void Add(const ProcessRun& run) {
        seconds.push_back(run.seconds);
        peakKilobytes = std::max(peakKilobytes, run.peakKilobytes);
    }
};

// The series library's figures: opening it once scanned, against opening its newest disc alone;
// and the bytes a first scan brings in from cold images, against the catalogue bytes it needs.
struct TSeriesFigures {
    bool Measured = false;
    double LibrarySeconds = 0, DiscSeconds = 0, StartUpRatio = 0;
    double ReadBytes = 0, CatalogueBytes = 0, ReadRatio = 0;
    qint64 Requests = 0;
};

TSeriesFigures MeasureSeries(const QString& program, const QString& library, const QString& sources, int repetitions,
                             const QString& empty, const QString& shots) {
    TSeriesFigures figures;
    QStringList images;
    for (const QFileInfo& image : QDir(library).entryInfoList({"*.iso"}, QDir::Files, QDir::Name))
        images << image.absoluteFilePath();
    if (images.isEmpty()) return figures;
    qint64 catalogueBytes = 0;
    for (const QFileInfo& disc : QDir(sources).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = disc.absoluteFilePath() + "/";
        QStringList files{folder + "caption.txt", folder + "groups.tbl", folder + "index.tbl"};
        for (int group = 0; QFileInfo::exists(folder + QString("%1.tbl").arg(group)); ++group)
            files << folder + QString("%1.tbl").arg(group);
        catalogueBytes += Bytes(files);
    }
    QTemporaryDir caches;
    std::vector<double> libraryRuns, discRuns, reads;
    std::vector<qint64> requests;
    for (int rep = 0; rep < repetitions; ++rep) {
        // A first scan, from cold images into an empty cache.
        const QString cache = caches.filePath(QString("cold-%1").arg(rep));
        EvictFromPageCache(images);
        RunProcess(program, {"--list-discs", library}, empty, {"XDG_CACHE_HOME=" + cache});
        const TResidentPages resident = ResidentPages(images);
        reads.push_back(static_cast<double>(resident.Bytes));
        requests.push_back(resident.Requests);
        // Then opened again, warm, against the newest disc opened alone: the scan brought in only
        // the tables, so one run first reads the rest of what the window shows.
        const QStringList environment{"XDG_CACHE_HOME=" + cache};
        RunProcess(program, {"--screenshot", shots + "/warming.png", "--library", library}, empty, environment);
        libraryRuns.push_back(
            RunProcess(program, {"--screenshot", shots + "/library.png", "--library", library}, empty, environment)
                .seconds);
        discRuns.push_back(
            RunProcess(program, {"--screenshot", shots + "/newest.png", images.back()}, empty, environment).seconds);
    }
    figures.Measured = true;
    figures.LibrarySeconds = Median(libraryRuns);
    figures.DiscSeconds = Median(discRuns);
    figures.StartUpRatio = figures.LibrarySeconds / figures.DiscSeconds;
    figures.ReadBytes = Median(reads);
    figures.CatalogueBytes = static_cast<double>(catalogueBytes);
    figures.ReadRatio = figures.ReadBytes / figures.CatalogueBytes;
    std::sort(requests.begin(), requests.end());
    figures.Requests = requests[requests.size() / 2];
    return figures;
}

// A slow medium a disc is read from: what each request costs (a seek, or the drive finding its
// place) and how fast its bytes come once there.
struct TMedium {
    double SecondsPerRequest;
    double BytesPerSecond;
};
constexpr TMedium kCd52x{0.080, 7.8e6};
constexpr TMedium kHardDisk{0.008, 150e6};

double ModelledSeconds(const TMedium& medium, double bytes, double requests) {
    return requests * medium.SecondsPerRequest + bytes / medium.BytesPerSecond;
}

// What the first window of a disc reads when none of the disc is in the page cache, and what
// that would take from a CD and from a hard disk: the medians over the repetitions.
struct TColdFirstWindow {
    bool Measured = false;
    bool Failed = false;  // a run that ended badly may have read less than a window needs
    double Bytes = 0, Requests = 0;
    double CdSeconds = 0, HardDiskSeconds = 0;
};

// The cold first window of the folder and of its disc image.
struct TColdFigures {
    TColdFirstWindow Folder, Image;
};

// Every regular file of the disc, at any depth: whatever the start-up reads is among them.
QStringList RegularFilesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
}

// Starts the program on `target` from the empty folder with `files` evicted, and counts what of
// them it brought into the page cache.
TColdFirstWindow MeasureColdFirstWindow(const QString& program, const QString& target, const QStringList& files,
                                        int repetitions, const QString& empty, const QString& shot) {
    TColdFirstWindow figure;
    std::vector<double> bytes, requests, cd, hardDisk;
    for (int rep = 0; rep < repetitions; ++rep) {
        EvictFromPageCache(files);
        // A page another process keeps mapped cannot be evicted, and would count as read.
        const TResidentPages left = ResidentPages(files);
        if (left.Bytes > 0)
            std::fprintf(stderr, "discbrowser_bench: %lld bytes of %s stayed in the page cache\n",
                         static_cast<long long>(left.Bytes), qPrintable(target));
        const ProcessRun run = RunProcess(program, {"--screenshot", shot, target}, empty);
        if (run.exitCode != 0) {
            figure.Failed = true;
            std::fprintf(stderr, "discbrowser_bench: the cold start-up on %s ended with %d\n", qPrintable(target),
                         run.exitCode);
        }
        const TResidentPages read = ResidentPages(files);
        const double readBytes = static_cast<double>(read.Bytes);
        const double readRequests = static_cast<double>(read.Requests);
        bytes.push_back(readBytes);
        requests.push_back(readRequests);
        cd.push_back(ModelledSeconds(kCd52x, readBytes, readRequests));
        hardDisk.push_back(ModelledSeconds(kHardDisk, readBytes, readRequests));
    }
    // The figures measured after this one find the disc cached, as they did before it.
    LoadIntoPageCache(files);
    figure.Measured = true;
    figure.Bytes = Median(bytes);
    figure.Requests = Median(requests);
    figure.CdSeconds = Median(cd);
    figure.HardDiskSeconds = Median(hardDisk);
    return figure;
}

// The large disc's folder and, when given, its image, each named on the command line.
TColdFigures MeasureColdFigures(const QString& program, const QString& disc, const QString& image, int repetitions,
                                const QString& empty, const QString& shots) {
    TColdFigures figures;
    figures.Folder =
        MeasureColdFirstWindow(program, disc, RegularFilesUnder(disc), repetitions, empty, shots + "/cold-folder.png");
    if (!image.isEmpty())
        figures.Image = MeasureColdFirstWindow(program, image, {image}, repetitions, empty, shots + "/cold-image.png");
    return figures;
}

void PrintColdFirstWindow(const char* source, const TColdFirstWindow& figure) {
    if (!figure.Measured) return;
    std::printf(
        "large disc cold (%s): the first window read %.2f MB in %.0f requests; from a 52x CD %.0f ms, from a hard "
        "disk %.0f ms\n",
        source, figure.Bytes / 1e6, figure.Requests, figure.CdSeconds * 1000, figure.HardDiskSeconds * 1000);
}

void PrintColdFigures(const TColdFigures& figures) {
    PrintColdFirstWindow("folder", figures.Folder);
    PrintColdFirstWindow("image", figures.Image);
}

// The targets, 16 requests and 2 MB, come to some 1.5 s from a CD: the first window of a disc
// read from its medium stays short only while it reads little and in few places.
void AddColdLines(std::vector<Line>& lines, const std::string& source, const TColdFirstWindow& figure) {
    if (!figure.Measured) return;
    // A failed run misses its targets whatever it read.
    const double failed = std::numeric_limits<double>::infinity();
    lines.push_back({"large disc cold: first window's requests (" + source + ")",
                     figure.Failed ? failed : figure.Requests, 16.0, ""});
    lines.push_back({"large disc cold: first window's MB (" + source + ")", figure.Failed ? failed : figure.Bytes / 1e6,
                     2.0, "MB"});
}

void AddColdLines(std::vector<Line>& lines, const TColdFigures& figures) {
    AddColdLines(lines, "folder", figures.Folder);
    AddColdLines(lines, "image", figures.Image);
}

// Prints one line per figure against its target; the bench's exit code: 0 when every target is met.
int ReportLines(const std::vector<Line>& lines) {
    bool allMet = true;
    for (const Line& line : lines) {
        const bool met = line.value <= line.target;
        allMet = allMet && met;
        std::printf("%-52s %8.2f %-2s  target %5.2f %-2s  %s\n", line.name.c_str(), line.value, line.unit.c_str(),
                    line.target, line.unit.c_str(), met ? "met" : "missed");
    }
    return allMet ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The figures of the large discs against their yardsticks."));
    const QCommandLineOption programOption("program", "The browser to start.", "PROGRAM");
    const QCommandLineOption repetitionsOption("repetitions", "Runs of each figure (5).", "N", "5");
    const QCommandLineOption discOption("disc", "The large disc.", "FOLDER");
    const QCommandLineOption imageOption("image", "The large disc as an ISO image.", "FILE");
    const QCommandLineOption indexSmallOption("index-small", "An index-only disc of 200,000 records.", "FOLDER");
    const QCommandLineOption indexLargeOption("index-large", "An index-only disc of 2,000,000 records.", "FOLDER");
    const QCommandLineOption categorySmallOption("category-small", "A disc of one category of 20,000 programs.",
                                                 "FOLDER");
    const QCommandLineOption categoryLargeOption("category-large", "A disc of one category of 200,000 programs.",
                                                 "FOLDER");
    const QCommandLineOption libraryOption("library", "A series library of disc images.", "FOLDER");
    const QCommandLineOption librarySourcesOption("library-sources", "The folders the library's images were made of.",
                                                  "FOLDER");
    const QCommandLineOption onlyColdOption(
        "only-cold",
        "Only what the large disc's first window reads from a cold page cache (--program, --disc, --image).");
    parser.addOptions({programOption, repetitionsOption, discOption, imageOption, indexSmallOption, indexLargeOption,
                       categorySmallOption, categoryLargeOption, libraryOption, librarySourcesOption, onlyColdOption});
    parser.addHelpOption();
    parser.process(application);
    const bool onlyCold = parser.isSet(onlyColdOption);
    QList<QCommandLineOption> required{programOption, discOption};
    // The cold figure reads the large disc alone: the other discs need not be made for it.
    if (!onlyCold) required << indexSmallOption << indexLargeOption << categorySmallOption << categoryLargeOption;
    for (const QCommandLineOption& option : required)
        if (!parser.isSet(option)) {
            std::fprintf(stderr, "discbrowser_bench: --%s is required\n", qPrintable(option.names().first()));
            return 2;
        }
    SetErrorSink(StandardErrorSink());
    auto folderOf = [&parser](const QCommandLineOption& option) {
        return QDir(parser.value(option)).absolutePath() + "/";
    };
    const QString disc = folderOf(discOption);
    const QString program = QFileInfo(parser.value(programOption)).absoluteFilePath();
    const int repetitions = std::max(1, parser.value(repetitionsOption).toInt());
    // The same disc as an ISO image: opening it is compared with opening the folder.
    const QString image =
        parser.isSet(imageOption) ? QFileInfo(parser.value(imageOption)).absoluteFilePath() : QString();
    QTemporaryDir empty;
    QTemporaryDir shots;
    if (onlyCold) {
        const TColdFigures cold = MeasureColdFigures(program, disc, image, repetitions, empty.path(), shots.path());
        PrintColdFigures(cold);
        std::vector<Line> lines;
        AddColdLines(lines, cold);
        return ReportLines(lines);
    }
    const QString indexSmall = folderOf(indexSmallOption);
    const QString indexLarge = folderOf(indexLargeOption);
    const QString categorySmall = folderOf(categorySmallOption);
    const QString categoryLarge = folderOf(categoryLargeOption);

    TfrmRepository repository;
    TCatalogue catalogue;
    TCatalogueViews views(catalogue);
    RegisterFigures(disc);
    RegisterIndexScaleFigures("200k", indexSmall);
    RegisterIndexScaleFigures("2m", indexLarge);
    RegisterOneCategoryFigures(categorySmall, categoryLarge);
    Collector collector;

    QStringList groupFiles = ExistingFiles(disc, {"groups.tbl", "groups.img"});
    for (int i = 0; i < 64; ++i)
        groupFiles << ExistingFiles(disc, {QString("%1.tbl").arg(i), QString("%1.img").arg(i)});
    const QStringList catalogueFiles =
        groupFiles + ExistingFiles(disc, {"caption.txt", "banners.tbl", "banners.img", "index.tbl"});
    const QStringList categoryFiles = ExistingFiles(categoryLarge, {"groups.tbl", "groups.img", "0.tbl", "0.img"});

    StartUps startEmpty, startDisc, startIndexLarge;
    std::vector<double> startFolderNamed, startImage;
    // Whole-process runs first, while this process is small: a child's peak is read from the
    // kernel, which counts what the child shares with its parent until it starts the program.
    for (int rep = 0; rep < repetitions; ++rep) {
        startEmpty.Add(RunProcess(program, {"--screenshot", shots.filePath("e.png")}, empty.path()));
        startDisc.Add(RunProcess(program, {"--screenshot", shots.filePath("d.png")}, disc));
        startIndexLarge.Add(RunProcess(program, {"--screenshot", shots.filePath("x.png")}, indexLarge));
        if (!image.isEmpty()) {
            // Both named on the command line, from the same place: only how the disc is read differs.
            startFolderNamed.push_back(
                RunProcess(program, {"--screenshot", shots.filePath("f.png"), disc}, empty.path()).seconds);
            startImage.push_back(
                RunProcess(program, {"--screenshot", shots.filePath("i.png"), image}, empty.path()).seconds);
        }
    }
    const TSeriesFigures series =
        parser.isSet(libraryOption) && parser.isSet(librarySourcesOption)
            ? MeasureSeries(program, parser.value(libraryOption), parser.value(librarySourcesOption), repetitions,
                            empty.path(), shots.path())
            : TSeriesFigures();
    // Before the figures measured in this process: those keep the disc's index mapped, and a
    // mapped page cannot be evicted.
    const TColdFigures cold = MeasureColdFigures(program, disc, image, repetitions, empty.path(), shots.path());
    std::vector<double> grep, cat, catCategory, lines200k, lines2m;
    std::map<std::string, std::vector<double>> rg;  // "2m frequent" ...
    for (int rep = 0; rep < repetitions; ++rep) {
        grep.push_back(
            RunProcess("grep", {"-ci", kFrequentWord, "index.tbl"}, disc, {}, shots.filePath("count")).seconds);
        lines200k.push_back(RunProcess("wc", {"-l", "index.tbl"}, indexSmall, {}, shots.filePath("count")).seconds);
        lines2m.push_back(RunProcess("wc", {"-l", "index.tbl"}, indexLarge, {}, shots.filePath("count")).seconds);
        for (const auto& [size, folder] : {std::pair{"200k", indexSmall}, std::pair{"2m", indexLarge}})
            for (const auto& [kind, word] : {std::pair{"frequent", kFrequentWord}, std::pair{"absent", kAbsentWord}})
                rg[std::string(size) + " " + kind].push_back(
                    RunProcess("rg", {"-ci", word, "index.tbl"}, folder, {}, shots.filePath("count")).seconds);
        benchmark::RunSpecifiedBenchmarks(&collector, "^(index_load|search_all_by_disc|search_keyword_by_title)/");
        benchmark::RunSpecifiedBenchmarks(&collector,
                                          "^(index_load|search_all|search_keyword|search_absent)_(200k|2m)/");
        cat.push_back(RunProcess("cat", groupFiles, disc).seconds);
        benchmark::RunSpecifiedBenchmarks(&collector, "^group_load/");
        catCategory.push_back(RunProcess("cat", categoryFiles, categoryLarge).seconds);
        benchmark::RunSpecifiedBenchmarks(&collector, "^one_category_load_");
        benchmark::RunSpecifiedBenchmarks(&collector, "^(catalogue_load|catalogue_check)/");
    }
    benchmark::RunSpecifiedBenchmarks(&collector, "^click_");

    const double grepTime = Median(grep);
    const double catTime = Median(cat);
    const double lines2mTime = Median(lines2m);
    auto median = [&](const std::string& name) { return Median(collector.seconds[name]); };
    auto ratio = [&](const std::string& name, double yardstick) { return median(name) / yardstick; };
    auto growth = [&](const std::string& figure) { return median(figure + "_2m") / median(figure + "_200k"); };
    const double indexBytes = static_cast<double>(Bytes(ExistingFiles(indexLarge, {"index.tbl"}))) / 1024.0;
    const double catalogueBytes = static_cast<double>(Bytes(catalogueFiles)) / 1024.0;
    const double emptyPeak = static_cast<double>(startEmpty.peakKilobytes);
    std::vector<Line> lines = {
        {"index load / grep -ci", ratio("index_load", grepTime), 3.0, "x"},
        {"search all by disc / grep -ci", ratio("search_all_by_disc", grepTime), 1.5, "x"},
        {"search keyword by title / grep -ci", ratio("search_keyword_by_title", grepTime), 1.5, "x"},
        {"group load / cat", ratio("group_load", catTime), 3.0, "x"},
        {"check / load of the catalogue", ratio("catalogue_check", median("catalogue_load")), 2.0, "x"},
        {"2m: start-up less an empty one / wc -l",
         (Median(startIndexLarge.seconds) - Median(startEmpty.seconds)) / lines2mTime, 4.0, "x"},
        {"2m: index load / wc -l", ratio("index_load_2m", lines2mTime), 2.0, "x"},
        {"2m: search all, painted / wc -l", ratio("search_all_2m", lines2mTime), 1.0, "x"},
        {"2m: keyword in 5 %, painted / rg -ci", ratio("search_keyword_2m", Median(rg["2m frequent"])), 1.0, "x"},
        {"2m: keyword in none, painted / rg -ci", ratio("search_absent_2m", Median(rg["2m absent"])), 1.0, "x"},
        {"2m: peak / (empty peak + index)",
         static_cast<double>(startIndexLarge.peakKilobytes) / (emptyPeak + indexBytes), 1.1, "x"},
        {"200k to 2m: index load", growth("index_load"), 11.0, "x"},
        {"200k to 2m: search all", growth("search_all"), 11.0, "x"},
        {"200k to 2m: keyword in 5 %", growth("search_keyword"), 11.0, "x"},
        {"200k to 2m: keyword in none", growth("search_absent"), 11.0, "x"},
        {"large disc: start-up / empty folder", Median(startDisc.seconds) / Median(startEmpty.seconds), 1.3, "x"},
        {"large disc: peak / (empty peak + catalogue)",
         static_cast<double>(startDisc.peakKilobytes) / (emptyPeak + catalogueBytes), 0.4, "x"},
        {"one category 200k: group load / cat", ratio("one_category_load_large", Median(catCategory)), 3.0, "x"},
        {"one category: 200,000 programs / 20,000", ratio("one_category_load_large", median("one_category_load_small")),
         11.0, "x"},
    };
    if (!image.isEmpty())
        lines.push_back(
            {"start-up from the image / from the folder", Median(startImage) / Median(startFolderNamed), 1.5, "x"});
    if (series.Measured) {
        lines.push_back({"series of 150: start-up, scanned before / one disc", series.StartUpRatio, 1.2, "x"});
        lines.push_back({"series of 150: first scan's reads / catalogue bytes", series.ReadRatio, 1.5, "x"});
    }
    AddColdLines(lines, cold);
    for (const char* click : {"click_tab", "click_row", "click_scroller", "click_result_scroller"})
        lines.push_back({click, median(click) * 1000.0, 16.0, "ms"});

    std::printf(
        "yardsticks: grep -ci %.1f ms, cat %.1f ms, wc -l 200k %.1f ms, wc -l 2m %.1f ms, rg -ci 2m %.1f ms (5 %%) and "
        "%.1f ms (none), start-up on an empty folder %.0f ms, peak %ld kB\n",
        grepTime * 1000, catTime * 1000, Median(lines200k) * 1000, lines2mTime * 1000, Median(rg["2m frequent"]) * 1000,
        Median(rg["2m absent"]) * 1000, Median(startEmpty.seconds) * 1000, startEmpty.peakKilobytes);
    // Each figure's own median, so that a missed ratio shows which side of it moved.
    std::printf("cat of the 200k category %.1f ms, start-up on the large disc %.0f ms; figures in ms:",
                Median(catCategory) * 1000, Median(startDisc.seconds) * 1000);
    for (const auto& [name, seconds] : collector.seconds)
        if (name.rfind("click_", 0) != 0) std::printf(" %s %.1f", name.c_str(), Median(seconds) * 1000);
    std::printf("\n");
    if (series.Measured)
        std::printf(
            "series of 150: start-up %.0f ms (one disc %.0f ms); first scan read %.1f MB in %lld requests of %.1f MB "
            "of captions, groups and group tables and indexes\n",
            series.LibrarySeconds * 1000, series.DiscSeconds * 1000, series.ReadBytes / 1e6,
            static_cast<long long>(series.Requests), series.CatalogueBytes / 1e6);
    PrintColdFigures(cold);
    return ReportLines(lines);
}
