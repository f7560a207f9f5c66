// The banner rotation on a real main window: its rectangle, its hint, its clicks and its timer.

#include "app/MainForm.h"
#include "common/CatalogueFolder.h"
#include "common/TestSupport.h"
#include "platform/Exceptions.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "platform/Variables.h"
#include "views/BannerPresenter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One record of the banner table and its picture. The duration is text because it goes into the
// table as written; the default size fills the banner's place exactly.
struct BannerSpec {
    std::string hint, action, duration;
    QColor color;
    QSize size = {468, 60};
};

// The folder belongs to the fixture, so it outlives the window that a test body holds.
class Banners : public ::testing::Test {
protected:
    // Writes a table and a strip and builds the window on them. The pictures follow one another in
    // the order of the records, since nothing but that order joins a picture to its record. An
    // empty list leaves a table with its header alone and a strip of no bytes.
    std::unique_ptr<TMainForm> Start(const std::vector<BannerSpec>& banners) {
        std::vector<std::vector<std::string>> blocks = {{"hint", "action", "duration"}};
        QBuffer strip;
        strip.open(QIODevice::WriteOnly);
        for (const BannerSpec& b : banners) {
            blocks.push_back({b.hint, b.action, b.duration});
            CatalogueFolder::Solid(b.size.width(), b.size.height(), b.color).SaveToStream(strip);
        }
        folder.Table("banners.tbl", blocks);
        folder.Write("banners.img", strip.data());
        // The window must be built while this folder is the current one, so it is constructed
        // before cd goes out of scope.
        ScopedCurrentDir cd(folder.Path());
        return std::make_unique<TMainForm>();
    }
    // Reads the whole image's canvas, not the banner's own picture, so a test can also look at
    // pixels outside the banner's place.
    static QColor At(TMainForm& form, int x, int y) { return form.bannerImage->Picture().Canvas().Pixel(x, y); }
    CatalogueFolder folder;
};

// The second banner has neither an action nor a duration, which gives the tests a click that opens
// nothing and a rotation that stops.
const std::vector<BannerSpec> kThree = {
    {"Prvi", "http://www.lumora.hr/1", "3000", Qt::red},
    {"Drugi", "", "0", Qt::green},
    {"Treci", "http://www.lumora.hr/3", "2000", Qt::blue},
};

}  // namespace

// The ticks are made by direct calls, so the test does not wait for the intervals it checks.
TEST_F(Banners, StartShowsTheFirstAndArmsTheTimerWithItsDuration) {
    auto form = Start(kThree);
    ASSERT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(form->Components(1), form->BannerPresenter);
    TBannerPresenter& p = *form->BannerPresenter;
    EXPECT_EQ(p.Banners.Count(), 3);
    EXPECT_EQ(At(*form, 163, 24), QColor(Qt::red));
    // The place starts at 163, 24 and is 468 by 60, so its last pixel is at 163 + 468 - 1 = 630
    // and 24 + 60 - 1 = 83. Column 162 is the first one outside on the left.
    EXPECT_EQ(At(*form, 630, 83), QColor(Qt::red));
    EXPECT_NE(At(*form, 162, 24), QColor(Qt::red));
    EXPECT_EQ(form->bannerTimer->Interval(), 3000);
    EXPECT_TRUE(form->bannerTimer->Enabled());
    EXPECT_TRUE(form->bannerTimer->Counting());

    // Each tick shows the next banner for its own time; a duration of 0 ends the rotation.
    p.TimerTick();
    EXPECT_EQ(At(*form, 300, 50), QColor(Qt::green));
    EXPECT_EQ(p.Banners.CurrentIndex(), 1);
    // The second banner's duration is 0, so the timer stays stopped until another banner is made
    // current.
    EXPECT_FALSE(form->bannerTimer->Counting());
    EXPECT_EQ(p.CurrentAction, "");
    EXPECT_EQ(p.CurrentHint, "Drugi");

    // SetCurrent outside the list redraws the banner under the cursor; inside, moves to it.
    p.SetCurrent(7);
    // The list has indexes 0 to 2, so 7 leaves the second banner current.
    EXPECT_EQ(p.Banners.CurrentIndex(), 1);
    p.SetCurrent(2);
    EXPECT_EQ(At(*form, 300, 50), QColor(Qt::blue));
    EXPECT_EQ(form->bannerTimer->Interval(), 2000);
    EXPECT_TRUE(form->bannerTimer->Counting());
    // From the last banner the rotation wraps to the first.
    p.TimerTick();
    EXPECT_EQ(p.Banners.CurrentIndex(), 0);
    EXPECT_EQ(At(*form, 300, 50), QColor(Qt::red));
    EXPECT_EQ(form->bannerTimer->Interval(), 3000);
}

