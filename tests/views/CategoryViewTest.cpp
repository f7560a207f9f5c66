// The category view, checked by what it paints into the background picture and by what it
// hands to the shell.

#include "ViewFixture.h"
#include "common/TestSupport.h"
#include "platform/SpeedButton.h"
#include "views/CategoryLayout.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

const QColor kList(224, 227, 255);
// Also the text colour of the tabs that are not current, which is how the second tab's text is
// found below.
const QColor kPill(205, 212, 227);

}  // namespace

// Drives the view with mouse events on the background picture and reads the result back from its
// pixels, the labels and the view's own state. The groups have to be added before ShowGroup, since
// the tests expect the painting and the details to be in place once it returns.
class CategoryView : public ViewFixture {
protected:
    // Shows group 0 through the group bar, as a click on its button does.
    void ShowGroup(int index = 0) {
        Attach();
        TGroupsPresenter::Instance().SelectGroup(index);
    }
    // Sampled from the highlight picture itself, so the tests hold no colour of their own for the
    // bar.
    QColor BarColour() { return repository.imgPrgHi->Picture().Canvas().Pixel(10, 10); }
    // The row whose right end shows the highlight bar's colour, or -1.
    int HighlightedRow() {
        int found = -1;
        // The list shows 13 rows. The sample is taken halfway down a row at x 130, just left of
        // the scroller, which begins at x 139. A second match is reported, but the search goes on
        // and the lowest match is returned.
        for (int r = 0; r < 13; ++r)
            if (At(130, RowTop(r) + 13) == BarColour()) {
                EXPECT_EQ(found, -1) << "two rows highlighted";
                found = r;
            }
        return found;
    }
    void Click(int x, int y) { Press(repository.imgCatBack, {x, y}); }
    void ClickAddress() {
        SendMouse(repository.lblURL, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
        // On a release no button is held any more, so the last argument differs from that of the
        // press.
        SendMouse(repository.lblURL, QEvent::MouseButtonRelease, {1, 1}, Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(CategoryView, ShowPaintsTabsPillListHighlightAndScroller) {
    AddCategoryGroup({{"Igre", 5}, {"Alati", 2}});
    ShowGroup();
    EXPECT_EQ(View().CategoryIndex, 0);
    EXPECT_EQ(View().SelectedTabLeft, 2);
    // The pill of the current tab: 15 high at (3, 4).
    EXPECT_EQ(At(3, 4), kPill);
    // The pill covers y 4 to 18, since 4 + 15 - 1 = 18, so y 19 must already be white.
    EXPECT_EQ(At(3, 18), kPill);
    EXPECT_EQ(At(3, 19), QColor(Qt::white));
    EXPECT_EQ(At(577, 10), QColor(Qt::white)) << "the strip right of the tabs";
    // The second tab's text in the dim colour.
    int dim = 0;
    // Pixels are counted because the exact place of a letter's strokes depends on the font; more
    // than five are enough to show that text was painted there.
    for (int x = 40; x < 200; ++x)
        for (int y = 2; y < 21; ++y)
            if (At(x, y) == kPill) ++dim;
    EXPECT_GT(dim, 5);
    // Five rows on the list colour, the rest of the list empty, the bar on row 0.
    EXPECT_EQ(HighlightedRow(), 0);
    // Row 4 is the last of the five programs and is not highlighted; row 8 below lies past them
    // and must show the same list colour.
    EXPECT_EQ(At(130, RowTop(4) + 13), kList);
    EXPECT_EQ(At(2, RowTop(8) + 13), kList);
    EXPECT_EQ(At(135, 300), kList);
    // The thumb at rest.
    const TBitmap& thumb = repository.imgScroller->Picture();
    // At rest the thumb's upper left corner is at (139, 37), so the picture's pixel (5, 46) lands
    // at (144, 83).
    EXPECT_EQ(At(139 + 5, 37 + 46), thumb.Canvas().Pixel(5, 46));
    EXPECT_TRUE(repository.btnInstall->isEnabled() == false) << "no path";
    // The titles these tests expect are the first letter of the category and the program's index
    // in it, as in I0 or A5, so a title tells which program the details show.
    EXPECT_EQ(repository.lblTitle->text(), "I0");
}

// Rows are 26 high and start at y 23, so y 48 is still row 0 and y 49 is row 1. By the same sum y
// 361 would begin a row 13, but the list has 13 rows and the press goes to the last one, row 12.
// From y 362 on nothing is hit.
TEST_F(CategoryView, ClickingRowsSelectsTheLowerRowOnABorder) {
    AddCategoryGroup({{"Igre", 14}});
    ShowGroup();
    struct Case {
        int y;
        int row;  // the row highlighted afterwards
    } cases[] = {{49, 1}, {48, 0}, {23, 0}, {75, 2}, {335, 12}, {361, 12}, {362, 12}, {365, 12}};
    for (const Case& c : cases) {
        // Each case starts from the same row, so that a press which selects nothing can be told by
        // row 2 still being selected.
        Click(10, 100);  // row 2 ... then the case
        Click(10, c.y);
        if (c.y >= 362) {
            EXPECT_EQ(View().SelectedRow, 2) << "y " << c.y << " selects nothing";
        } else {
            EXPECT_EQ(View().SelectedRow, c.row) << "y " << c.y;
            EXPECT_EQ(HighlightedRow(), c.row) << "y " << c.y;
        }
    }
    // The last cases hit nothing, so the details are still those of row 2.
    EXPECT_EQ(repository.lblTitle->text(), "I2");
}

// The selected row is carried over to the next category and cut to its last program: row 5 stays 5
// among the 20 of the second category and becomes 2 among the 3 of the third.
TEST_F(CategoryView, SelectedRowIsClampedAcrossCategories) {
    AddCategoryGroup({{"Igre", 10}, {"Alati", 20}, {"Mali", 3}});
    ShowGroup();
    Click(10, RowTop(5) + 2);
    EXPECT_EQ(View().SelectedRow, 5);
    // Tab positions: the first at 2, each next one past the previous one's text and gap.
    TBitmap probe(1, 1);
    // The tab positions depend on the text widths, so the probe needs the font the tabs are drawn
    // with; another size or weight would put the clicks on the wrong tab.
    probe.Canvas().Font.Name = "Arial";
    probe.Canvas().Font.Height = 13;
    probe.Canvas().Font.Bold = true;
    const int second = 2 + probe.Canvas().TextWidth("Igre") + 12;
    const int third = second + probe.Canvas().TextWidth("Alati") + 12;
    Click(second + 1, 10);
    EXPECT_EQ(View().CategoryIndex, 1);
    EXPECT_EQ(View().SelectedTabLeft, second);
    EXPECT_EQ(HighlightedRow(), 5);
    EXPECT_EQ(repository.lblTitle->text(), "A5");
    EXPECT_EQ(At(second + 1, 4), kPill) << "the pill moved to the clicked tab";
    // Pressed exactly on the tab's left edge, which already belongs to that tab.
    Click(third, 10);
    EXPECT_EQ(View().CategoryIndex, 2);
    EXPECT_EQ(HighlightedRow(), 2);
    EXPECT_EQ(repository.lblTitle->text(), "M2");
    // A click right of the last tab keeps the category and scrolls to the top.
    Click(570, 10);
    EXPECT_EQ(View().CategoryIndex, 2);
    EXPECT_EQ(View().TopIndex(), 0);
}

// A page is 12 programs, one less than the 13 rows, so the last program of one page becomes the
// first of the next. The top may go as far as the last program, which is then listed alone.
TEST_F(CategoryView, ScrollerStepsAndThumb) {
    AddCategoryGroup({{"Igre", 30}});
    ShowGroup();
    const int pageDown = 300;
    Click(140, pageDown);
    EXPECT_EQ(View().TopIndex(), 12);
    // The thumb travels 235 pixels over the 29 possible steps of 30 programs: 12 * 235 / 29 is
    // 97.2, cut to 97. Added to the resting y 37, this gives the 134 checked below.
    EXPECT_EQ(View().ThumbOffset(), 97);
    const TBitmap& thumb = repository.imgScroller->Picture();
    EXPECT_EQ(At(139 + 5, 134), thumb.Canvas().Pixel(5, 0)) << "thumb's top at y 134";
    Click(140, pageDown);
    EXPECT_EQ(View().TopIndex(), 24);
    // At top 24 the thumb covers roughly y 231 to 323, so y 300 would now hit the thumb itself and
    // the press has to go lower.
    Click(140, 340);  // a page past the end stops at the last program
    EXPECT_EQ(View().TopIndex(), 29);
    EXPECT_EQ(View().ThumbOffset(), 235);
    // The thumb's top is at 37 + 235 = 272, and its picture's row 92 therefore lies at y 364.
    EXPECT_EQ(At(139 + 5, 364), thumb.Canvas().Pixel(5, 92)) << "lower edge at y 364";
    EXPECT_EQ(HighlightedRow(), 0) << "only one program listed: clamped to it";
    EXPECT_EQ(repository.lblTitle->text(), "I29");
    Click(140, 358);  // below the thumb at its lowest there is nothing to click
    EXPECT_EQ(View().TopIndex(), 29);
    // Up: a page, then the arrow.
    Click(140, 100);
    // The thumb starts at y 272, so y 100 is above it and means a page up: 29 - 12 = 17.
    EXPECT_EQ(View().TopIndex(), 17);
    Click(140, 30);
    EXPECT_EQ(View().TopIndex(), 16);
    // Upper arrow at the top: nothing moves.
    for (int i = 0; i < 20; ++i) Click(140, 30);
    EXPECT_EQ(View().TopIndex(), 0);
    const int before = View().SelectedRow;
    Click(140, 30);
    EXPECT_EQ(View().SelectedRow, before);
}

// The program highlighted is the top index plus the row. A step keeps that program while it is
// still listed, so its row moves the opposite way; when it falls off the page, the nearest end of
// the page takes the highlight.
TEST_F(CategoryView, ScrollerStepsKeepTheHighlightOnItsProgramWhileItIsListed) {
    AddCategoryGroup({{"Igre", 30}});
    ShowGroup();
    Click(10, RowTop(5) + 2);
    ASSERT_EQ(View().SelectedRow, 5);
    // Each step starts from where the one before it ended, so the order matters. After the first
    // page down, from top 1 to 13, program 5 lies above the page and row 0 takes over with program
    // 13. The page up to top 0 lists programs 0 to 12, so 13 lies below it and row 12 takes over.
    const struct {
        const char* what;
        // The page up cut short is pressed at y 45, not 100: at top 2 the thumb starts near y 53,
        // and y 100 would hit it. In that step the row is kept, not the program, so the title goes
        // from I12 to I10.
        int y;
        int top;
        int row;
        const char* title;
    } steps[] = {
        {"lower arrow", 360, 1, 4, "I5"},
        {"a page down moves the program off the page: the first row", 300, 13, 0, "I13"},
        {"upper arrow", 30, 12, 1, "I13"},
        {"a page up onto the first program: the last row", 100, 0, 12, "I12"},
        {"lower arrow again", 360, 1, 11, "I12"},
        {"and again", 360, 2, 10, "I12"},
        {"a page up cut short at the top: the row stays", 45, 0, 10, "I10"},
        {"upper arrow at the top: the row stays", 30, 0, 10, "I10"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Click(140, s.y);
        EXPECT_EQ(View().TopIndex(), s.top);
        EXPECT_EQ(View().SelectedRow, s.row);
        EXPECT_EQ(HighlightedRow(), s.row);
        EXPECT_EQ(repository.lblTitle->text(), s.title);
    }
}

TEST_F(CategoryView, EmptyGroupGetsOneEmptyCategory) {
    TGroup* group = Groups().AddNew();
    // The group has no category until it is shown; the showing adds the one checked below.
    ShowGroup();
    // Ends the test if the category is not there, since the next line reaches into it.
    ASSERT_EQ(group->CategoryCount(), 1);
    EXPECT_EQ(group->Categories(0)->Name, "kategorija1");
    EXPECT_FALSE(repository.btnInstall->isEnabled());
    EXPECT_EQ(HighlightedRow(), -1);
    EXPECT_EQ(View().ThumbOffset(), 0);
}

// The licence is the first one set in the order demo, shareware, freeware, and the last label
// stands in when none of them is set. The systems do not exclude one another: each label follows
// its own flag.
TEST_F(CategoryView, DetailsMarkOneLicenceAndEachSystem) {
    struct Case {
        std::vector<const char*> flags;  // set to "yes"
        QString licence;
    } cases[] = {
        {{"demo", "shareware"}, "lblDemo"},
        {{"shareware", "freeware", "win9x"}, "lblShareware"},
        {{"freeware", "winXp", "win2k"}, "lblFreeware"},
        {{"ostalo", "winNt", "winMe"}, "lblOstalo"},
        {{}, "lblOstalo"},
    };
    for (const Case& c : cases) {
        // A new catalogue for each case keeps the flags and the group of the case before out of
        // this one.
        FreshCatalogue();
        TGroup* group = AddCategoryGroup({{"Igre", 1}});
        TProgram* p = group->Categories(0)->ItemAt(0);
        // Set before the group is shown, because the details are filled in from the program at
        // that time.
        for (const char* flag : c.flags) p->SetFlag(flag, true);
        ShowGroup();
        // All four labels are checked, not just the expected one, so a mark left on a second
        // licence would fail too.
        for (QLabel* label :
             {repository.lblDemo, repository.lblShareware, repository.lblFreeware, repository.lblOstalo}) {
            const bool marked = label->objectName() == c.licence;
            EXPECT_EQ(label->font().bold(), marked) << label->objectName().toStdString();
            EXPECT_EQ(label->palette().color(QPalette::WindowText), marked ? QColor(153, 0, 0) : QColor(182, 184, 203));
        }
        const std::pair<QLabel*, const char*> systems[] = {{repository.lblWin9x, "win9x"},
                                                           {repository.lblWinNt, "winNt"},
                                                           {repository.lblWin2k, "win2k"},
                                                           {repository.lblWinMe, "winMe"},
                                                           {repository.lblWinXp, "winXp"}};
        // The expected state is read back from the program, so a system left out of the case is
        // checked for being unmarked.
        for (const auto& [label, key] : systems) EXPECT_EQ(label->font().bold(), p->Flag(key)) << key;
    }
}

TEST_F(CategoryView, DetailsShowTheProgramsTextsPictureAndMarker) {
    TGroup* group = AddCategoryGroup({{"Igre", 2}});
    TProgram* p = group->Categories(0)->ItemAt(0);
    // The title is held in a one-byte encoding where 0x8A is Š, as in Windows code page 1250, and
    // the label has to show it as Unicode. The literal is split because the a that follows is a
    // hex digit and would be taken into the escape.
    p->Title(
        "\x8A"
        "ah");  // Šah
    p->Vendor("Lumora d.o.o.");
    p->Url("http://www.lumora.hr/sah");
    p->Price("99 kn");
    p->Description("<b>Not markup</b>");
    p->Uninstall(true);
    TBitmap picture(30, 20);
    picture.Canvas().Brush.Color = QColor(10, 200, 30);
    picture.Canvas().FillRect(QRect(0, 0, 30, 20));
    p->SetPicture(picture);
    group->Categories(0)->ItemAt(1)->Uninstall(false);
    ShowGroup();
    EXPECT_EQ(repository.lblTitle->text(), QString::fromUtf8("Šah"));
    EXPECT_EQ(repository.lblTitle->palette().color(QPalette::WindowText), QColor(153, 0, 0));
    EXPECT_EQ(repository.lblVendor->text(), "Lumora d.o.o.");
    EXPECT_EQ(repository.lblURL->text(), "http://www.lumora.hr/sah");
    EXPECT_EQ(repository.lblURL->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(repository.lblCijena->text(), "99 kn");
    EXPECT_EQ(repository.lblDescription->text(), "<b>Not markup</b>");
    // A QLabel left to detect the format would take the tags for rich text and hide them.
    EXPECT_EQ(repository.lblDescription->textFormat(), Qt::PlainText);
    // The picture's upper left corner is at (320, 58). It is 30 by 20, so its lower right pixel is
    // at (349, 77), checked next.
    EXPECT_EQ(At(320, 58), QColor(10, 200, 30));
    EXPECT_EQ(At(349, 77), QColor(10, 200, 30));
    const TBitmap& on = repository.imgUninstallOn->Picture();
    // Pixel (6, 6) of the marker lands at (256, 342), so the marker is painted from (250, 336).
    EXPECT_EQ(At(256, 342), on.Canvas().Pixel(6, 6)) << "the uninstall marker";

    // The second program has no picture and no address: the larger picture stays.
    Click(10, RowTop(1) + 3);
    EXPECT_EQ(repository.lblURL->text(), "");
    EXPECT_EQ(repository.lblURL->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(At(320, 58), QColor(10, 200, 30));
    const TBitmap& off = repository.imgUninstallOff->Picture();
    EXPECT_EQ(At(256, 342), off.Canvas().Pixel(6, 6));
}

TEST_F(CategoryView, InstallAddressAndDoubleClickThroughTheShell) {
    TGroup* group = AddCategoryGroup({{"Igre", 3}});
    // Paths are stored with backslashes and relative to the release folder; the request must carry
    // the full path with forward slashes.
    group->Categories(0)->ItemAt(0)->Path("install\\igre\\sah\\setup.txt");
    group->Categories(0)->ItemAt(0)->Url("http://www.lumora.hr");
    RecordingShell shell;
    ShowGroup();
    ASSERT_TRUE(repository.btnInstall->isEnabled());
    repository.btnInstall->click();
    ClickAddress();
    // Both clicks reach the shell in the order made, the installer first and then the address.
    ASSERT_EQ(shell.Requests.size(), 2u);
    EXPECT_EQ(shell.Requests[0].Target, "/disc/install/igre/sah/setup.txt");
    EXPECT_EQ(shell.Requests[0].ShowMode, SW_SHOWNORMAL);
    EXPECT_TRUE(shell.Requests[0].Parameters.isEmpty());
    EXPECT_EQ(shell.Requests[1].Target, "http://www.lumora.hr");

    // A double-click on the second program: its empty path hands the release folder itself.
    Move(repository.imgCatBack, {20, RowTop(1) + 4});
    SendMouse(repository.imgCatBack, QEvent::MouseButtonDblClick, {20, RowTop(1) + 4}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(shell.Requests.size(), 3u);
    EXPECT_EQ(shell.Requests[2].Target, "/disc/");
    // The double-click also selected the second program, and its empty path disables the button.
    EXPECT_FALSE(repository.btnInstall->isEnabled());

    // After the pointer left the list a double-click does nothing.
    Move(repository.imgCatBack, {300, 200});
    SendMouse(repository.imgCatBack, QEvent::MouseButtonDblClick, {300, 200}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(shell.Requests.size(), 3u);
}

// A path is matched to the files without regard to case, and what it finally leads to must lie
// inside the release folder. Anything else is refused at the click with one message and no request
// to the shell.
TEST_F(CategoryView, InstallFindsTheDiscsSpellingAndNeverStartsWhatLiesOffTheDisc) {
    // root/disc is the release folder; root/outside lies next to it, off the disc.
    QTemporaryDir root;
    const QString disc = root.path() + "/disc/";
    ASSERT_TRUE(QDir().mkpath(disc + "setup"));
    ASSERT_TRUE(QDir().mkpath(root.path() + "/outside"));
    for (const QString& file : {disc + "setup/Setup.exe", root.path() + "/outside/tool"}) {
        // Opening for writing is enough to create the file; its content plays no part here.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // By its name the link lies on the disc, but it leads off it. The case "TOOL.EXE" therefore
    // needs both the match without case and a check of where the link ends.
    ASSERT_TRUE(QFile::link(root.path() + "/outside/tool", disc + "tool.exe"));
    Variables().ReleaseFolder = disc;

    TProgram* program = AddCategoryGroup({{"Igre", 1}})->Categories(0)->ItemAt(0);
    RecordingShell shell;
    RecordingErrorSink errors;
    ShowGroup();
    // The second climbing path leads to a file that exists, root/outside/tool, so it has to be
    // refused for where it lies and not for being missing.
    const struct {
        std::string path;
        QString started;  // empty: refused
    } cases[] = {
        {"setup\\Setup.exe", disc + "setup/Setup.exe"},
        {"Setup\\SETUP.EXE", disc + "setup/Setup.exe"},
        {"..\\..\\..\\bin\\true", ""},
        {"setup\\..\\..\\outside\\tool", ""},
        {"TOOL.EXE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        shell.Requests.clear();
        errors.Messages.clear();
        program->Path(c.path);
        // The path was changed on the program directly, so the view has to take over the details
        // again before the button is pressed.
        View().ShowDetails();
        // A path that will be refused still enables the button; the refusal comes only with the
        // click.
        ASSERT_TRUE(repository.btnInstall->isEnabled());
        repository.btnInstall->click();
        if (c.started.isEmpty()) {
            EXPECT_TRUE(shell.Requests.empty());
            ASSERT_EQ(errors.Messages.size(), 1);
            // The message quotes the path as the catalogue spells it, backslashes included, not
            // the resolved one.
            EXPECT_TRUE(errors.Messages[0].contains(QString::fromStdString(c.path)))
                << errors.Messages[0].toStdString();
            EXPECT_TRUE(errors.Messages[0].contains("outside")) << errors.Messages[0].toStdString();
        } else {
            EXPECT_TRUE(errors.Messages.empty());
            ASSERT_EQ(shell.Requests.size(), 1u);
            EXPECT_EQ(shell.Requests[0].Target, c.started);
        }
    }
}

// A shell call that fails says in one box which path it was and why, in the system's words; a
// cancelled extraction was the person's choice and says nothing.
TEST_F(CategoryView, AFailedInstallOrAddressSaysWhichPathAndWhy) {
    TProgram* program = AddCategoryGroup({{"Igre", 1}})->Categories(0)->ItemAt(0);
    program->Url("http://www.lumora.hr");
    RecordingShell shell;
    RecordingErrorSink errors;
    ShowGroup();
    const struct {
        std::string path;
        // The shell's error code, then its reason in words. The message puts the reason after the
        // colon and adds the full stop, so the words here carry none.
        ShellResult answer;
        QString message;
    } cases[] = {
        {"setup\\setup.sh",
         {SE_ERR_FNF, "No such file or directory", {}},
         "The installer \"/disc/setup/setup.sh\" was not started: No such file or directory."},
        {"setup\\setup.sh",
         {SE_ERR_ACCESSDENIED, "Permission denied", {}},
         "The installer \"/disc/setup/setup.sh\" was not started: Permission denied."},
        {"setup\\setup.sh",
         {ERROR_BAD_FORMAT, "execv: Exec format error", {}},
         "The installer \"/disc/setup/setup.sh\" was not started: execv: Exec format error."},
        {"docs\\manual.qqz",
         {SE_ERR_NOASSOC, "No program on this system is set to open this kind of file", {}},
         "The installer \"/disc/docs/manual.qqz\" was not started: No program on this system is set to open this "
         "kind of file."},
        // A Windows installer that is not there is missing like any file.
        {"setup\\SETUP.EXE",
         {SE_ERR_FNF, "No such file or directory", {}},
         "The installer \"/disc/setup/SETUP.EXE\" was not started: No such file or directory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        errors.Messages.clear();
        shell.Result = c.answer;
        program->Path(c.path);
        View().ShowDetails();
        repository.btnInstall->click();
        // Comparing the whole list also checks that there is one message and not two.
        EXPECT_EQ(errors.Messages, QStringList{c.message});
    }

    errors.Messages.clear();
    shell.Result = {SE_ERR_NOASSOC, "No program on this system is set to open such addresses", {}};
    ClickAddress();
    EXPECT_EQ(errors.Messages, QStringList{"The address \"http://www.lumora.hr\" was not opened: No program on this "
                                           "system is set to open such addresses."});

    errors.Messages.clear();
    shell.Requests.clear();
    shell.Result = {SHELL_CANCELLED, {}, {}};
    repository.btnInstall->click();
    ClickAddress();
    // Both requests did reach the shell, so the silence checked next comes from the cancelling and
    // not from a click that did nothing.
    EXPECT_EQ(shell.Requests.size(), 2u);
    EXPECT_TRUE(errors.Messages.isEmpty()) << errors.Messages.join("; ").toStdString();
}

// A Windows installer that nothing here runs is said to be one, with an offer to show its folder:
// the folder opens through the shell only when the person asks for it.
TEST_F(CategoryView, AWindowsInstallerNothingRunsOffersToShowItsFolder) {
    AddCategoryGroup({{"Igre", 1}})->Categories(0)->ItemAt(0)->Path("setup\\Setup.exe");
    RecordingShell shell;
    RecordingErrorSink errors;
    ScopedDialogs dialogs;
    ShowGroup();
    // The same code as for docs\manual.qqz in the test before, which got a plain message; for a
    // Windows installer it leads to the question instead.
    const ShellResult noRunner{SE_ERR_NOASSOC, "No program on this system runs Windows programs", {}};
    const ShellResult noFolderWindow{SE_ERR_NOASSOC, "No program on this system is set to open this kind of file", {}};
    const struct {
        const char* name;
        int answer;  // the button chosen: 0 "Show folder", 1 "Close", -1 none (Escape)
        // Given to the requests in order, the installer's first and then the folder's. Where there
        // is one answer only, the folder is expected to open without an error.
        std::deque<ShellResult> answers;
        QStringList opened;
        QStringList errors;
    } cases[] = {
        {"shown", 0, {noRunner}, {"/disc/setup/Setup.exe", "/disc/setup"}, {}},
        {"closed", 1, {noRunner}, {"/disc/setup/Setup.exe"}, {}},
        {"escaped", -1, {noRunner}, {"/disc/setup/Setup.exe"}, {}},
        {"no window for the folder either",
         0,
         {noRunner, noFolderWindow},
         {"/disc/setup/Setup.exe", "/disc/setup"},
         {"The folder \"/disc/setup\" was not opened: No program on this system is set to open this kind of file."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell.Requests.clear();
        // Filled anew for every case, so no answer left from the case before can be used up by
        // this one.
        shell.Answers = c.answers;
        dialogs->Log.clear();
        dialogs->AskAnswers = {c.answer};
        errors.Messages.clear();
        repository.btnInstall->click();
        // The question is asked once, even when the folder then fails to open; that failure goes
        // to the error messages instead.
        ASSERT_EQ(dialogs->Log.size(), 1u);
        EXPECT_EQ(dialogs->Log[0].Kind, "ask");
        // The log joins the text and the button captions with bars. Their order gives the answer
        // numbers: 0 is "Show folder", 1 is "Close".
        EXPECT_EQ(dialogs->Log[0].Text,
                  "The installer \"/disc/setup/Setup.exe\" was not started.\n\nIt is a Windows program, and nothing on "
                  "this system can run it. Its folder can be shown, to copy it to a computer with Windows."
                  "|Show folder|Close");
        QStringList opened;
        for (const ShellRequest& request : shell.Requests) opened << request.Target;
        // The folder asked for is the installer's own, without a slash at its end, and it comes
        // after the failed installer.
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(errors.Messages, c.errors);
    }
}

// An empty category has no program to show, so the texts of the last one stay on view, but nothing
// may be started from them any more.
TEST_F(CategoryView, EmptyCategoryKeepsThePreviousDetails) {
    AddCategoryGroup({{"Igre", 1}, {"Prazno", 0}});
    // Gives the first program something to install, so that the button is enabled before the
    // change and its disabling can be seen.
    Groups().Items(0)->Categories(0)->ItemAt(0)->Path("x.exe");
    RecordingShell shell;
    ShowGroup();
    EXPECT_TRUE(repository.btnInstall->isEnabled());
    TBitmap probe(1, 1);
    probe.Canvas().Font.Name = "Arial";
    probe.Canvas().Font.Height = 13;
    probe.Canvas().Font.Bold = true;
    Click(2 + probe.Canvas().TextWidth("Igre") + 12 + 1, 10);
    EXPECT_EQ(View().CategoryIndex, 1);
    EXPECT_FALSE(repository.btnInstall->isEnabled());
    EXPECT_EQ(repository.lblTitle->text(), "I0");
    // A disabled button ignores click(), so the handlers are called directly to check that they
    // refuse by themselves, although the title of the earlier program is still shown.
    View().InstallClick(nullptr);
    View().UrlClick(nullptr);
    EXPECT_TRUE(shell.Requests.empty());
}
