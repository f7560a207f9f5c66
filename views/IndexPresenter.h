#pragma once
// The index view: the records of the multi-disc index, filtered by disc, category, keyword and
// licence, sorted by one of four columns and listed 13 at a time with a scroller.

#include "model/IndexSearch.h"
#include "model/IndexTable.h"
#include "platform/MouseTypes.h"
#include "views/ContentPresenter.h"
#include "views/ScrollingList.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QLabel;
class QObject;
struct TLibrary;

// Where a person stood in the index: the filter and sort choices, the keyword, the scroll and
// the keyboard's result, so that coming back shows the same list at the same place.
struct TIndexPlace {
    int OrderBy = 0;
    int Licence = 0;
    int Disc = 0;
    int Category = 0;
    QString Keyword;
    int TopIndex = 0;
    int Result = 0;
};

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

    // The series library the shown disc was opened from; none by default. With one, a result
    // whose disc the library holds is marked, says so in its tooltip and its accessible name,
    // and opens through OnOpenResult on Enter or a double click.
    const TLibrary* Library = nullptr;
    std::function<void(int result)> OnOpenResult;
    // Whether the library holds the result's disc.
    bool ResultInLibrary(int index) const;
    // "disk 17 nije u vašoj zbirci", or how to open it when it is there; empty with no library.
    QString LibraryNote(int index) const;
    // The result's "cd", "title" and "category" values.
    std::string_view ResultValue(int index, const char* column) const;
    void OpenResult(int index);

    TIndexPlace Place() const;
    // Shows the list as it stood: the choices, a new search with them, then the scroll and the
    // keyboard's result.
    void RestorePlace(const TIndexPlace& place);

private:
    void BindKeyboard();
    TScrollingList list_;
    std::unique_ptr<QObject> returnKeys_;  // Enter in a filter box or the keyword box searches
    int tipResult_ = -1;                   // the result whose tooltip shows for the pointer
    int pressedResult_ = -1;               // the result the last press landed on, for a double click
};
