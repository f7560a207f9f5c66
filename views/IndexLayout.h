#pragma once
// Where the index view paints and what it hit-tests, in pixels of its background picture.

#include "views/ScrollingList.h"

#include <QColor>
#include <QRect>

constexpr int kResultTop = 25;
constexpr int kResultWidth = 421;
constexpr int kResultRowHeight = 26;
constexpr int kResultRows = 13;
const QRect kResultList(QPoint(0, 25), QPoint(420, 362));
inline int ResultRowTop(int row) { return kResultTop + kResultRowHeight * row; }
constexpr int kTitleX = 2;
constexpr int kCategoryX = 240;
constexpr int kDiscX = 380;
constexpr int kResultTextY = 2;

// The scroller right of the results.
constexpr TScrollingList::TGeometry kResultListPane{
    .ThumbLeft = 423,
    .ThumbRestTop = 39,      // below the upper arrow zone
    .ThumbBottomRest = 132,  // the thumb's lower edge at rest: 39 + 93
    .LowerArrowTop = 349,    // 363 - 14
    .ThumbTravel = 231,      // 363 - 25 - 14 - 93
    .PageStep = 12,
    .VisibleRows = kResultRows,
};

inline bool InIndexScroller(int x, int y) { return 422 <= x && x <= 436 && 26 <= y && y <= 365; }

// The mark of a result whose disc the series library holds: an arrow at the row's right end.
constexpr int kLibraryMarkX = 412;
constexpr int kLibraryMarkReach = 4;  // rows above and below the arrow's middle at its base
const QColor kLibraryMark(40, 56, 140);
