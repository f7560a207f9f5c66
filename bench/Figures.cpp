/*
 * Times the program's own loading, searching and clicking code in process, through the presenters
 * behind its views. The Register functions only record what to run; folders are read once a figure
 * runs. The index and category views are shared between figures, so helpers load them before the
 * timed loop, while the load figures start from empty tables on every pass.
 */
#include "Figures.h"

#include "model/Catalogue.h"
#include "model/Groups.h"
#include "platform/ImageControl.h"
#include "storage/CatalogueCheck.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/ReleaseFolderLoad.h"
#include "views/CatalogueViews.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// Set by RegisterFigures and read when a figure runs, not when it is registered. Figures passed as
// plain function pointers can capture nothing, so they find their folder here.
QString disc;

// A fresh index view over an empty index, with empty filter boxes.
void ClearIndex() {
    TIndexPresenter::FreeInstance();
    TCatalogueViews::Shown().Index = TIndexTable();
    frmRepository()->cbCDBr->clear();
    frmRepository()->cbGrupa->clear();
}

void IndexLoad(benchmark::State& state, const QString& folder) {
    for (auto _ : state) {
        state.PauseTiming();
        ClearIndex();
        state.ResumeTiming();
        TIndexPresenter& index = TIndexPresenter::Instance();
        LoadIndexTable(folder, index.Index);
        index.FillFilterBoxes();
    }
}

// The index view with every record of the folder's index loaded, shown in a main-window stand-in.
TIndexPresenter& LoadedIndex(const QString& folder = disc) {
    // Names the folder now held by the presenter, so consecutive searches on one folder share a
    // single load, and another folder clears and reloads. IndexLoad does not update it; index_load
    // is registered ahead of the searches on its folder.
    static QString loaded;
    if (loaded != folder) {
        ClearIndex();
        LoadIndexTable(folder, TIndexPresenter::Instance().Index);
        TIndexPresenter::Instance().FillFilterBoxes();
        TIndexPresenter::Instance().Show();
        loaded = folder;
    }
    return TIndexPresenter::Instance();
}

// The default folder is evaluated at each call, so it is whatever disc holds by then. The first
// call for a folder loads its index here, before the timed loop, which keeps that cost out of the
// figure.
void Search(benchmark::State& state, int order, const char* keyword, const QString& folder = disc) {
    TIndexPresenter& index = LoadedIndex(folder);
    TfrmRepository& r = *frmRepository();
    // The boxes keep their values from one figure to the next, so every search sets all five.
    r.cbOrderby->setCurrentIndex(order);
    r.cbCDBr->setCurrentIndex(0);
    r.cbGrupa->setCurrentIndex(0);
    r.cbLicenca->setCurrentIndex(0);
    r.edKljuc->setText(QString::fromLatin1(keyword));
    for (auto _ : state) {
        // Every search measured sorts afresh: a repeated unfiltered search is answered from the cache.
        state.PauseTiming();
        index.SearchCache = TSearchCache();
        state.ResumeTiming();
        index.Search(nullptr);
    }
    state.counters["results"] = static_cast<double>(index.Results.size());
}

void SearchAllByDisc(benchmark::State& state) { Search(state, 0, ""); }
void SearchKeywordByTitle(benchmark::State& state) { Search(state, 2, kFrequentWord); }

// The group list must come first, since its count sets how many category loads follow. Clearing
// the groups falls in the pause, so the figure is the cost of loading.
void GroupLoad(benchmark::State& state) {
    for (auto _ : state) {
        TGroups groups;
        LoadGroupList(disc, groups);
        for (int i = 0; i < groups.Count(); ++i) LoadGroupCategories(disc, *groups.Items(i), i);
        state.PauseTiming();
        groups.Clear();
        state.ResumeTiming();
    }
}

// The category view on the disc's first group, whose first category is the largest.
TCategoryPresenter& ShownCategories() {
    // Null until the first click figure asks for the view; after that the groups stay loaded in
    // the groups presenter and later figures reuse them. Only group 0 gets its categories.
    static TGroups* groups = nullptr;
    if (!groups) {
        groups = &TGroupsPresenter::Instance().Groups;
        LoadGroupList(disc, *groups);
        LoadGroupCategories(disc, *groups->Items(0), 0);
        TCategoryPresenter::Instance().Group = groups->Items(0);
        TCategoryPresenter::Instance().Show();
    }
    return TCategoryPresenter::Instance();
}

