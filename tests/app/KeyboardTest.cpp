// The browsing window without a mouse: the focus chain, the program list's and the tabs' keys,
// the groups by number, the index from the keyboard, the wheel, the keys overlay, and what
// screen readers are told. Keys and wheel turns are real events sent to the focused widget.

#include "app/KeysOverlay.h"
#include "app/MainForm.h"
#include "common/CatalogueFolder.h"
#include "common/TestSupport.h"
#include "platform/FocusMark.h"
#include "platform/FocusStop.h"
#include "platform/ImageControl.h"
#include "platform/SpeedButton.h"
#include "views/CategoryLayout.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexLayout.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Long enough to make the list scroll: the steps below imply thirteen rows in view, so the last
// program, 39, is reached with row 27 on top.
constexpr int kLongCategory = 40;

// Pads numbers below 10 to two digits, so text order is number order: 5 gives "Program 05", 12
// gives "Program 12". The tests build the expected titles with it too.
std::string Numbered(const char* stem, int i) { return stem + std::string(i < 10 ? " 0" : " ") + std::to_string(i); }

class Keyboard : public ::testing::Test {
protected:
    // Writes a catalogue of two program groups and an index, then starts the window on it. The
    // counts and texts asserted in the tests follow from these tables, so a changed record here
    // means recounting there. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        folder.Write("caption.txt", "Lumora 35\r\n");
        folder.Table("groups.tbl", {{"type", "name"}, {"0", "Igre"}, {"0", "Alati"}, {"1", "Indeks"}});
        folder.Strip("groups.img", 3);
        std::vector<std::vector<std::string>> games{Columns()};
        for (int i = 0; i < kLongCategory; ++i)
            games.push_back(
                Installable("Akcija", Numbered("Program", i), "install\\p" + std::to_string(i) + "\\setup.txt"));
        // Two more categories make three tabs in the first group. Their programs are made with
        // Program(), not Installable(), so the Tab chain, which needs Install enabled, has to be
        // walked in the first category.
        games.push_back(Program("Logika", "Logika 0"));
        games.push_back(Program("Logika", "Logika 1"));
        games.push_back(Program("Strategija", "Strategija 0"));
        folder.Table("0.tbl", games);
        // One picture per record: the forty programs and the three after them. A record added to
        // the table needs its picture counted here.
        folder.Strip("0.img", kLongCategory + 3);
        folder.Table("1.tbl", {Columns(), Program("Alat", "Alat 0")});
        folder.Strip("1.img", 1);
        std::vector<std::vector<std::string>> index{
            {"cd", "category", "title", "vendor", "description", "price", "demo", "shareware", "freeware", "ostalo"}};
        // The remainders fix the counts the index test expects: every fifth description holds
        // "zmaju" (6 of 30), odd records are demo (15), even ones shareware, and the discs run 1,
        // 2, 3 in turn.
        for (int i = 0; i < 30; ++i)
            index.push_back({std::to_string(1 + i % 3), i % 2 ? "Logika" : "Akcija", Numbered("Igra", i), "V",
                             i % 5 == 0 ? "Let na zmaju " + std::to_string(i) : "Opis " + std::to_string(i), "10 kn",
                             i % 2 ? "yes" : "no", i % 2 ? "no" : "yes", "no", "no"});
        folder.Table("index.tbl", index);
        folder.Table("banners.tbl", {{"hint", "action", "duration"}, {"Pretplata", "www.example.org", "0"}});
        folder.Strip("banners.img", 1);
        {
            // The form is built and activated while the catalogue folder is the current directory;
            // the scope ends before the window is shown.
            ScopedCurrentDir cd(folder.Path());
            form = std::make_unique<TMainForm>();
            form->ActivateOnce();
        }
        form->show();
        form->activateWindow();
        // Qt reports a focus widget only for an active window, so without this wait Key() could
        // send its first keys to the form instead of the focused control.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    TCategoryPresenter& Category() { return TCategoryPresenter::Instance(); }
    TIndexPresenter& IndexView() { return TIndexPresenter::Instance(); }
    // Presses the key where the focus is, as the window system would.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Looked up at each press, so a run of Key() calls follows the focus as it moves. With no
        // focus widget the form itself gets the key.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key, modifiers);
    }
    // Reads the picture of the pane's background, not a grab of the window, so coordinates are
    // relative to the pane and need no kContentLeft or kContentTop.
    QColor Painted(int x, int y) { return repository.imgCatBack->Picture().Canvas().Pixel(x, y); }
    // The turn is in eighths of a degree, 120 for one notch, and negative scrolls down. The pixel
    // delta stays null, as with an ordinary mouse wheel, so a handler has only the angle to go by.
    void Wheel(QWidget* widget, QPoint at, int eighths) {
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }

    // Members are destroyed in reverse order: the form goes first, while the repository and the
    // folder still exist. SetUp fills the folder and builds the form after both are constructed.
    CatalogueFolder folder;
    TfrmRepository repository;
    std::unique_ptr<TMainForm> form;
};