TEST_F(Banners, OneBannerIsRedrawnOnEveryTick) {
    auto form = Start({{"Jedini", "", "5000", Qt::red}});
    TBannerPresenter& p = *form->BannerPresenter;
    // With one banner the index stays 0 whether or not anything is drawn. The black pixel makes
    // the redraw visible: it is red again only if the tick painted the picture.
    form->bannerImage->Picture().Canvas().SetPixel(300, 50, Qt::black);
    p.TimerTick();
    EXPECT_EQ(At(*form, 300, 50), QColor(Qt::red));
    EXPECT_EQ(p.Banners.CurrentIndex(), 0);
    EXPECT_EQ(form->bannerTimer->Interval(), 5000);
    EXPECT_TRUE(form->bannerTimer->Counting());
}

// Drawn from 163, 24, the 500 by 80 picture reaches column 662 and row 103, so it covers 639, 89,
// outside the usual place. The 400 by 40 one ends at column 562 and row 63, so 600, 70 keeps the
// red of the banner before it.
TEST_F(Banners, PicturesAreDrawnAtTheirOwnSizeWithoutClipping) {
    auto form = Start({{"Velik", "", "1000", Qt::red, {500, 80}}, {"Mali", "", "1000", Qt::blue, {400, 40}}});
    EXPECT_EQ(At(*form, 639, 89), QColor(Qt::red)) << "past the 468 by 60 place";
    form->BannerPresenter->TimerTick();
    EXPECT_EQ(At(*form, 300, 50), QColor(Qt::blue));
    EXPECT_EQ(At(*form, 600, 70), QColor(Qt::red)) << "the previous banner stays around the smaller";
}

// The clickable rectangle counts its right and bottom edges, 163 + 468 = 631 and 24 + 60 = 84, one
// past the last drawn pixel. So 631, 84 opens the action, while column 632 and row 85 do not. The
// right button opens nothing even in the middle.
TEST_F(Banners, LeftReleaseInsideTheInclusiveRectangleOpensTheAction) {
    auto form = Start(kThree);
    RecordingShell shell;
    struct Case {
        QPoint point;
        Qt::MouseButton button;
        bool opens;
    } cases[] = {
        {{631, 84}, Qt::LeftButton, true},  {{163, 24}, Qt::LeftButton, true},  {{632, 84}, Qt::LeftButton, false},
        {{162, 50}, Qt::LeftButton, false}, {{400, 85}, Qt::LeftButton, false}, {{400, 50}, Qt::RightButton, false},
    };
    for (const Case& c : cases) {
        shell.Requests.clear();
        Press(form->bannerImage, {10, 50}, c.button);  // where the press was does not matter
        Release(form->bannerImage, c.point, c.button);
        EXPECT_EQ(shell.Requests.size(), c.opens ? 1u : 0u) << c.point.x() << "," << c.point.y();
    }
    Release(form->bannerImage, {300, 50});
    ASSERT_EQ(shell.Requests.size(), 1u);
    EXPECT_EQ(shell.Requests[0].Target, "http://www.lumora.hr/1");
    EXPECT_EQ(shell.Requests[0].Verb, "Open");
    EXPECT_EQ(shell.Requests[0].Owner, nullptr);

    form->BannerPresenter->TimerTick();  // the second banner has no action
    shell.Requests.clear();
    Release(form->bannerImage, {300, 50});
    EXPECT_TRUE(shell.Requests.empty());
}

