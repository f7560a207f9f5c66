// The title strip: its spots, hints, drag, minimise and close, driven by real mouse events on
// the banner image of a real main window.

#include "app/MainForm.h"
#include "app/MyTitlebar.h"
#include "common/TestSupport.h"
#include "platform/Exceptions.h"
#include "platform/ImageControl.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh, visible main window at a known place. Events go to the banner image in
// its own coordinates, and the effect is read from the form, the image's hint or the title bar's
// fields.
class TitleBar : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        form.move(200, 150);
        // The title bar is expected to be the form's first component. Another type gives null from
        // the cast, and the fatal assertion in SetUp then keeps the test body from running.
        titlebar = dynamic_cast<TMyTitlebar*>(form.Components(0));
        ASSERT_NE(titlebar, nullptr);
    }
    QWidget* image() { return form.bannerImage; }
    TMainForm form;
    TMyTitlebar* titlebar = nullptr;
};

}  // namespace

// Both spots are 16 wide with both ends included: 593 to 608 and 625 to 640.
TEST_F(TitleBar, SpotsLieOverTheSymbols) {
    EXPECT_EQ(titlebar->MinimizeLeft, 593);
    EXPECT_EQ(titlebar->CloseLeft, 625);
    EXPECT_EQ(titlebar->Width(), 640);
    EXPECT_EQ(titlebar->Height(), 16);
    EXPECT_EQ(titlebar->Left(), 0);
    EXPECT_EQ(titlebar->Top(), 0);
}

TEST_F(TitleBar, HoverShowsTheHintOfTheSpotUnderThePointer) {
    // The points sit on the edges: a spot covers its left edge plus 15 and rows 0 to 14, so 608 is
    // in and 609 is out.
    struct Case {
        QPoint point;
        const char* hint;  // null: no title-bar hint
    } cases[] = {
        {{593, 0}, "Minimize"}, {{608, 14}, "Minimize"}, {{609, 14}, nullptr},
        {{625, 0}, "Close"},    {{640, 14}, "Close"},    {{630, 15}, nullptr},
        {{300, 8}, nullptr},    {{592, 5}, nullptr},     {{616, 7}, nullptr},
    };
    for (const Case& c : cases) {
        Move(image(), c.point);
        auto* banner = form.bannerImage;
        EXPECT_EQ(banner->ShowHint(), c.hint != nullptr) << c.point.x() << "," << c.point.y();
        if (c.hint) {
            EXPECT_EQ(banner->Hint(), c.hint);
        }
    }
}

TEST_F(TitleBar, DragMovesTheWindowByThePointersOffsetFromThePress) {
    // A zero in either press coordinate counts as no stored press, so (100, 0) and (0, 8) leave
    // the window in place. Press (1, 1) and move (0, 3) give a shift of (-1, 2).
    struct Case {
        QPoint press;
        QPoint move;
        QPoint shift;
    } cases[] = {
        {{100, 8}, {110, 12}, {10, 4}}, {{1, 1}, {0, 3}, {-1, 2}},         {{100, 0}, {120, 5}, {0, 0}},
        {{0, 8}, {20, 9}, {0, 0}},      {{300, 16}, {280, 60}, {-20, 44}},  // the move leaves the strip: still a drag
    };
    for (const Case& c : cases) {
        form.move(200, 150);
        Press(image(), c.press);
        Move(image(), c.move, Qt::LeftButton);
        EXPECT_EQ(form.pos(), QPoint(200, 150) + c.shift) << "press " << c.press.x() << "," << c.press.y();
        Release(image(), c.move);
        // The release at (280, 60) falls below the strip and would leave the press point stored
        // for the next case; (300, 5) is inside the strip and on neither spot.
        Release(image(), {300, 5});  // back to idle
    }
}

TEST_F(TitleBar, NoDragWithoutAStoredLeftPress) {
    Move(image(), {300, 8}, Qt::LeftButton);  // the press happened elsewhere
    EXPECT_EQ(form.pos(), QPoint(200, 150));

    Press(image(), {300, 8}, Qt::RightButton);
    Move(image(), {310, 9}, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(form.pos(), QPoint(200, 150)) << "a right press stores nothing";

    Press(image(), {300, 8});
    Move(image(), {310, 9}, Qt::NoButton);
    EXPECT_EQ(form.pos(), QPoint(200, 150)) << "the left button is no longer held";
}

TEST_F(TitleBar, ReleaseOutsideTheStripKeepsThePressPoint) {
    Press(image(), {100, 8});
    Release(image(), {100, 50});  // not delivered: outside the title bar
    EXPECT_EQ(titlebar->PressX, 100);
    EXPECT_EQ(titlebar->PressY, 8);
    Release(image(), {100, 8}, Qt::RightButton);
    EXPECT_EQ(titlebar->PressX, 100) << "a right release keeps the press point";
    // A left release inside the strip sets both coordinates back to 0; the two releases before it
    // must not.
    Release(image(), {100, 8});
    EXPECT_EQ(titlebar->PressX, 0);
    EXPECT_EQ(titlebar->PressY, 0);
}

TEST_F(TitleBar, LeftClickOnCloseClosesTheWindowAndRightClickDoesNot) {
    Press(image(), {630, 5}, Qt::RightButton);
    Release(image(), {630, 5}, Qt::RightButton);
    EXPECT_TRUE(form.isVisible());
    Press(image(), {630, 5});
    Release(image(), {630, 5});
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TitleBar, PressOnMinimiseThenDragThenReleaseOnItMinimisesAfterMoving) {
    // The press on the spot also starts a drag: (600, 5) to (620, 10) is (20, 5), which takes the
    // window from (200, 150) to (220, 155).
    Press(image(), {600, 5});
    Move(image(), {620, 10}, Qt::LeftButton);
    EXPECT_EQ(form.pos(), QPoint(220, 155));
    // The symbol moved with the window and is under the pointer again.
    Release(image(), {600, 5});
    EXPECT_TRUE(form.isMinimized());
    // Qt still counts a minimised window as visible, which tells this apart from a close.
    EXPECT_TRUE(form.isVisible());
}

TEST_F(TitleBar, RefusesToBeMovedOrResizedButTakesAHeight) {
    struct Case {
        std::function<void()> write;
        QString message;
    } cases[] = {
        {[&] { titlebar->SetTop(3); }, "Can't move titlebar"},
        {[&] { titlebar->SetLeft(3); }, "Can't move titlebar"},
        {[&] { titlebar->SetWidth(3); }, "Can't resize titlebar"},
    };
    for (const Case& c : cases) {
        try {
            c.write();
            ADD_FAILURE() << "accepted a write that should fail with " << c.message.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    titlebar->SetHeight(20);
    EXPECT_EQ(titlebar->Height(), 20);
}

// 685 is 700 minus 15, where the close spot would begin if it followed the right edge as 625 does
// at width 640.
TEST_F(TitleBar, WidthFollowsTheImageWhileTheSpotsStayWhereTheyWere) {
    form.bannerImage->resize(700, 90);
    EXPECT_EQ(titlebar->Width(), 700);
    EXPECT_EQ(titlebar->MinimizeLeft, 593);
    EXPECT_TRUE(titlebar->InCloseSpot(640, 14));
    EXPECT_FALSE(titlebar->InCloseSpot(685, 5));
}
