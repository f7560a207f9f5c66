// How the main window hands the banner image's mouse events to its hot-spot components.

#include "RecordingComponent.h"
#include "app/MainForm.h"
#include "common/TestSupport.h"
#include "platform/Exceptions.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Each test starts with the window's own components freed, so the log holds only what the
// components it adds itself have written.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override { form.FreeComponents(); }
    // The raw pointer is handed over: the form keeps the component in its list and deletes it, so
    // a test may use the returned pointer only while the form still holds it.
    RecordingComponent* Add(const std::string& name, QRect rect) {
        auto* component = new RecordingComponent(&form, form.bannerImage, name, log, rect);
        form.AddComponent(component);
        return component;
    }
    // Declared before the form so that it is destroyed after it; components still write a freed
    // entry here while the form is torn down.
    CallLog log;
    TMainForm form;
};

}  // namespace

// Both far edges count as inside. With left 10 and width 30, x = 40 hits and 41 misses; with top
// 20 and height 5, y = 25 hits and 26 misses. That is one column and one row more than QRect's own
// contains would accept.
TEST_F(Dispatch, HitTestIsInclusiveOnAllFourEdges) {
    struct Case {
        QPoint point;
        bool hit;
    } cases[] = {
        {{10, 20}, true}, {{40, 25}, true},  {{41, 25}, false}, {{40, 26}, false},
        {{9, 20}, false}, {{10, 19}, false}, {{25, 22}, true},
    };
    Add("a", QRect(10, 20, 30, 5));
    for (const Case& c : cases) {
        log.entries.clear();
        form.bannerImageMouseDown(form.bannerImage, TMouseButton::mbLeft, ssLeft, c.point.x(), c.point.y());
        form.bannerImageMouseUp(form.bannerImage, TMouseButton::mbLeft, 0, c.point.x(), c.point.y());
        const std::string at = std::to_string(c.point.x()) + "," + std::to_string(c.point.y());
        // A miss must leave the log empty: neither the press nor the release may reach the
        // component.
        const std::vector<std::string> expected =
            c.hit ? std::vector<std::string>{"a:down@" + at, "a:up@" + at} : std::vector<std::string>{};
        EXPECT_EQ(log.entries, expected) << at;
    }
}

// Qt treats such a rectangle as empty, but with inclusive edges the range 0 to 0 + 0 still holds
// one point, so only the press at 0,0 is logged.
TEST_F(Dispatch, ComponentOfZeroSizeIsHitOnlyAtItsOwnPoint) {
    Add("zero", QRect(0, 0, 0, 0));
    const QPoint points[] = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}};
    for (QPoint p : points) form.bannerImageMouseDown(form.bannerImage, TMouseButton::mbLeft, ssLeft, p.x(), p.y());
    EXPECT_EQ(log.entries, std::vector<std::string>{"zero:down@0,0"});
}

// The point 60,30 lies in the first rectangle (0 to 100, 0 to 50) and in the second (50 to 150, 25
// to 75). The press does not stop at the first component hit, and the order logged is the order of
// adding.
TEST_F(Dispatch, OverlappingComponentsBothReceiveThePressInListOrder) {
    Add("first", QRect(0, 0, 100, 50));
    Add("second", QRect(50, 25, 100, 50));
    Add("elsewhere", QRect(300, 0, 10, 10));
    Press(form.bannerImage, {60, 30});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"first:down@60,30", "second:down@60,30"}));
}

TEST_F(Dispatch, EveryComponentGetsExactlyOneOfMoveAndOutsideAfterHintIsSwitchedOff) {
    RecordingComponent* inside = Add("in", QRect(0, 0, 10, 10));
    RecordingComponent* outside = Add("out", QRect(100, 0, 10, 10));
    // The hint starts switched on, so the false read back from both components shows that it was
    // turned off before either was called, including the one not under the pointer.
    form.bannerImage->SetShowHint(true);
    Move(form.bannerImage, {5, 5});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"in:move@5,5", "out:outside@5,5"}));
    EXPECT_FALSE(inside->hintWasOn);
    EXPECT_FALSE(outside->hintWasOn);

    // A captured move beyond the image reaches everyone as outside.
    log.entries.clear();
    Move(form.bannerImage, {-20, 500}, Qt::LeftButton);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"in:outside@-20,500", "out:outside@-20,500"}));
}

