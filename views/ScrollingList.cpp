/*
 * Keeps the top row of a list and, apart from it, the offset at which the thumb was last painted.
 * Moving the list changes only the top row; DrawThumb then brings the offset up to date. Click
 * measures against that offset, so a move needs a repaint before the next click is judged.
 */
#include "views/ScrollingList.h"

#include "platform/Bitmap.h"

#include <algorithm>

int TScrollingList::LastVisibleRow(int count) const {
    // With 13 visible rows, 20 items and top row 15 this gives 4; no items give -1.
    return std::min(count - 1 - topIndex_, geometry_.VisibleRows - 1);
}

void TScrollingList::DrawThumb(TBitmap& back, const TBitmap& trough, const TBitmap& thumb, int count) {
    // The product can pass the int range on a long index before it is divided.
    const int offset =
        count >= 2 ? static_cast<int>(static_cast<long long>(geometry_.ThumbTravel) * topIndex_ / (count - 1)) : 0;
    // Erasing comes first, at the old offset: the reverse order would wipe the new thumb where the
    // two overlap.
    back.Canvas().Draw(geometry_.ThumbLeft, geometry_.ThumbRestTop + thumbOffset_, trough);
    back.Canvas().Draw(geometry_.ThumbLeft, geometry_.ThumbRestTop + offset, thumb);
    thumbOffset_ = offset;
}

TScrollingList::TStep TScrollingList::Click(int y, int count) {
    TStep taken;
    if (y < geometry_.ThumbRestTop + thumbOffset_) {
        const int step = y < geometry_.ThumbRestTop ? 1 : geometry_.PageStep;
        taken.Hit = true;
        // With a page of 12 and top row 3 the list stops at 0 and Rows stays 0, since the step was
        // not whole.
        if (topIndex_ - step < 0) {
            topIndex_ = 0;
        } else {
            topIndex_ -= step;
            taken.Rows = -step;
        }
    } else if (y > geometry_.ThumbBottomRest + thumbOffset_) {
        const int step = y > geometry_.LowerArrowTop ? 1 : geometry_.PageStep;
        taken.Hit = true;
        if (topIndex_ + step <= count - 1) {
            topIndex_ += step;
            taken.Rows = step;
        } else {
            topIndex_ = std::max(count - 1, 0);
        }
    }
    return taken;
}

void TScrollingList::SetTopIndex(int top, int count) { topIndex_ = std::clamp(top, 0, std::max(count - 1, 0)); }

void TScrollingList::ScrollIntoView(int index, int count) {
    if (index < topIndex_)
        SetTopIndex(index, count);
    else if (index > topIndex_ + geometry_.VisibleRows - 1)
        SetTopIndex(index - (geometry_.VisibleRows - 1), count);
}

int TScrollingList::ScrollBy(int rows, int count) {
    const int before = topIndex_;
    SetTopIndex(topIndex_ + rows, count);
    return topIndex_ - before;
}
