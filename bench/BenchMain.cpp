// The benchmarks: each figure of the large discs against its yardstick, measured in the same
// run, alternating, over several repetitions; the medians' ratio is compared with its target.
//   discbrowser_bench --program PROGRAM --disc FOLDER --index-small FOLDER --index-large FOLDER
//                     --category-small FOLDER --category-large FOLDER [--image FILE] [--repetitions N]
//                     [--library FOLDER --library-sources FOLDER]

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
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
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
    parser.addOptions({programOption, repetitionsOption, discOption, imageOption, indexSmallOption, indexLargeOption,
                       categorySmallOption, categoryLargeOption, libraryOption, librarySourcesOption});
    parser.addHelpOption();
    parser.process(application);
    for (const QCommandLineOption& required :
         {programOption, discOption, indexSmallOption, indexLargeOption, categorySmallOption, categoryLargeOption})
        if (!parser.isSet(required)) {
            std::fprintf(stderr, "discbrowser_bench: --%s is required\n", qPrintable(required.names().first()));
            return 2;
        }
    SetErrorSink(StandardErrorSink());
    auto folderOf = [&parser](const QCommandLineOption& option) {
        return QDir(parser.value(option)).absolutePath() + "/";
    };
    const QString disc = folderOf(discOption);
    const QString indexSmall = folderOf(indexSmallOption);
    const QString indexLarge = folderOf(indexLargeOption);
    const QString categorySmall = folderOf(categorySmallOption);
    const QString categoryLarge = folderOf(categoryLargeOption);
    const QString program = QFileInfo(parser.value(programOption)).absoluteFilePath();
    const int repetitions = std::max(1, parser.value(repetitionsOption).toInt());
    // The same disc as an ISO image: opening it is compared with opening the folder.
    const QString image =
        parser.isSet(imageOption) ? QFileInfo(parser.value(imageOption)).absoluteFilePath() : QString();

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
    QTemporaryDir empty;
    QTemporaryDir shots;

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
    bool allMet = true;
    for (const Line& line : lines) {
        const bool met = line.value <= line.target;
        allMet = allMet && met;
        std::printf("%-44s %8.2f %-2s  target %5.2f %-2s  %s\n", line.name.c_str(), line.value, line.unit.c_str(),
                    line.target, line.unit.c_str(), met ? "met" : "missed");
    }
    return allMet ? 0 : 1;
}
