#pragma once
// A list shown a page of rows at a time beside a scroller: which row is at the top, where the
// thumb is painted, and how a click on the scroller's arrows or trough moves the list. The rows
// themselves are the view's to paint.

class TBitmap;

class TScrollingList {
public:
    // Where a view's scroller lies in its background picture and how far a click moves the list.
    // The thumb travels from ThumbRestTop down by ThumbTravel; above it lies the upper arrow,
    // below LowerArrowTop the lower one, and the trough between them pages.
    struct TGeometry {
        int ThumbLeft;
        int ThumbRestTop;     // the thumb's top at rest, below the upper arrow zone
        int ThumbBottomRest;  // the thumb's lower edge at rest
        int LowerArrowTop;
        int ThumbTravel;
        int PageStep;
        int VisibleRows;
    };

    // What a click on the scroller did.
    struct TStep {
        // The click fell on an arrow or the trough beside the thumb, even where the list could
        // not move: the view paints the list again.
        bool Hit = false;
        // The rows the list moved, downwards positive, when the whole step was taken; 0 when the
        // list stopped at an end instead or did not move.
        int Rows = 0;
    };

    explicit TScrollingList(const TGeometry& geometry) : geometry_(geometry) {}

    int TopIndex() const { return topIndex_; }
    // The thumb's distance below its rest, as last painted.
    int ThumbOffset() const { return thumbOffset_; }
    void ScrollToTop() { topIndex_ = 0; }
    // Puts the row of count items at the top, never past either end, as the arrows would.
    void SetTopIndex(int top, int count);
    // Scrolls the list of count items just enough for the item to be among the visible rows.
    void ScrollIntoView(int index, int count);
    // Moves the list of count items by rows (downwards positive), never past either end; answers
    // the rows it moved.
    int ScrollBy(int rows, int count);

    // The last row of the page that shows one of count items; -1 when it shows none.
    int LastVisibleRow(int count) const;
    // Paints the trough over the thumb where it was, then the thumb where the top row of count
    // items puts it.
    void DrawThumb(TBitmap& back, const TBitmap& trough, const TBitmap& thumb, int count);
    // Moves the list of count items for a click at height y on the scroller, judged against the
    // thumb as last painted: a row for an arrow, a page for the trough, never past either end.
    TStep Click(int y, int count);

private:
    TGeometry geometry_;
    int topIndex_ = 0;
    int thumbOffset_ = 0;
};
