// Where the keyboard's focus goes without being sent there (at start, after a click, after a group
// change) and when its mark shows: only once a key is pressed, so that a person using the mouse
// sees the window as designed. Also the pointer's tooltip over an index result. Keys and clicks
// are real events; the window is read back in pixels.

#include "app/MainWindowSupport.h"
#include "common/CatalogueFolder.h"
#include "common/TestSupport.h"
#include "platform/Application.h"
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

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// An index record whose "demo" column holds the given value; the other licences are "no".
std::vector<std::string> IndexRecord(const std::string& cd, const std::string& title, const std::string& demo) {
    return {cd, "Akcija", title, "V", "Opis " + title, "5 kn", demo, "no", "no", "no"};
}

// Counts the requests to end the program while it lives, in place of ending it.
struct TerminationCount {
    TerminationCount() {
        TApplication::SetTerminateHook([this] { ++Count; });
    }
    ~TerminationCount() { TApplication::SetTerminateHook(nullptr); }
    TerminationCount(const TerminationCount&) = delete;
    TerminationCount& operator=(const TerminationCount&) = delete;
    int Count = 0;
};

const char* const kDemoValues[] = {"yes", "YES", "Yes", "yes ", "no"};

class Focus : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("caption.txt", "Fokus\r\n");
        folder.Table("groups.tbl", {{"type", "name"}, {"0", "Igre"}, {"0", "Alati"}, {"1", "Indeks"}});
        folder.Strip("groups.img", 3);
        folder.Table("0.tbl", {Columns(), Installable("Akcija", "Prvi", "setup\\Prvi.exe"),
                               Installable("Akcija", "Drugi", "setup\\Drugi.exe"),
                               Installable("Akcija", "Treci", "setup\\Treci.exe"), Program("Akcija", "Bez instalacije"),
                               Installable("Akcija", "Peti", "setup\\Peti.exe"), Program("Logika", "Logika 0")});
        folder.Strip("0.img", 6);
        folder.Table("1.tbl", {Columns(), Installable("Alat", "Alat 0", "setup\\Alat 0.exe"),
                               Installable("Alat", "Alat 1", "setup\\Alat 1.exe")});
        folder.Strip("1.img", 2);
        // One disc number each, so that the results come in file order.
        std::vector<std::vector<std::string>> index{
            {"cd", "category", "title", "vendor", "description", "price", "demo", "shareware", "freeware", "ostalo"}};
        for (size_t i = 0; i < std::size(kDemoValues); ++i)
            index.push_back(IndexRecord(std::to_string(i + 1), "Igra " + std::to_string(i), kDemoValues[i]));
        folder.Table("index.tbl", index);
        folder.Table("banners.tbl", {{"hint", "action", "duration"}, {"Pretplata", "www.example.org", "0"}});
        folder.Strip("banners.img", 1);
        form = StartMainWindow(folder.Path());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        groups = form->coolPanel->findChildren<TSpeedButton*>();
        std::sort(groups.begin(), groups.end(), [](TSpeedButton* a, TSpeedButton* b) { return a->Tag < b->Tag; });
        ASSERT_EQ(groups.size(), 3);
    }

    TCategoryPresenter& Category() { return TCategoryPresenter::Instance(); }
    TIndexPresenter& IndexView() { return TIndexPresenter::Instance(); }
    QWidget* Focused() { return QApplication::focusWidget(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused() ? Focused() : form.get(), key, modifiers);
    }
    // A click as the window system delivers it: to the widget under the point, which takes the
    // focus by its policy.
    void Click(QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }
    QImage Screen() { return form->grab().toImage(); }
    // The window below the banner: the group bar and the content pane. The banner rotates.
    QImage BelowBanner() {
        return Screen().copy(0, kContentTop, TMainForm::ClientWidth, TMainForm::ClientHeight - kContentTop);
    }
    QImage GroupBar() { return form->coolPanel->grab().toImage(); }
    bool Marked(QPoint p) {
        const QColor c = Screen().pixelColor(p);
        return std::abs(c.red() - kFocusMarkColor.red()) < 30 && std::abs(c.green() - kFocusMarkColor.green()) < 30 &&
               std::abs(c.blue() - kFocusMarkColor.blue()) < 30;
    }
    // The upper edge of a row of the program list, where the mark runs when the row has it.
    static QPoint ProgramRowEdge(int row) { return {kContentLeft + kListWidth / 2, kContentTop + RowTop(row) + 1}; }
    static QPoint ResultRowEdge(int row) {
        return {kContentLeft + kResultWidth / 2, kContentTop + ResultRowTop(row) + 1};
    }
    static QPoint ResultRow(int row) { return {60, ResultRowTop(row) + 8}; }

    CatalogueFolder folder;
    TfrmRepository repository;
    std::unique_ptr<TMainForm> form;
    QList<TSpeedButton*> groups;
};

}  // namespace

