// The scrolling list on its own: how clicks on its scroller move the top row at both ends of
// lists of every length, where the thumb is painted, and which rows a page shows.

#include "platform/Bitmap.h"
#include "views/ScrollingList.h"

#include <gtest/gtest.h>

namespace {

// A scroller of its own, unlike either view's, so that every value is seen to come from here:
// a thumb 10 high resting at 10, travelling 70 down to the lower arrow at 90.
constexpr TScrollingList::TGeometry kPane{
    .ThumbLeft = 3,
    .ThumbRestTop = 10,
    .ThumbBottomRest = 20,
    .LowerArrowTop = 90,
    .ThumbTravel = 70,
    .PageStep = 5,
    .VisibleRows = 4,
};
constexpr int kLowerArrow = 95;

TBitmap Filled(int width, int height, const QColor& colour) {
    TBitmap bitmap(width, height);
    bitmap.Canvas().Brush.Color = colour;
    bitmap.Canvas().FillRect(QRect(0, 0, width, height));
    return bitmap;
}

// A list of count items scrolled down to top, its thumb painted there.
TScrollingList ListAt(int top, int count, const TScrollingList::TGeometry& geometry = kPane) {
    TScrollingList list(geometry);
    for (int i = 0; i < top; ++i) list.Click(kLowerArrow, count);
    TBitmap back(30, 120);
    const TBitmap piece(5, 10);
    list.DrawThumb(back, piece, piece, count);
    return list;
}

}  // namespace

TEST(ScrollingList, ClicksStepByRowOrPageAndStopAtEitherEnd) {
    struct Case {
        const char* what;
        int count;
        int top;  // the thumb lies at 70 * top / (count - 1) below its rest
        int y;
        bool hit;
        int rows;
        int topAfter;
    } cases[] = {
        {"empty list, lower arrow", 0, 0, 95, true, 0, 0},
        {"empty list, trough", 0, 0, 50, true, 0, 0},
        {"empty list, upper arrow", 0, 0, 5, true, 0, 0},
        {"one item, lower arrow", 1, 0, 95, true, 0, 0},
        {"lower arrow", 10, 0, 95, true, 1, 1},
        {"the lower arrow's top edge pages", 20, 0, 90, true, 5, 5},
        {"just below the thumb pages", 20, 6, 43, true, 5, 11},
        {"a page down onto the last item", 6, 0, 50, true, 5, 5},
        {"a page down past the last item", 5, 0, 50, true, 0, 4},
        {"lower arrow on the last item", 10, 9, 95, true, 0, 9},
        {"upper arrow", 10, 3, 5, true, -1, 2},
        {"the upper arrow's lower edge pages", 20, 6, 10, true, -5, 1},
        {"just above the thumb pages", 20, 6, 31, true, -5, 1},
        {"a page up onto the first item", 20, 5, 15, true, -5, 0},
        {"a page up past the first item", 10, 3, 15, true, 0, 0},
        {"upper arrow on the first item", 10, 0, 5, true, 0, 0},
        {"the thumb's top edge, offset rounded down", 10, 3, 33, false, 0, 3},
        {"the thumb's lower edge", 10, 3, 43, false, 0, 3},
        {"the thumb at rest", 10, 0, 15, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScrollingList list = ListAt(c.top, c.count);
        ASSERT_EQ(list.TopIndex(), c.top);
        const TScrollingList::TStep step = list.Click(c.y, c.count);
        EXPECT_EQ(step.Hit, c.hit);
        EXPECT_EQ(step.Rows, c.rows);
        EXPECT_EQ(list.TopIndex(), c.topAfter);
    }
}

TEST(ScrollingList, ThumbOffsetFollowsTheTopRowRoundedDown) {
    struct Case {
        int count;
        int top;
        int offset;
    } cases[] = {
        {0, 0, 0}, {1, 0, 0}, {2, 1, 70}, {10, 3, 23}, {10, 9, 70}, {20, 6, 22},
    };
    for (const Case& c : cases) EXPECT_EQ(ListAt(c.top, c.count).ThumbOffset(), c.offset) << c.top << " of " << c.count;

    // Travel times top passes the int range long before the offset does.
    TScrollingList::TGeometry longPages = kPane;
    longPages.PageStep = 30'000'000;
    TScrollingList list(longPages);
    list.Click(50, 100'000'000);
    list.Click(50, 100'000'000);
    ASSERT_EQ(list.TopIndex(), 60'000'000);
    TBitmap back(30, 120);
    list.DrawThumb(back, TBitmap(5, 10), TBitmap(5, 10), 100'000'000);
    EXPECT_EQ(list.ThumbOffset(), 42);
}

TEST(ScrollingList, ThumbIsPaintedOverTheTroughWhereItWas) {
    TBitmap back(30, 120);
    const TBitmap trough = Filled(5, 10, Qt::green);
    const TBitmap thumb = Filled(5, 10, Qt::red);
    TScrollingList list(kPane);
    list.DrawThumb(back, trough, thumb, 10);
    EXPECT_EQ(back.Canvas().Pixel(3, 10), QColor(Qt::red));
    EXPECT_EQ(back.Canvas().Pixel(7, 19), QColor(Qt::red));
    for (QPoint outside : {QPoint(3, 9), QPoint(3, 20), QPoint(2, 10), QPoint(8, 10)})
        EXPECT_EQ(back.Canvas().Pixel(outside.x(), outside.y()), QColor(Qt::white))
            << outside.x() << "," << outside.y();

    for (int i = 0; i < 3; ++i) list.Click(kLowerArrow, 10);
    list.DrawThumb(back, trough, thumb, 10);
    EXPECT_EQ(back.Canvas().Pixel(3, 10), QColor(Qt::green)) << "the trough where the thumb rested";
    EXPECT_EQ(back.Canvas().Pixel(7, 19), QColor(Qt::green));
    EXPECT_EQ(back.Canvas().Pixel(3, 32), QColor(Qt::white));
    EXPECT_EQ(back.Canvas().Pixel(3, 33), QColor(Qt::red)) << "the thumb 23 below its rest";
    EXPECT_EQ(back.Canvas().Pixel(7, 42), QColor(Qt::red));
    EXPECT_EQ(back.Canvas().Pixel(3, 43), QColor(Qt::white));
}

TEST(ScrollingList, LastVisibleRowOfAPage) {
    struct Case {
        int count;
        int top;
        int last;  // -1: no row
    } cases[] = {
        {0, 0, -1}, {1, 0, 0}, {3, 0, 2}, {4, 0, 3}, {10, 0, 3}, {10, 7, 2}, {10, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListAt(c.top, c.count).LastVisibleRow(c.count), c.last) << c.top << " of " << c.count;
}
