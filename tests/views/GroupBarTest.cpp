/*
 * Exercises the bar of group buttons through the fixture's window and the presenter singletons.
 * The tests on the bar fill Groups() first and then call Attach(), which builds the buttons from
 * it. They read those buttons back as children of coolPanel, and click them or call SelectGroup().
 * Which pane is open shows in its parent: window for the open one, repository for one put away.
 * The glyph splitting and the exit buttons are checked without attaching anything.
 */
#include "ViewFixture.h"
#include "common/TestSupport.h"
#include "platform/SpeedButton.h"

#include "platform/Application.h"
#include "platform/Exceptions.h"

#include <QTest>

namespace {

// The list comes in child order, and the tests below that index it rely on that being group order.
QList<TSpeedButton*> Buttons(QWidget* panel) { return panel->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly); }

// The middle square covers pixels 10 to 19 both ways, so (15, 15) has the middle colour while (0,
// 0) and (20, 20) have the corner colour.
TBitmap Glyph(QColor corner, QColor middle) {
    TBitmap picture(40, 40);
    picture.Canvas().Brush.Color = corner;
    picture.Canvas().FillRect(QRect(0, 0, 40, 40));
    picture.Canvas().Brush.Color = middle;
    picture.Canvas().FillRect(QRect(10, 10, 20, 20));
    return picture;
}

}  // namespace

class GroupBar : public ViewFixture {};

TEST_F(GroupBar, OneButtonPerGroupAtItsPlaceEvenWhenBuiltTwice) {
    for (int i = 0; i < 9; ++i) Groups().AddNew()->Name("grupa " + std::to_string(i));
    Attach();
    // Attach() has already built the buttons once; a second build that added to them would give
    // 18.
    TGroupsPresenter::Instance().BuildButtons();
    const auto buttons = Buttons(coolPanel);
    ASSERT_EQ(buttons.size(), 9);
    for (TSpeedButton* button : buttons) {
        // The tag holds the group's index, so this check does not depend on the order of the
        // children.
        const int i = button->Tag;
        EXPECT_EQ(button->geometry(), QRect(5, 51 * i + 3, 48, 48)) << i;
        EXPECT_EQ(button->toolTip(), QString("grupa %1").arg(i));
        EXPECT_TRUE(button->Flat());
    }
    EXPECT_EQ(imgCoolBg->parentWidget(), coolPanel) << "the background stays";
    // The eighth button shows only its upper 30 pixels; the ninth lies below the panel.
    EXPECT_EQ(GroupButtonTop(7), 360);
    // At 51 pixels a button the ninth top comes to 51 * 8 + 3 = 411, and the panel is 390 high.
    EXPECT_GE(GroupButtonTop(8), 390);
}

TEST_F(GroupBar, NoGroupsLeavesTheBackgroundAndNoPane) {
    Attach();
    TGroupsPresenter::Instance().SelectGroup(0);
    EXPECT_TRUE(Buttons(coolPanel).empty());
    EXPECT_EQ(repository.pnlCategory->parentWidget(), &repository);
    EXPECT_EQ(repository.pnlIndex->parentWidget(), &repository);
}

TEST_F(GroupBar, GlyphTakesItsTransparentColourFromTheTopLeftPixel) {
    TGroup* group = Groups().AddNew();
    group->SetPicture(Glyph(Qt::white, Qt::red));
    TGroup* plain = Groups().AddNew();
    Attach();
    EXPECT_TRUE(group->Picture().Transparent) << "the group's own picture keeps the setting";
    EXPECT_EQ(group->Picture().TransparentColor, QColor(Qt::white));
    const auto buttons = Buttons(coolPanel);
    ASSERT_EQ(buttons.size(), 2);
    const QImage shown = buttons[0]->StateImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "white is transparent";
    EXPECT_EQ(QColor(shown.pixel(15, 15)), QColor(Qt::red));
    EXPECT_TRUE(buttons[1]->StateImage().isNull()) << "a group without picture has no glyph";
    EXPECT_TRUE(plain->Picture().Empty());
}

