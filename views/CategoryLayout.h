#pragma once
// Where the category view paints and what it hit-tests, in pixels of its background picture;
// rectangles exclude their right column and bottom row when filled.

#include "views/ScrollingList.h"

#include <QColor>
#include <QRect>

constexpr int kFirstTabLeft = 2;
constexpr int kTabHeight = 19;
constexpr int kPillHeight = 15;
constexpr int kPillTop = 4;
const QRect kTabStrip(QPoint(0, 2), QPoint(577, 20));

constexpr int kListLeft = 0;
constexpr int kListTop = 23;
constexpr int kListBottom = 365;
constexpr int kListWidth = 136;
constexpr int kRowHeight = 26;
constexpr int kVisibleRows = 13;
const QRect kProgramList(QPoint(0, 23), QPoint(135, 364));
inline int RowTop(int row) { return kListTop + kRowHeight * row; }

// The scroller right of the program list.
constexpr TScrollingList::TGeometry kProgramListPane{
    .ThumbLeft = 139,
    .ThumbRestTop = 37,      // below the upper arrow zone
    .ThumbBottomRest = 130,  // the thumb's lower edge at rest: 37 + 93
    .LowerArrowTop = 351,    // 365 - 14
    .ThumbTravel = 235,      // 365 - 23 - 14 - 93
    .PageStep = 12,
    .VisibleRows = kVisibleRows,
};

constexpr int kPictureLeft = 320;
constexpr int kPictureTop = 58;
constexpr int kMarkerLeft = 250;
constexpr int kMarkerTop = 336;

constexpr int kTabPixels = 13;    // Arial bold 10 points
constexpr int kTitlePixels = 11;  // Arial bold 8 points

const QColor kListBackground(224, 227, 255);
const QColor kDimTabText(205, 212, 227);
const QColor kPillBackground(205, 212, 227);
const QColor kWindowText(0, 0, 0);
const QColor kMarkedColor(153, 0, 0);
const QColor kDimmedColor(182, 184, 203);

// The click zones, edges included.
inline bool InTabStrip(int x, int y) { return 0 <= x && x <= 578 && 2 <= y && y <= 19; }
inline bool InProgramList(int x, int y) { return 0 <= x && x < 136 && 23 <= y && y <= 365; }
inline bool InScroller(int x, int y) { return 136 <= x && x <= 150 && 23 <= y && y <= 365; }