// A web or mail address goes to the shell as it is written. Any other action is a path under the
// release folder: backslashes become slashes, and the letter case of an existing file is taken
// from the disc. A path that leaves the folder, by parent steps or through a link, is refused with
// a message that holds the action's text.
TEST_F(Banners, AnActionThatNamesAFileIsFoundOnTheDiscAndNeverOffIt) {
    QDir().mkpath(folder.Path() + "promo");
    folder.Write("promo/Index.htm", "<html></html>");
    QTemporaryDir outside;  // off the disc: only a link on the disc leads there
    ASSERT_TRUE(QFile::link(outside.path(), folder.Path() + "elsewhere"));
    const struct {
        std::string action;
        QString opened;  // empty: refused
        bool onDisc;     // opened is relative to the release folder
    } cases[] = {
        {"www.lumora.hr", "www.lumora.hr", false},
        {"mailto:info@lumora.hr", "mailto:info@lumora.hr", false},
        {"PROMO\\index.HTM", "promo/Index.htm", true},
        // A file address names a file like any path: it is looked for on the disc.
        {"file:///bin/true", "file:/bin/true", true},
        {"..\\..\\..\\bin\\true", "", true},
        {"Elsewhere\\page.htm", "", true},
    };
    // Banner i carries the action of case i, so SetCurrent(i) selects the case. The duration of 0
    // keeps the timer from moving to another banner meanwhile.
    std::vector<BannerSpec> banners;
    for (const auto& c : cases) banners.push_back({"", c.action, "0", Qt::red});
    auto form = Start(banners);
    // Expected targets are built on the program's own form of the release folder's path, since
    // they are compared as text.
    const QString disc = Variables().ReleaseFolder;
    RecordingShell shell;
    RecordingErrorSink errors;
    for (int i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].action);
        shell.Requests.clear();
        errors.Messages.clear();
        form->BannerPresenter->SetCurrent(i);
        Release(form->bannerImage, {300, 50});
        if (cases[i].opened.isEmpty()) {
            EXPECT_TRUE(shell.Requests.empty());
            ASSERT_EQ(errors.Messages.size(), 1);
            EXPECT_TRUE(errors.Messages[0].contains(QString::fromStdString(cases[i].action)))
                << errors.Messages[0].toStdString();
        } else {
            EXPECT_TRUE(errors.Messages.empty());
            ASSERT_EQ(shell.Requests.size(), 1u);
            EXPECT_EQ(shell.Requests[0].Target, cases[i].onDisc ? disc + cases[i].opened : cases[i].opened);
            EXPECT_EQ(shell.Requests[0].Verb, "Open");
        }
    }
}

// A banner's action that the shell fails to open says which and why, as an install does; a
// Windows program nothing here runs is said to be one, with an offer to show its folder.
TEST_F(Banners, AFailedActionSaysWhichAndWhy) {
    auto form =
        Start({{"Web", "http://www.lumora.hr/1", "0", Qt::red}, {"Program", "promo\\Promo.exe", "0", Qt::blue}});
    const QString disc = Variables().ReleaseFolder;
    RecordingShell shell;
    RecordingErrorSink errors;
    ScopedDialogs dialogs;

    // The shell's text has no full stop; the message adds it after the reason.
    shell.Result = {SE_ERR_NOASSOC, "No program on this system is set to open such addresses", {}};
    Release(form->bannerImage, {300, 50});
    EXPECT_EQ(errors.Messages, QStringList{"The banner's action \"http://www.lumora.hr/1\" was not opened: No program "
                                           "on this system is set to open such addresses."});
    EXPECT_TRUE(dialogs->Log.empty());

    form->BannerPresenter->SetCurrent(1);
    // A file action is named in the message by its full path on the disc, where a web address is
    // shown as the table has it.
    const QString program = disc + "promo/Promo.exe";
    errors.Messages.clear();
    shell.Requests.clear();
    shell.Result = {SE_ERR_FNF, "No such file or directory", {}};
    Release(form->bannerImage, {300, 50});
    EXPECT_EQ(errors.Messages,
              QStringList{"The banner's action \"" + program + "\" was not opened: No such file or directory."});

    errors.Messages.clear();
    shell.Requests.clear();
    // The queued answer serves the first request, for the program itself; the empty result then
    // lets the second one, for its folder, succeed.
    shell.Answers = {{SE_ERR_NOASSOC, "No program on this system runs Windows programs", {}}};
    shell.Result = {};
    // The answer 0 accepts the offer to show the folder, which is why a second request follows.
    dialogs->AskAnswers = {0};
    Release(form->bannerImage, {300, 50});
    ASSERT_EQ(dialogs->Log.size(), 1u);
    EXPECT_EQ(dialogs->Log[0].Kind, "ask");
    EXPECT_TRUE(dialogs->Log[0].Text.startsWith("The banner's action \"" + program +
                                                "\" was not opened.\n\nIt is a "
                                                "Windows program, and nothing on this system can run it."))
        << dialogs->Log[0].Text.toStdString();
    ASSERT_EQ(shell.Requests.size(), 2u);
    EXPECT_EQ(shell.Requests[1].Target, disc + "promo");
    EXPECT_TRUE(errors.Messages.isEmpty());

    // An extraction the person cancelled says nothing.
    shell.Requests.clear();
    dialogs->Log.clear();
    shell.Result = {SHELL_CANCELLED, {}, {}};
    Release(form->bannerImage, {300, 50});
    EXPECT_EQ(shell.Requests.size(), 1u);
    EXPECT_TRUE(dialogs->Log.empty());
    EXPECT_TRUE(errors.Messages.isEmpty());
}

