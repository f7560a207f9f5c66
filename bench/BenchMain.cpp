// The benchmarks: each figure of the large disc against its yardstick, measured in the same
// run, alternating, over several repetitions; the medians' ratio is compared with its target.
//   discbrowser_bench DISC_FOLDER PROGRAM [REPETITIONS [DISC_IMAGE]]

#include "Figures.h"
#include "OneCategory.h"
#include "Yardsticks.h"

#include "model/Catalogue.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "views/CatalogueViews.h"
#include "views/ViewRepository.h"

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

// One category's programs: the growth of the load from the small to the large must stay linear.
constexpr int kSmallCategory = 20000;
constexpr int kLargeCategory = 200000;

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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: discbrowser_bench DISC_FOLDER PROGRAM [REPETITIONS [DISC_IMAGE]]\n");
        return 2;
    }
    SetErrorSink(StandardErrorSink());
    const QString disc = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + "/";
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const int repetitions = argc > 3 ? std::max(1, atoi(argv[3])) : 5;
    // The same disc as an ISO image: opening it is compared with opening the folder.
    const QString image = argc > 4 ? QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath() : QString();

    TfrmRepository repository;
    TCatalogue catalogue;
    TCatalogueViews views(catalogue);
    RegisterFigures(disc);
    QTemporaryDir smallCategory;
    QTemporaryDir largeCategory;
    RegisterOneCategoryFigures(smallCategory.path() + "/", largeCategory.path() + "/");
    Collector collector;

    QStringList groupFiles = ExistingFiles(disc, {"groups.tbl", "groups.img"});
    for (int i = 0; i < 64; ++i) groupFiles << ExistingFiles(disc, {QString("%1.tbl").arg(i), QString("%1.img").arg(i)});
    const QStringList catalogueFiles =
        groupFiles + ExistingFiles(disc, {"caption.txt", "banners.tbl", "banners.img", "index.tbl"});
    QTemporaryDir empty;
    QTemporaryDir shots;

    std::vector<double> grep, cat, startEmpty, startDisc, startFolderNamed, startImage;
    long peakEmpty = 0, peakDisc = 0;
    // Whole-process runs first, while this process is small: a child's peak is read from the
    // kernel, which counts what the child shares with its parent until it starts the program.
    for (int rep = 0; rep < repetitions; ++rep) {
        const ProcessRun e = RunProcess(program, {"--screenshot", shots.filePath("e.png")}, empty.path());
        const ProcessRun d = RunProcess(program, {"--screenshot", shots.filePath("d.png")}, disc);
        startEmpty.push_back(e.seconds);
        startDisc.push_back(d.seconds);
        if (!image.isEmpty()) {
            // Both named on the command line, from the same place: only how the disc is read differs.
            startFolderNamed.push_back(RunProcess(program, {"--screenshot", shots.filePath("f.png"), disc}, empty.path()).seconds);
            startImage.push_back(RunProcess(program, {"--screenshot", shots.filePath("i.png"), image}, empty.path()).seconds);
        }
        peakEmpty = std::max(peakEmpty, e.peakKilobytes);
        peakDisc = std::max(peakDisc, d.peakKilobytes);
    }
    // Made once the whole-process runs are done, for the same reason.
    MakeOneCategoryDisc(smallCategory.path() + "/", kSmallCategory);
    MakeOneCategoryDisc(largeCategory.path() + "/", kLargeCategory);
    for (int rep = 0; rep < repetitions; ++rep) {
        grep.push_back(RunProcess("grep", {"-ci", "galaksija", "index.tbl"}, disc, {}, shots.filePath("count")).seconds);
        benchmark::RunSpecifiedBenchmarks(&collector, "^(index_load|search_all_by_disc|search_keyword_by_title)/");
        cat.push_back(RunProcess("cat", groupFiles, disc).seconds);
        benchmark::RunSpecifiedBenchmarks(&collector, "^group_load/");
        benchmark::RunSpecifiedBenchmarks(&collector, "^one_category_load_");
        benchmark::RunSpecifiedBenchmarks(&collector, "^(catalogue_load|catalogue_check)/");
    }
    benchmark::RunSpecifiedBenchmarks(&collector, "^click_");

    const double grepTime = Median(grep);
    const double catTime = Median(cat);
    auto ratio = [&](const char* name, double yardstick) { return Median(collector.seconds[name]) / yardstick; };
    const double allowedPeak = static_cast<double>(peakEmpty) + 1.25 * static_cast<double>(Bytes(catalogueFiles)) / 1024.0;
    std::vector<Line> lines = {
        {"index load / grep -ci", ratio("index_load", grepTime), 3.0, "x"},
        {"search all by disc / grep -ci", ratio("search_all_by_disc", grepTime), 1.5, "x"},
        {"search keyword by title / grep -ci", ratio("search_keyword_by_title", grepTime), 1.5, "x"},
        {"group load / cat", ratio("group_load", catTime), 3.0, "x"},
        {"one category: 200,000 programs / 20,000", ratio("one_category_load_large", Median(collector.seconds["one_category_load_small"])),
         11.0, "x"},
        {"check / load of the catalogue", ratio("catalogue_check", Median(collector.seconds["catalogue_load"])), 2.0, "x"},
        {"start-up / start-up on empty folder", Median(startDisc) / Median(startEmpty), 2.5, "x"},
        {"peak memory / allowed peak", static_cast<double>(peakDisc) / allowedPeak, 1.0, "x"},
    };
    if (!image.isEmpty())
        lines.push_back({"start-up from the image / from the folder", Median(startImage) / Median(startFolderNamed), 1.5, "x"});
    for (const char* click : {"click_tab", "click_row", "click_scroller", "click_result_scroller"})
        lines.push_back({click, Median(collector.seconds[click]) * 1000.0, 16.0, "ms"});

    std::printf(
        "yardsticks: grep -ci %.1f ms, cat %.1f ms, start-up on an empty folder %.0f ms, peak %ld kB "
        "(allowed %.0f kB)\n",
        grepTime * 1000, catTime * 1000, Median(startEmpty) * 1000, peakEmpty, allowedPeak);
    bool allMet = true;
    for (const Line& line : lines) {
        const bool met = line.value <= line.target;
        allMet = allMet && met;
        std::printf("%-40s %8.2f %-2s  target %5.2f %-2s  %s\n", line.name.c_str(), line.value,
                    line.unit.c_str(), line.target, line.unit.c_str(), met ? "met" : "missed");
    }
    return allMet ? 0 : 1;
}