// Qt keeps the interface in its own cache and owns it, so callers must not delete it.
QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

}  // namespace

TEST_F(Keyboard, TheProgramListMovesItsSelectionScrollsAndShowsTheDetailsAsAClickWould) {
    repository.stopPrograms->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(repository.stopPrograms->hasFocus());
    // The expected bar colour is sampled from the highlight picture itself, so a new picture needs
    // no change here.
    const QColor bar = repository.imgPrgHi->Picture().Canvas().Pixel(10, 10);
    struct Step {
        Qt::Key key;
        int selected;
        int top;
    };
    // Each step starts from the state the last one left, so the order matters. A page is twelve
    // rows: PageDown goes from 1 to 13, and the top moves to 1 to keep row 13 in view. The last Up
    // shows that the selection stops at 0.
    const Step steps[] = {
        {Qt::Key_Down, 1, 0},     {Qt::Key_PageDown, 13, 1}, {Qt::Key_End, 39, 27}, {Qt::Key_Up, 38, 27},
        {Qt::Key_PageUp, 26, 26}, {Qt::Key_Home, 0, 0},      {Qt::Key_Up, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        Key(step.key);
        EXPECT_EQ(Category().SelectedIndex(), step.selected);
        EXPECT_EQ(Category().TopIndex(), step.top);
        // The thumb follows the top row over the program count less one, not over the highest
        // possible top. At the end of the list, top 27 gives 235 * 27 / 39 = 162 in whole numbers,
        // short of 235.
        EXPECT_EQ(Category().ThumbOffset(), 235 * step.top / (kLongCategory - 1));
        EXPECT_EQ(repository.lblTitle->text(), QString::fromStdString(Numbered("Program", step.selected)));
        // The highlight bar is painted on the selected row, and only there.
        const int row = step.selected - step.top;
        EXPECT_EQ(Painted(130, RowTop(row) + 13), bar);
        // The row compared is row 0, or row 1 when row 0 holds the bar. After PageDown, for
        // example, selection 13 with top 1 puts the bar on row 12.
        EXPECT_EQ(Painted(130, RowTop(row == 0 ? 1 : 0) + 13), kListBackground);
    }

    // Enter installs the selected program, as a double click on its row does.
    RecordingShell shell;
    // The steps end on program 0, so Down selects program 1, whose installer is the p1 path
    // expected below. The table writes that path with backslashes; the request carries forward
    // slashes under the catalogue folder.
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_EQ(shell.Requests.size(), 1u);
    EXPECT_EQ(shell.Requests[0].Target, folder.Path() + "install/p1/setup.txt");
}

TEST_F(Keyboard, TheFocusMarkIsPaintedWhereTheFocusIs) {
    // Grabs the window anew at each call, so it sees the state after the latest key. A pixel
    // counts as marked when each colour channel is less than 30 away from the mark's colour.
    auto marked = [&](QPoint p) {
        const QImage shot = form->grab().toImage();
        const QColor c = shot.pixelColor(p);
        return std::abs(c.red() - kFocusMarkColor.red()) < 30 && std::abs(c.green() - kFocusMarkColor.green()) < 30 &&
               std::abs(c.blue() - kFocusMarkColor.blue()) < 30;
    };
    // In window coordinates: the pane's offset plus the row's, halfway across the list and one
    // pixel below the row's top, where the mark's upper line runs.
    const QPoint rowTwoTopEdge(kContentLeft + kListWidth / 2, kContentTop + RowTop(2) + 1);
    Category().SelectProgram(2);
    repository.stopTabs->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(marked(rowTwoTopEdge)) << "no mark without the focus";
    // A real key press rather than setFocus: it moves the focus from the tabs to the list and also
    // lets the mark show.
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), repository.stopPrograms);
    EXPECT_TRUE(marked(rowTwoTopEdge));
    // Row 4 is not selected: the mark belongs to the selected row, not to every row of the focused
    // list.
    EXPECT_FALSE(marked(QPoint(kContentLeft + kListWidth / 2, kContentTop + RowTop(4) + 1)));
    const QPoint installTopEdge =
        repository.btnInstall->mapTo(form.get(), QPoint(repository.btnInstall->width() / 2, 1));
    // Program 2 has an installer, so Install is enabled; Qt's Tab passes over a disabled button.
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), repository.btnInstall);
    EXPECT_FALSE(marked(rowTwoTopEdge));
    EXPECT_TRUE(marked(installTopEdge));

    // Focus the window gives by itself is not marked until a key is used there.
    repository.stopPrograms->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(marked(rowTwoTopEdge));
    EXPECT_FALSE(marked(installTopEdge));
    // Down also moves the selection from 2 to 3, so the mark is looked for on row 3.
    Key(Qt::Key_Down);
    EXPECT_TRUE(marked(QPoint(kContentLeft + kListWidth / 2, kContentTop + RowTop(3) + 1)));
}