// The first press at x = 50 misses a component spanning 0 to 10. Once Left is 45 it spans 45 to 55
// and the same press hits, so moving a component needs no further call to the form.
TEST_F(Dispatch, RectanglesAreReadAtEveryEvent) {
    RecordingComponent* component = Add("c", QRect(0, 0, 10, 10));
    Press(form.bannerImage, {50, 5});
    component->SetLeft(45);
    Press(form.bannerImage, {50, 5});
    EXPECT_EQ(log.entries, std::vector<std::string>{"c:down@50,5"});
}

// With two components, 0 and 1 are the valid indexes; one below and one above them give null
// instead of an exception.
TEST_F(Dispatch, ComponentsOutsideTheListAreNull) {
    Add("a", QRect());
    Add("b", QRect());
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_NE(form.Components(0), nullptr);
    EXPECT_NE(form.Components(1), nullptr);
    EXPECT_EQ(form.Components(-1), nullptr);
    EXPECT_EQ(form.Components(2), nullptr);
}

TEST_F(Dispatch, ExceptionLeavingAComponentIsReportedAndTheNextEventIsDispatched) {
    class Failing : public TMyComponent {
    public:
        using TMyComponent::TMyComponent;
        int presses = 0;
        void Paint() override {}
        // Throws on the first press only, so the second shows that dispatch still works after a
        // failure.
        void MouseDown(QObject*, TMouseButton, TShiftState, int, int) override {
            if (++presses == 1) throw EListError(3);
        }
    };
    RecordingErrorSink errors;
    auto* failing = new Failing(&form, form.bannerImage);
    failing->SetWidth(640);
    failing->SetHeight(90);
    // Must be added before the recording component: the exception can only keep the press from
    // components later in the list.
    form.AddComponent(failing);
    Add("after", QRect(0, 0, 640, 90));
    // The two presses differ by one pixel in x, so the logged 201 tells which of them got through.
    Press(form.bannerImage, {200, 50});
    Press(form.bannerImage, {201, 50});
    EXPECT_EQ(errors.Messages, QStringList{"List index out of bounds (3)"});
    EXPECT_EQ(failing->presses, 2);
    EXPECT_EQ(log.entries, std::vector<std::string>{"after:down@201,50"})
        << "the failed dispatch stops; the next one reaches everyone";
}

TEST(Components, FreedInListOrderWhenTheWindowIsDestroyed) {
    // Lives outside the inner block because the entries are written while the form is being
    // destroyed and are read afterwards.
    CallLog log;
    {
        TMainForm form;
        form.FreeComponents();
        EXPECT_EQ(form.ComponentCount(), 0);
        form.AddComponent(new RecordingComponent(&form, form.bannerImage, "a", log, QRect()));
        form.AddComponent(new RecordingComponent(&form, form.bannerImage, "b", log, QRect()));
    }
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a:freed", "b:freed"}));
}

TEST(Components, BaseStartsAtZeroAndItsPaintIsTheAbstractCallError) {
    TMyComponent base(nullptr, nullptr);
    EXPECT_EQ(base.Left(), 0);
    EXPECT_EQ(base.Top(), 0);
    EXPECT_EQ(base.Width(), 0);
    EXPECT_EQ(base.Height(), 0);
    try {
        base.Paint();
        // Without this, a Paint that simply returned would skip the catch block and pass with
        // nothing checked.
        FAIL() << "Paint of the base returned";
    } catch (const EAbstractError& e) {
        EXPECT_EQ(e.Message(), "Abstract Error");
    }
}

TEST(Components, PointerOverTheCaptionOrTheLogoReachesNoComponent) {
    CallLog log;
    TMainForm form;
    form.FreeComponents();
    // Covers the whole area clicked below, so a click that goes unlogged was taken by a control
    // lying over the image, not missed by the hit test.
    form.AddComponent(new RecordingComponent(&form, form.bannerImage, "all", log, QRect(0, 0, 640, 90)));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Hit-tested by the window system's path, as a real pointer is.
    QWindow* window = form.windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 5));   // lblCaption
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 40));  // Image1
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 50));
    std::vector<std::string> clicks;
    // Only presses and releases are compared, since the pointer may also leave move or outside
    // entries on its way.
    for (const std::string& entry : log.entries)
        if (entry.find(":down") != std::string::npos || entry.find(":up") != std::string::npos) clicks.push_back(entry);
    EXPECT_EQ(clicks, (std::vector<std::string>{"all:down@300,50", "all:up@300,50"}));
}