TEST_F(Focus, AtStartTheKeysGoToTheProgramListAndDownSelectsTheSecondProgram) {
    EXPECT_EQ(Focused(), repository.stopPrograms);
    EXPECT_FALSE(Marked(ProgramRowEdge(0)));
    Key(Qt::Key_Down);
    EXPECT_EQ(Category().SelectedIndex(), 1);
    EXPECT_EQ(repository.lblTitle->text(), "Drugi");
    EXPECT_TRUE(Marked(ProgramRowEdge(1))) << "the key shows the mark";
}

TEST_F(Focus, TheFirstScreenIsTheWindowWithoutFocus) {
    ASSERT_EQ(Focused(), repository.stopPrograms);
    const QImage start = BelowBanner();
    repository.stopPrograms->clearFocus();
    EXPECT_EQ(BelowBanner(), start);
}

TEST_F(Focus, AClickGivesTheClickedElementTheKeysWithoutTheMark) {
    // From the Exit button, so that each click has the focus to move.
    repository.btnExit->setFocus(Qt::OtherFocusReason);
    Click(repository.imgCatBack, {40, RowTop(2) + 8});
    EXPECT_EQ(Category().SelectedIndex(), 2);
    EXPECT_EQ(Focused(), repository.stopPrograms);
    EXPECT_FALSE(Marked(ProgramRowEdge(2)));
    Key(Qt::Key_Down);
    EXPECT_EQ(Category().SelectedIndex(), 3) << "the program below the clicked one";
    EXPECT_TRUE(Marked(ProgramRowEdge(3)));
    // A click after the keys hides the mark again.
    Click(repository.imgCatBack, {40, RowTop(1) + 8});
    EXPECT_EQ(Category().SelectedIndex(), 1);
    EXPECT_FALSE(Marked(ProgramRowEdge(1)));

    repository.btnExit->setFocus(Qt::OtherFocusReason);
    Click(repository.imgCatBack, {kFirstTabLeft + 4, 10});
    EXPECT_EQ(Focused(), repository.stopTabs);
    Key(Qt::Key_Right);
    EXPECT_EQ(Category().CategoryIndex, 1);
    EXPECT_EQ(repository.lblTitle->text(), "Logika 0");

    TGroupsPresenter::Instance().SelectGroup(2);
    ASSERT_EQ(IndexView().Results.size(), std::size(kDemoValues));
    Click(repository.imgIndBack, ResultRow(2));
    EXPECT_EQ(Focused(), repository.stopResults);
    EXPECT_EQ(IndexView().KeyboardResult, 2);
    EXPECT_FALSE(Marked(ResultRowEdge(2)));
    Key(Qt::Key_Down);
    EXPECT_EQ(IndexView().KeyboardResult, 3) << "the result below the clicked one";
    EXPECT_TRUE(Marked(ResultRowEdge(3)));
    // Below the last result there is nothing to take the keys.
    repository.edKljuc->setFocus(Qt::OtherFocusReason);
    Click(repository.imgIndBack, ResultRow(8));
    EXPECT_EQ(Focused(), repository.edKljuc);
}