TEST_F(Keyboard, TabGoesThroughTheGroupsThePaneAndBackAndShortcutsSwitchGroupsAndTabs) {
    // Taken in child order without sorting, so the test relies on the buttons being created in
    // group order.
    const QList<TSpeedButton*> groups = form->coolPanel->findChildren<TSpeedButton*>();
    ASSERT_EQ(groups.size(), 3);
    groups[0]->setFocus(Qt::TabFocusReason);
    // The stops after the first group's button, in order. Install is among them because the first
    // program has an installer.
    const std::vector<QWidget*> chain{
        groups[1], groups[2], repository.stopTabs, repository.stopPrograms, repository.btnInstall, repository.btnExit};
    for (QWidget* expected : chain) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), repository.btnInstall);

    // Left and Right on the tabs, Ctrl+Tab round, as a click on the tab.
    repository.stopTabs->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Right);
    EXPECT_EQ(Category().CategoryIndex, 1);
    EXPECT_EQ(repository.lblTitle->text(), "Logika 0");
    // The first press goes from tab 1 to 2; the second has nowhere to go and leaves it at 2.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(Category().CategoryIndex, 2) << "Right stops at the last tab";
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Category().CategoryIndex, 0) << "Ctrl+Tab goes round";
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Category().CategoryIndex, 2);
    EXPECT_EQ(repository.lblTitle->text(), "Strategija 0");
    Key(Qt::Key_Left);
    EXPECT_EQ(Category().CategoryIndex, 1);

    // The digits count from one and the groups from zero, so Ctrl+2 shows group 1. A digit beyond
    // the three groups leaves the shown group as it was.
    Key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(TGroupsPresenter::Instance().ShownGroup(), 1);
    EXPECT_EQ(repository.lblTitle->text(), "Alat 0");
    Key(Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(TGroupsPresenter::Instance().ShownGroup(), 1) << "no ninth group";
    Key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(TGroupsPresenter::Instance().ShownGroup(), 2);
    // In the index pane, Tab goes from the groups to the results, then the boxes.
    groups[2]->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), repository.stopResults);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), repository.cbCDBr);
}

