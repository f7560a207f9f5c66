#pragma once
// The index view: the records of the multi-disc index, filtered by disc, category, keyword and
// licence, sorted by one of four columns and listed 13 at a time with a scroller.

#include "model/IndexSearch.h"
#include "model/IndexTable.h"
#include "platform/MouseTypes.h"
#include "views/ContentPresenter.h"
#include "views/ScrollingList.h"

#include <memory>
#include <vector>

class QKeyEvent;
class QLabel;
class QObject;

class TIndexPresenter : public TContentPresenter {
public:
    // The one index view, over the index of the catalogue the views show (TCatalogueViews).
    static TIndexPresenter& Instance();
    static void FreeInstance();
    explicit TIndexPresenter(TIndexTable& index);
    ~TIndexPresenter() override;

    int TopIndex() const { return list_.TopIndex(); }
    int ThumbOffset() const { return list_.ThumbOffset(); }
    // Every record of the index with its field names and distinct filter values: the shown
    // catalogue's, filled once at start-up.
    TIndexTable& Index;
    TSearchResults Results;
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

    // The keyboard and the wheel, beside the mouse. The result the keyboard selects, counted
    // from the first: its row carries the focus mark and its details show in a tip below it.
    int KeyboardResult = 0;
    void SelectResult(int index);
    // Moves the results by rows as the scroller's arrows would.
    void ScrollBy(int rows);
    bool ResultListKey(QKeyEvent* event);
    // The description, price and licence of a result: what its tooltip shows.
    QString ResultDetails(int index) const;
    // Shows the result's details below its row: in a tooltip for the pointer over it, in a tip
    // inside the panel for the keyboard; none for a result off the page.
    void ShowResultDetails(int index, bool forPointer = false);
    // The result shown at the position of the background, or -1 where none is.
    int ResultAt(int x, int y) const;
    // The keyboard's tip, made on first use; hidden when the results move or the focus leaves.
    QLabel* KeyboardTip();
    void HideKeyboardTip();

private:
    void BindKeyboard();
    TScrollingList list_;
    std::unique_ptr<QObject> returnKeys_;  // Enter in a filter box or the keyword box searches
    int tipResult_ = -1;                   // the result whose tooltip shows for the pointer
};