TEST_F(Focus, AGroupChangeTakesTheFocusFromInstallToTheNewPaneNeverToExit) {
    RecordingShell shell;
    TerminationCount terminations;
    struct Case {
        Qt::Key key;
        int group;
        QWidget* focused;
    };
    const Case cases[] = {
        {Qt::Key_2, 1, repository.stopPrograms},
        {Qt::Key_1, 0, repository.stopPrograms},
        {Qt::Key_3, 2, repository.edKljuc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        TGroupsPresenter::Instance().SelectGroup(0);
        repository.btnInstall->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Focused(), repository.btnInstall);
        Key(c.key, Qt::ControlModifier);
        EXPECT_EQ(TGroupsPresenter::Instance().ShownGroup(), c.group);
        EXPECT_EQ(Focused(), c.focused);
        Key(Qt::Key_Return);
    }
    EXPECT_EQ(terminations.Count, 0) << "Enter never reached Exit";
    EXPECT_EQ(shell.Requests.size(), 2u) << "Enter in the program list installs its program";

    // Another program with an installer keeps Install, and the focus on it.
    TGroupsPresenter::Instance().SelectGroup(0);
    repository.btnInstall->setFocus(Qt::TabFocusReason);
    Category().SelectProgram(2);
    EXPECT_EQ(Focused(), repository.btnInstall);
    // A tab whose first program has no installer disables Install under the focus: the focus
    // goes to the list, not on along the chain.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Category().CategoryIndex, 1);
    EXPECT_FALSE(repository.btnInstall->isEnabled());
    EXPECT_EQ(Focused(), repository.stopPrograms);
}

TEST_F(Focus, MouseOnlyUseNeverShowsTheMark) {
    const QImage bar = GroupBar();
    const QImage start = BelowBanner();
    Click(groups[2], groups[2]->rect().center());
    ASSERT_EQ(TGroupsPresenter::Instance().ShownGroup(), 2);
    Click(repository.cbCDBr, repository.cbCDBr->rect().center());
    QAbstractItemView* list = repository.cbCDBr->view();
    ASSERT_TRUE(list->isVisible()) << "the box's list opened";
    // The list ignores a release that follows its opening too closely.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    Click(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(repository.cbCDBr->currentIndex(), 1);
    ASSERT_EQ(Focused(), repository.cbCDBr) << "the box the mouse chose from keeps the focus";
    Click(groups[0], groups[0]->rect().center());
    ASSERT_EQ(TGroupsPresenter::Instance().ShownGroup(), 0);
    QTest::mouseMove(repository.imgCatBack, {300, 200});  // off the button, whose frame shows while hovered
    EXPECT_EQ(GroupBar(), bar);
    EXPECT_EQ(BelowBanner(), start);

    // Focus that Qt moves as if Tab had been pressed shows no mark while no key was.
    groups[0]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(GroupBar(), bar);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), groups[1]);
    EXPECT_NE(GroupBar(), bar) << "the key shows the mark";
}

TEST_F(Focus, ThePointersTooltipOverAResultStaysWhileThePointerRestsOnTheRow) {
    TGroupsPresenter::Instance().SelectGroup(2);
    Move(repository.imgIndBack, ResultRow(1));
    Move(repository.imgIndBack, ResultRow(1) + QPoint(30, 2));
    // The hover delay's tooltip request, which the background has no hint of its own to answer.
    QHelpEvent request(QEvent::ToolTip, ResultRow(1), repository.imgIndBack->mapToGlobal(ResultRow(1)));
    QApplication::sendEvent(repository.imgIndBack, &request);
    QTest::qWait(700);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), IndexView().ResultDetails(1));
    Move(repository.imgIndBack, ResultRow(3));
    EXPECT_EQ(QToolTip::text(), IndexView().ResultDetails(3));
    Move(repository.imgIndBack, {500, 200});
    QTest::qWait(700);
    EXPECT_FALSE(QToolTip::isVisible()) << "off the results the tooltip goes";
}

TEST_F(Focus, TheTooltipNamesALicenceExactlyWhenTheLicenceFilterFindsTheResult) {
    TGroupsPresenter::Instance().SelectGroup(2);
    ASSERT_EQ(IndexView().Results.size(), std::size(kDemoValues));
    for (size_t i = 0; i < std::size(kDemoValues); ++i) {
        SCOPED_TRACE(kDemoValues[i]);
        const QString details = IndexView().ResultDetails(static_cast<int>(i));
        EXPECT_EQ(details.endsWith("licenca: demo"), std::string(kDemoValues[i]) == "yes") << details.toStdString();
    }
    repository.cbLicenca->setCurrentIndex(repository.cbLicenca->findText("demo"));
    IndexView().Search(nullptr);
    ASSERT_EQ(IndexView().Results.size(), 1u);
    EXPECT_TRUE(IndexView().ResultDetails(0).endsWith("licenca: demo"));
}