TEST_F(Keyboard, TheIndexSearchesOnEnterAndItsResultsMoveWithTheirDetailsInATooltip) {
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(TGroupsPresenter::Instance().ShownGroup(), 2);
    ASSERT_EQ(QApplication::focusWidget(), repository.edKljuc);
    EXPECT_EQ(IndexView().Results.size(), 30u);
    // The word occurs only in the descriptions of records 0, 5, 10, 15, 20 and 25, so the six
    // results show that descriptions are searched as well as titles.
    QTest::keyClicks(repository.edKljuc, "zmaj");
    EXPECT_EQ(IndexView().Results.size(), 30u) << "typing alone does not search";
    Key(Qt::Key_Return);
    EXPECT_EQ(IndexView().Results.size(), 6u);

    // Emptied so that the licence alone decides the next count: the fifteen odd records are demo.
    repository.edKljuc->clear();
    repository.cbLicenca->setFocus(Qt::TabFocusReason);
    repository.cbLicenca->setCurrentIndex(repository.cbLicenca->findText("demo"));
    // The keypad's Enter, a different key code from Return, has to search as well.
    Key(Qt::Key_Enter);
    EXPECT_EQ(IndexView().Results.size(), 15u);

    repository.cbLicenca->setCurrentIndex(0);
    Key(Qt::Key_Return);
    ASSERT_EQ(IndexView().Results.size(), 30u);
    repository.stopResults->setFocus(Qt::TabFocusReason);
    auto* tip = repository.imgIndBack->findChild<QLabel*>("resultTip");
    Key(Qt::Key_Down);
    EXPECT_EQ(IndexView().KeyboardResult, 1);
    // The label is looked up once the key has shown a result. The pointer is then used to the end
    // of the test, so the tip must be one label whose text changes, not a new label for each
    // result.
    ASSERT_NE(tip = repository.imgIndBack->findChild<QLabel*>("resultTip"), nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), IndexView().ResultDetails(1));
    EXPECT_EQ(tip->y(), ResultRowTop(2) + 2) << "below its row";
    Key(Qt::Key_Down);
    EXPECT_EQ(tip->text(), IndexView().ResultDetails(2));
    Key(Qt::Key_Up);
    // Every record costs 10 kn and has exactly one licence set, so both checks hold whichever
    // record is result 1.
    EXPECT_TRUE(tip->text().contains("cijena: 10 kn")) << tip->text().toStdString();
    EXPECT_TRUE(tip->text().contains("licenca: ")) << tip->text().toStdString();
    Key(Qt::Key_End);
    EXPECT_EQ(IndexView().KeyboardResult, 29);
    EXPECT_EQ(IndexView().TopIndex(), 29 - (kResultRows - 1));
    // A page is twelve results here too: 29 goes to 17, which is then the top row.
    Key(Qt::Key_PageUp);
    EXPECT_EQ(IndexView().KeyboardResult, 17);
    EXPECT_EQ(IndexView().TopIndex(), 17);
    Key(Qt::Key_Home);
    EXPECT_EQ(IndexView().TopIndex(), 0);
    repository.cbCDBr->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(tip->isVisible()) << "the tip goes with the focus";

    // The pointer over a result shows that result's details.
    Move(repository.imgIndBack, {50, ResultRowTop(3) + 5});
    EXPECT_EQ(QToolTip::text(), IndexView().ResultDetails(3));
}

TEST_F(Keyboard, TheWheelScrollsThreeRowsANotchAndSmallStepsAddUp) {
    QWidget* list = repository.imgCatBack;
    const QPoint overList(60, 100);
    Wheel(list, overList, -120);
    EXPECT_EQ(Category().TopIndex(), 3);
    EXPECT_EQ(Category().ThumbOffset(), 235 * 3 / (kLongCategory - 1));
    EXPECT_EQ(Category().SelectedIndex(), 3) << "the highlight keeps its row while its program scrolls off";
    // A row takes 40 units, a third of a notch, so three turns of 40 add up to one notch and move
    // the top from 3 to 6.
    for (int i = 0; i < 3; ++i) Wheel(list, overList, -40);
    EXPECT_EQ(Category().TopIndex(), 6);
    Wheel(list, overList, -20);
    EXPECT_EQ(Category().TopIndex(), 6) << "half a row waits for the rest";
    // The two halves of 20 make 40, one more row. Nothing is left over, so the next turn starts
    // from zero.
    Wheel(list, overList, -20);
    EXPECT_EQ(Category().TopIndex(), 7);
    // Three notches up would be nine rows; from row 7 the list stops at 0.
    Wheel(list, overList, 360);
    EXPECT_EQ(Category().TopIndex(), 0);
    Wheel(list, QPoint(400, 200), -120);
    EXPECT_EQ(Category().TopIndex(), 0) << "the details do not scroll the list";

    TGroupsPresenter::Instance().SelectGroup(2);
    Wheel(repository.imgIndBack, QPoint(100, 100), -240);
    EXPECT_EQ(IndexView().TopIndex(), 6);
    // The index thumb uses the same rule with its own track length: 231 * 6 / 29 = 47 in whole
    // numbers, 29 being the result count less one.
    EXPECT_EQ(IndexView().ThumbOffset(), 231 * 6 / 29);
}

TEST_F(Keyboard, F1ShowsTheKeysAndEscapeOrAClickClosesThem) {
    repository.stopPrograms->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_F1);
    ASSERT_TRUE(form->keysOverlay->isVisible());
    // The overlay covers the whole client area, so a click anywhere in the window lands on it.
    EXPECT_EQ(form->keysOverlay->geometry(), form->rect());
    Key(Qt::Key_Down);
    EXPECT_EQ(Category().SelectedIndex(), 0) << "the keys do nothing else while shown";
    Key(Qt::Key_Escape);
    EXPECT_FALSE(form->keysOverlay->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), repository.stopPrograms);
    Key(Qt::Key_F1);
    ASSERT_TRUE(form->keysOverlay->isVisible());
    QTest::mouseClick(form->keysOverlay, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(form->keysOverlay->isVisible());
}