// Column 100 is on the image but left of the banner's first column, 163, so moving there must turn
// the hint off again.
TEST_F(Banners, HoverShowsTheHintOnlyOverTheBanner) {
    auto form = Start(kThree);
    Move(form->bannerImage, {400, 50});
    EXPECT_TRUE(form->bannerImage->ShowHint());
    EXPECT_EQ(form->bannerImage->Hint(), "Prvi");
    Move(form->bannerImage, {100, 50});
    EXPECT_FALSE(form->bannerImage->ShowHint());
}

// Top, height and width are written with the values they already have, so the refusal cannot
// depend on a change. Each setter has to throw; one that returns reaches ADD_FAILURE.
TEST_F(Banners, RectangleIsFixedAndRefusesWrites) {
    auto form = Start(kThree);
    TBannerPresenter& p = *form->BannerPresenter;
    EXPECT_EQ(QRect(p.Left(), p.Top(), p.Width(), p.Height()), QRect(163, 24, 468, 60));
    const std::pair<std::function<void()>, QString> writes[] = {
        {[&] { p.SetTop(24); }, "Can't move titlebar"},
        {[&] { p.SetLeft(0); }, "Can't move titlebar"},
        {[&] { p.SetHeight(60); }, "Can't resize titlebar"},
        {[&] { p.SetWidth(468); }, "Can't resize titlebar"},
    };
    for (const auto& [write, message] : writes) {
        try {
            write();
            ADD_FAILURE() << "accepted: " << message.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
}

// The presenter is still among the form's components here, unlike after a bad strip. The pointer
// is moved and released inside the banner's rectangle, so it is the empty list that keeps the hint
// and the shell quiet.
TEST_F(Banners, NoBannersDrawNothingAndNeverTick) {
    auto form = Start({});
    RecordingShell shell;
    EXPECT_EQ(form->ComponentCount(), 2);
    EXPECT_FALSE(form->bannerTimer->Counting());
    Move(form->bannerImage, {400, 50});
    EXPECT_EQ(form->bannerImage->Hint(), "");
    Release(form->bannerImage, {400, 50});
    EXPECT_TRUE(shell.Requests.empty());
}

// The table is read even though its strip fails, so both banners are counted without any picture.
// The duration $A is hexadecimal and reads as 10.
TEST_F(Banners, ABadStripIsReportedAndThePresenterStaysOutOfTheList) {
    folder.Table("banners.tbl", {{"hint", "action", "duration"}, {"a", "x", "1000"}, {"b", "y", "$A"}});
    folder.Write("banners.img", "no bitmap here, but long enough to be taken for a header");
    ScopedCurrentDir cd(folder.Path());
    // The sink has to be in place before the window is built, because the error comes from the
    // constructor; this is why the test does not use Start.
    RecordingErrorSink errors;
    TMainForm form;
    EXPECT_EQ(errors.Messages, QStringList{"Bitmap image is not valid"});
    EXPECT_EQ(form.ComponentCount(), 1) << "the title bar only";
    ASSERT_NE(form.BannerPresenter, nullptr);
    EXPECT_EQ(form.BannerPresenter->Banners.Count(), 2);
    EXPECT_EQ(form.BannerPresenter->Banners.Items(1)->Duration, 10);
    EXPECT_FALSE(form.bannerTimer->Counting());
}

// A banner's pixels live in the banner image once it is shown: the banner itself keeps none, so
// a rotation of thousands of banners holds the pixels of the one on screen only.
TEST_F(Banners, ShownBannersKeepNoPixelsOfTheirOwn) {
    auto form = Start(kThree);
    form->NeedWholeCatalogue();  // every banner's picture read
    TBannerPresenter& p = *form->BannerPresenter;
    // The check comes before each tick, so it is made with the first, second and third banner on
    // screen in turn. The third tick wraps to the first banner, whose red is checked after the
    // loop.
    for (int tick = 0; tick < 3; ++tick) {
        for (int b = 0; b < p.Banners.Count(); ++b) EXPECT_FALSE(p.Banners.Items(b)->Picture()->HoldsPixels()) << b;
        p.TimerTick();
    }
    EXPECT_EQ(At(*form, 163, 24), QColor(Qt::red)) << "the first again, decoded afresh";
}