TEST_F(GroupBar, WideGlyphsSplitIntoStateImages) {
    struct Case {
        // A strip counts as one image per square, up to four: 160x40 gives 4 images 40 wide. Five
        // squares (200x40) or an uneven width (90x40) stay one image of full width.
        int width, height, states;
    } cases[] = {{40, 40, 1}, {80, 40, 2}, {120, 40, 3}, {160, 40, 4}, {200, 40, 1}, {90, 40, 1}};
    for (const Case& c : cases) {
        TSpeedButton button;
        button.SetGlyph(TBitmap(c.width, c.height));
        EXPECT_EQ(button.NumGlyphs(), c.states) << c.width << "x" << c.height;
        EXPECT_EQ(button.StateImage().width(), c.width / c.states);
    }
    // The second image is the disabled state.
    TBitmap strip = Glyph(Qt::magenta, Qt::red);
    strip.SetSize(80, 40);
    strip.Canvas().Brush.Color = Qt::blue;
    // The blue fills exactly the second square. Pixel (20, 20) was magenta in the first, so blue
    // there can come only from the second image.
    strip.Canvas().FillRect(QRect(40, 0, 40, 40));
    TSpeedButton button;
    button.SetGlyph(strip);
    button.setEnabled(false);
    EXPECT_EQ(QColor(button.StateImage().pixel(20, 20)), QColor(Qt::blue));
}

TEST_F(GroupBar, ButtonsSwitchBetweenTheTwoPanels) {
    AddCategoryGroup({{"Igre", 2}});
    Groups().AddNew()->GroupType = kIndexGroup;
    Groups().AddNew()->GroupType = 2;
    Attach();
    const auto buttons = Buttons(coolPanel);
    ASSERT_EQ(buttons.size(), 3);

    buttons[0]->click();
    EXPECT_EQ(repository.pnlCategory->parentWidget(), &window);
    // The pane's corner meets the left panel's right edge: that panel is 58 wide and starts at y
    // 90.
    EXPECT_EQ(repository.pnlCategory->pos(), QPoint(58, 90));
    EXPECT_EQ(repository.pnlIndex->parentWidget(), &repository);
    EXPECT_EQ(View().Group, Groups().Items(0));

    buttons[1]->click();
    EXPECT_EQ(repository.pnlIndex->parentWidget(), &window);
    EXPECT_EQ(repository.pnlIndex->pos(), QPoint(58, 90));
    EXPECT_EQ(repository.pnlCategory->parentWidget(), &repository);

    buttons[2]->click();  // a group of another kind leaves the pane in place
    EXPECT_EQ(repository.pnlIndex->parentWidget(), &window);
    EXPECT_EQ(buttons[2]->toolTip(), QString());

    // The index pane must still be put away here, although a group of another kind was selected in
    // between.
    buttons[0]->click();
    EXPECT_EQ(repository.pnlCategory->parentWidget(), &window);
    EXPECT_EQ(repository.pnlIndex->parentWidget(), &repository);
    EXPECT_TRUE(window.updatesEnabled()) << "the paint lock is released";
}

TEST_F(GroupBar, SelectGroupEdges) {
    AddCategoryGroup({{"A", 1}});
    Attach();
    // The two ends differ: an index past the end is ignored, a negative one throws.
    TGroupsPresenter::Instance().SelectGroup(5);
    EXPECT_EQ(repository.pnlCategory->parentWidget(), &repository) << "past the end: nothing";
    try {
        TGroupsPresenter::Instance().SelectGroup(-1);
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (-1)");
    }
}

TEST_F(GroupBar, ExitButtonsEndTheApplication) {
    int requests = 0;
    // The hook refers to a local variable, so it has to be cleared before the test returns.
    TApplication::SetTerminateHook([&] { ++requests; });
    repository.btnExit->click();
    repository.btnExit2->click();
    TApplication::SetTerminateHook(nullptr);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(repository.btnExit->toolTip(), "Izlaz");
}