TEST_F(Keyboard, ScreenReadersFindNamesRolesAndTheSelection) {
    QAccessibleInterface* programs = Accessible(repository.stopPrograms);
    ASSERT_NE(programs, nullptr);
    EXPECT_EQ(programs->role(), QAccessible::List);
    EXPECT_EQ(programs->text(QAccessible::Name), "Programi");
    // The children are the programs of the shown category: all forty, including those scrolled out
    // of view, but not the three under the other tabs.
    ASSERT_EQ(programs->childCount(), kLongCategory);
    EXPECT_EQ(programs->child(5)->text(QAccessible::Name), "Program 05");
    EXPECT_EQ(programs->child(5)->role(), QAccessible::ListItem);
    EXPECT_EQ(programs->indexOfChild(programs->child(5)), 5);
    repository.stopPrograms->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_TRUE(programs->child(2)->state().selected);
    // The focused state is reported on the selected item, so a reader can announce the program and
    // not just the list.
    EXPECT_TRUE(programs->child(2)->state().focused);
    EXPECT_FALSE(programs->child(1)->state().selected);

    QAccessibleInterface* tabs = Accessible(repository.stopTabs);
    EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
    ASSERT_EQ(tabs->childCount(), 3);
    EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), "Logika");
    EXPECT_TRUE(tabs->child(0)->state().selected);

    const QList<TSpeedButton*> groups = form->coolPanel->findChildren<TSpeedButton*>();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(Accessible(groups[1])->text(QAccessible::Name), "Alati");
    // A checkable button: the shown group is the checked one.
    EXPECT_EQ(Accessible(groups[1])->role(), QAccessible::CheckBox);
    EXPECT_EQ(Accessible(repository.btnInstall)->text(QAccessible::Name), "Instaliraj");
    EXPECT_EQ(Accessible(repository.btnExit)->text(QAccessible::Name), "Izlaz");
    // The details are text a reader reads.
    EXPECT_EQ(Accessible(repository.lblTitle)->role(), QAccessible::StaticText);
    // The title follows the two Down presses above, from program 0 to program 2.
    EXPECT_EQ(Accessible(repository.lblTitle)->text(QAccessible::Name), "Program 02");

    // The banner is a link named by its hint; pressing it runs its action.
    QAccessibleInterface* banner = Accessible(form->bannerImage);
    EXPECT_EQ(banner->role(), QAccessible::Link);
    EXPECT_EQ(banner->text(QAccessible::Name), "Pretplata");
    RecordingShell shell;
    banner->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(shell.Requests.size(), 1u);
    EXPECT_EQ(shell.Requests[0].Target, "www.example.org");
    // The title strip's painted symbols are buttons.
    for (const char* name : {"Minimise", "Close"}) {
        // The same word completes the object's name and is its accessible name, so renaming a
        // symbol changes both lookups.
        auto* spot = form->bannerPanel->findChild<TSpeedButton*>(QStringLiteral("spot") + name);
        ASSERT_NE(spot, nullptr) << name;
        EXPECT_EQ(Accessible(spot)->role(), QAccessible::Button);
        EXPECT_EQ(Accessible(spot)->text(QAccessible::Name), name);
    }

    TGroupsPresenter::Instance().SelectGroup(2);
    QAccessibleInterface* results = Accessible(repository.stopResults);
    ASSERT_EQ(results->childCount(), 30);
    QStringList named, expected;
    for (int i = 0; i < 30; ++i) {
        named << results->child(i)->text(QAccessible::Name);
        // Title, category and disc: record 4 reads "Igra 04, Akcija, 2", since 1 + 4 % 3 is 2.
        expected << QStringLiteral("%1, %2, %3")
                        .arg(QString::fromStdString(Numbered("Igra", i)), i % 2 ? "Logika" : "Akcija")
                        .arg(1 + i % 3);
    }
    // Both lists are sorted because results need not come in record order. The comparison proves
    // that each record is named exactly once, not where it stands.
    named.sort();
    expected.sort();
    EXPECT_EQ(named, expected);
    EXPECT_EQ(Accessible(repository.edKljuc)->text(QAccessible::Name), "Naziv/Opis");
}
