#pragma once
// Which catalogue the views show. The group bar, the category view and the index view are one each
// in the program; while a binding lives they show its catalogue, and they are freed with it, so
// that the next binding (another window, another test) starts from fresh views.

class TCatalogue;
struct TIndexTable;

class TCatalogueViews {
public:
    explicit TCatalogueViews(TCatalogue& catalogue);
    ~TCatalogueViews();
    TCatalogueViews(const TCatalogueViews&) = delete;
    TCatalogueViews& operator=(const TCatalogueViews&) = delete;

    // The catalogue of the binding that lives now; raises an error when none does.
    static TCatalogue& Shown();
    // The index the index view searches: the series library's, when one was given before the
    // view was made, else the shown catalogue's own.
    static TIndexTable& SearchedIndex();
    void SearchSeries(TIndexTable* series) { series_ = series; }

private:
    TCatalogue* previous_;
    const TCatalogueViews* previousBinding_;
    TIndexTable* series_ = nullptr;
};
