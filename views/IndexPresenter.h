#pragma once
// The index view: the records of the multi-disc index, filtered by disc, category, keyword and
// licence, sorted by one of four columns and listed 13 at a time with a scroller.

#include "model/IndexSearch.h"
#include "model/IndexTable.h"
#include "platform/MouseTypes.h"
#include "views/ContentPresenter.h"
#include "views/ScrollingList.h"

#include <vector>

class QObject;

class TIndexPresenter : public TContentPresenter {
public:
    // The one index view, over the index of the catalogue the views show (TCatalogueViews).
    static TIndexPresenter& Instance();
    static void FreeInstance();
    explicit TIndexPresenter(TIndexTable& index);

    int TopIndex() const { return list_.TopIndex(); }
    int ThumbOffset() const { return list_.ThumbOffset(); }
    // Every record of the index with its field names and distinct filter values: the shown
    // catalogue's, filled once at start-up.
    TIndexTable& Index;
    std::vector<TSearchResult> Results;
    TSearchCache SearchCache;

    const TIndexRows& Rows() const { return Index.Rows; }
    const std::vector<std::string>& Columns() const { return Index.Columns; }

    void Show() override;
    void Hide() override;
    void Search(QObject* Sender);
    void DrawResults();
    void DrawScroller();
    void ScrollerClick(int x, int y);
    void BackgroundMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // The filter and sort choices the controls hold now.
    TSearchCriteria Criteria() const;
    // Adds the distinct disc numbers and categories, the empty entry first among them, to the
    // filter boxes in their sorted places.
    void FillFilterBoxes();

private:
    TScrollingList list_;
};