void TabClick(benchmark::State& state) {
    TCategoryPresenter& view = ShownCategories();
    for (auto _ : state) view.BackgroundMouseDown(nullptr, TMouseButton::mbLeft, 0, 5, 10);
}

void RowClick(benchmark::State& state) {
    TCategoryPresenter& view = ShownCategories();
    // Gives thirteen heights 26 apart: row 0 clicks at 30, row 1 at 56, row 12 at 342, and row 13
    // is back at 30, so neighbouring iterations never click at the same height.
    int row = 0;
    for (auto _ : state) view.BackgroundMouseDown(nullptr, TMouseButton::mbLeft, 0, 20, 30 + 26 * (row++ % 13));
}

void ScrollerStep(benchmark::State& state) {
    TCategoryPresenter& view = ShownCategories();
    // Steps 0 to 99 click at 360 and steps 100 to 199 at 30; the 20 iterations registered cover
    // steps 0 to 19.
    int step = 0;
    // Down one row at a time, back up at the bottom.
    for (auto _ : state) view.ScrollerClick(140, (step++ % 200) < 100 ? 360 : 30);
}

void ResultScrollerStep(benchmark::State& state) {
    TIndexPresenter& index = LoadedIndex();
    frmRepository()->cbOrderby->setCurrentIndex(0);
    frmRepository()->edKljuc->clear();
    index.Search(nullptr);
    int step = 0;
    for (auto _ : state) index.ScrollerClick(430, (step++ % 200) < 100 ? 355 : 30);
}

// The one group of a one-category disc, loaded.
void OneCategoryLoad(benchmark::State& state, const QString& folder) {
    for (auto _ : state) {
        TGroups groups;
        LoadGroupList(folder, groups);
        LoadGroupCategories(folder, *groups.Items(0), 0);
        state.PauseTiming();
        groups.Clear();
        state.ResumeTiming();
    }
}

}  // namespace

// The whole catalogue loaded with no window, as the author's check loads it.
void CatalogueLoad(benchmark::State& state) {
    // The catalogue is destroyed at the end of each pass with the clock running, so unlike
    // group_load this time includes freeing it.
    for (auto _ : state) {
        TCatalogue catalogue;
        LoadCatalogue(disc, catalogue);
        benchmark::DoNotOptimize(catalogue.Groups.Count());
    }
}

// The author's check: the same load, then every check of the files and the catalogue.
void CatalogueCheck(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CheckCatalogue(disc).size());
}

// The folders are captured by value because the lambdas run after this call has returned.
void RegisterOneCategoryFigures(const QString& small, const QString& large) {
    benchmark::RegisterBenchmark("one_category_load_small", [small](benchmark::State& s) { OneCategoryLoad(s, small); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("one_category_load_large", [large](benchmark::State& s) { OneCategoryLoad(s, large); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

void RegisterIndexScaleFigures(const std::string& suffix, const QString& folder) {
    auto add = [&](const std::string& name, auto figure) {
        benchmark::RegisterBenchmark((name + "_" + suffix).c_str(), figure)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    };
    add("index_load", [folder](benchmark::State& s) { IndexLoad(s, folder); });
    add("search_all", [folder](benchmark::State& s) { Search(s, 0, "", folder); });
    add("search_keyword", [folder](benchmark::State& s) { Search(s, 2, kFrequentWord, folder); });
    add("search_absent", [folder](benchmark::State& s) { Search(s, 2, kAbsentWord, folder); });
}

void RegisterFigures(const QString& folder) {
    disc = folder;
    benchmark::RegisterBenchmark("index_load", [](benchmark::State& s) { IndexLoad(s, disc); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("search_all_by_disc", SearchAllByDisc)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("search_keyword_by_title", SearchKeywordByTitle)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("group_load", GroupLoad)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("catalogue_load", CatalogueLoad)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("catalogue_check", CatalogueCheck)->Unit(benchmark::kMillisecond)->Iterations(1);
    // Clicks run 20 times and report the mean for one click, where the loads and searches above
    // run a single time.
    benchmark::RegisterBenchmark("click_tab", TabClick)->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::RegisterBenchmark("click_row", RowClick)->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::RegisterBenchmark("click_scroller", ScrollerStep)->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::RegisterBenchmark("click_result_scroller", ResultScrollerStep)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
}
