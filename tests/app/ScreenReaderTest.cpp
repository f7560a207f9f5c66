// What screen readers are told of the browsing window: the names, roles, states and relations
// they read, and the events that keep a client's copy of the tree true while keys are pressed,
// recorded as the accessibility bridge would receive them.

#include "MainWindowSupport.h"
#include "app/KeysOverlay.h"
#include "app/MainForm.h"
#include "common/CatalogueFolder.h"
#include "platform/FocusStop.h"
#include "platform/ImageControl.h"
#include "platform/SpeedButton.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What one event said, read when it was sent: a client caches exactly that.
struct Heard {
    // Type and Object are the event's own. Child is the item's index within Object, or -1 when the
    // event concerns the object as a whole.
    QAccessible::Event Type;
    QObject* Object;
    int Child;
    // Empty for an object destroyed or hidden, and when the event leads to no interface.
    QString Name;
};

// Takes the process-wide accessibility handler for its lifetime and lists the events sent in that
// time. The handler is a plain function, so it reaches the list through the static sink_. Two
// recorders must therefore not overlap: the second would take over the sink, and its end would
// leave the first one deaf. While a recorder is installed Qt hands events to it instead of to the
// platform's bridge.
class EventRecorder {
public:
    // The sink is set before the handler is installed and accessibility is switched on, so the
    // first event already has somewhere to go. It points into this object, which must therefore
    // stay where it was built.
    EventRecorder() {
        sink_ = &Events;
        previous_ = QAccessible::installUpdateHandler(&Record);
        // Events are sent only while a client listens.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    // Undoes the constructor backwards: the old handler is back before the sink is cleared, and
    // the vector dies last.
    ~EventRecorder() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        sink_ = nullptr;
    }
    std::vector<Heard> Events;

    // Gives copies in the order sent, so back() is the last thing a client heard of the object.
    // Objects are compared by address, and a null object finds the events of items that have no
    // QObject.
    std::vector<Heard> Of(QAccessible::Event type, QObject* object) const {
        std::vector<Heard> found;
        for (const Heard& heard : Events)
            if (heard.Type == type && heard.Object == object) found.push_back(heard);
        return found;
    }

private:
    // Reads the name at once, because the same interface may be renamed or deleted before the test
    // looks. For an event with a child index, accessibleInterface() gives the child's interface,
    // so the name is the list item's and not the list's.
    static void Record(QAccessibleEvent* event) {
        if (!sink_) return;
        QString name;
        const QAccessible::Event type = event->type();
        // A destroyed object is not asked anything more.
        if (type != QAccessible::ObjectDestroyed && type != QAccessible::ObjectHide)
            if (QAccessibleInterface* target = event->accessibleInterface()) name = target->text(QAccessible::Name);
        sink_->push_back({type, event->object(), event->child(), name});
    }
    static inline std::vector<Heard>* sink_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
};

// Qt owns and caches the interface: callers don't delete it, and asking again for the same living
// object gives the same pointer.
QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// A program record with its licence, systems, uninstaller and address.
std::vector<std::string> Described(const std::string& category, const std::string& title, TProgramField licence,
                                   std::initializer_list<TProgramField> systems, bool uninstall,
                                   const std::string& url) {
    // Starts from the row that Program builds and overwrites the columns these tests read.
    std::vector<std::string> values = Program(category, title);
    // Every flag is first "no", so the "yes" values below are exactly the ones asked for. With the
    // systems Win9x, Win2k and WinXp, for instance, WinMe and WinNt stay "no".
    for (TProgramField field : {TProgramField::Demo, TProgramField::Shareware, TProgramField::Freeware,
                                TProgramField::Ostalo, TProgramField::Win9x, TProgramField::WinMe, TProgramField::WinNt,
                                TProgramField::Win2k, TProgramField::WinXp, TProgramField::Uninstall})
        values[ColumnOf(field)] = "no";
    values[ColumnOf(licence)] = "yes";
    for (TProgramField system : systems) values[ColumnOf(system)] = "yes";
    values[ColumnOf(TProgramField::Uninstall)] = uninstall ? "yes" : "no";
    values[ColumnOf(TProgramField::Url)] = url;
    return values;
}

// Must be more than the program list shows at once: a test expects the last program to be off the
// screen until it is selected.
constexpr int kActionCount = 16;
// Counts from zero, so this program stands where "Akcija 2" would, and the same number serves
// SelectProgram and the accessible child index.
constexpr int kChess = 2;  // the third program of the first category

// Writes a small disc folder and opens the main window on it for each test. Group 0 has three
// categories, group 1 has two, and group 2 is the index.
class ScreenReader : public ::testing::Test {
protected:
    void SetUp() override {
        // The first row holds the column names, and the programs follow.
        std::vector<std::vector<std::string>> games{Columns()};
        for (int i = 0; i < kActionCount; ++i) {
            // The title's first byte is not ASCII and is expected back as "Š", so the name also
            // passes through the decoding of the table. The literal is split after the escape
            // because the following "a" is a hexadecimal digit and would be read as part of it.
            if (i == kChess)
                games.push_back(Described("Akcija",
                                          "\x8a"
                                          "ahovski majstor",
                                          TProgramField::Demo,
                                          {TProgramField::Win9x, TProgramField::Win2k, TProgramField::WinXp}, true,
                                          "www.example.org/sah"));
            else
                games.push_back(
                    Described("Akcija", "Akcija " + std::to_string(i), TProgramField::Freeware, {}, false, ""));
        }
        // One program in each of two more categories gives the first group three tabs and 16 + 2 =
        // 18 programs, which is the count of pictures in its strip below.
        games.push_back(Program("Logika", "Logika 0"));
        games.push_back(Program("Strategija", "Strategija 0"));
        folder.Table("0.tbl", games);
        folder.Write("caption.txt", "Zbirka 7\r\n");
        // The two groups of type "0" hold programs and the one of type "1" is the index, so
        // SelectGroup(2) shows the search.
        folder.Table("groups.tbl", {{"type", "name"}, {"0", "Igre"}, {"0", "Alati"}, {"1", "Indeks"}});
        folder.Strip("groups.img", 3);
        folder.Strip("0.img", kActionCount + 2);
        // Two categories against the first group's three: switching groups has to rename two tabs
        // and drop one.
        folder.Table("1.tbl", {Columns(), Program("Uredski", "Pisac"), Program("Mrezni", "Preglednik")});
        folder.Strip("1.img", 2);
        folder.Table("banners.tbl", {{"hint", "action", "duration"}, {"Pretplata", "www.example.org", "0"}});
        folder.Strip("banners.img", 1);
        std::vector<std::vector<std::string>> index{
            {"cd", "category", "title", "vendor", "description", "price", "demo", "shareware", "freeware", "ostalo"}};
        // Titles run from "Igra 0" to "Igra 11", and the discs alternate: an even i is on disc
        // "1", an odd one on "2".
        for (int i = 0; i < 12; ++i)
            index.push_back({std::to_string(1 + i % 2), "Akcija", "Igra " + std::to_string(i), "V", "Opis", "10 kn",
                             "yes", "no", "no", "no"});
        folder.Table("index.tbl", index);
        // Comes after all the files are written, since the window is opened on this folder.
        form = StartMainWindow(folder.Path());
        form->show();
        form->activateWindow();
        // Focus and key events depend on an active window, so a test that went on without one
        // would fail for reasons of its own.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    TCategoryPresenter& Category() { return TCategoryPresenter::Instance(); }
    // The tests take a button's position here for its group's number, so they rely on the panel's
    // children being in group order.
    QList<TSpeedButton*> GroupButtons() const { return form->coolPanel->findChildren<TSpeedButton*>(); }
    // Lets queued work run, as the event loop would between two key presses.
    static void Settle() { QApplication::processEvents(); }

    // Members are destroyed in reverse order: the form goes first, and the folder it was opened on
    // goes last.
    CatalogueFolder folder;
    TfrmRepository repository;
    std::unique_ptr<TMainForm> form;
};

TEST_F(ScreenReader, AListTakingTheFocusAnnouncesItsCurrentItemAfterItself) {
    // Makes the current program differ from the first, so an announcement that merely named item 0
    // would fail.
    Category().SelectProgram(kChess);
    struct Case {
        TFocusStop* stop;
        int current;
        QString name;
    };
    const Case cases[] = {{repository.stopPrograms, kChess, QStringLiteral("Šahovski majstor")},
                          {repository.stopTabs, 0, QStringLiteral("Akcija")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop->objectName().toStdString());
        // The focus starts elsewhere, because setting it on a widget that already has it sends no
        // event. The recorder is made afterwards and so doesn't hear this move.
        repository.btnExit->setFocus(Qt::TabFocusReason);
        EventRecorder recorder;
        c.stop->setFocus(Qt::TabFocusReason);
        // The item's announcement may be queued behind the list's own, so pending work runs before
        // the events are read.
        Settle();
        const std::vector<Heard> focus = recorder.Of(QAccessible::Focus, c.stop);
        ASSERT_FALSE(focus.empty());
        // The last word is the item's: a reader speaks the entry, not only the list.
        EXPECT_EQ(focus.back().Child, c.current);
        EXPECT_EQ(focus.back().Name, c.name);
        QAccessibleInterface* item = Accessible(c.stop)->child(c.current);
        EXPECT_TRUE(item->state().focused);
        // The list holds the shown category's 16 programs, not the group's 18, and the group has
        // three tabs.
        EXPECT_EQ(Accessible(c.stop)->childCount(), c.stop == repository.stopPrograms ? kActionCount : 3);
    }
}

TEST_F(ScreenReader, ListItemsAndTabsReportWhereTheyAreShown) {
    QAccessibleInterface* programs = Accessible(repository.stopPrograms);
    // Accessible rectangles are in screen coordinates, so the widget's own rectangle is mapped to
    // them before comparing.
    const QRect list(repository.stopPrograms->mapToGlobal(QPoint(0, 0)), repository.stopPrograms->size());
    const QRect first = programs->child(0)->rect();
    const QRect second = programs->child(1)->rect();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(list.contains(first));
    // QRect::bottom() is the last row of pixels inside, so adding 1 means that the second item
    // starts right under the first, with no gap or overlap.
    EXPECT_EQ(second.top(), first.bottom() + 1);
    EXPECT_EQ(second.left(), first.left());
    // Below the last visible row: not on the screen.
    EXPECT_TRUE(programs->child(kActionCount - 1)->rect().isEmpty());
    // Selecting the last program scrolls it into view, which moves the first one out: the
    // rectangles must follow the scrolling.
    Category().SelectProgram(kActionCount - 1);
    EXPECT_TRUE(list.contains(programs->child(kActionCount - 1)->rect()));
    EXPECT_TRUE(programs->child(0)->rect().isEmpty());

    QAccessibleInterface* tabs = Accessible(repository.stopTabs);
    const QRect strip(repository.stopTabs->mapToGlobal(QPoint(0, 0)), repository.stopTabs->size());
    QRect previous;
    for (int i = 0; i < tabs->childCount(); ++i) {
        const QRect tab = tabs->child(i)->rect();
        ASSERT_FALSE(tab.isEmpty()) << i;
        EXPECT_TRUE(strip.contains(tab)) << i;
        // Tabs must run from left to right without overlapping. The first has no neighbour to
        // compare with.
        if (i > 0) {
            EXPECT_GT(tab.left(), previous.right()) << i;
        }
        previous = tab;
    }
}

TEST_F(ScreenReader, OnlyTheCurrentItemIsSelectedAndClientsHearTheOldOneLetGo) {
    struct Case {
        TFocusStop* stop;
        Qt::Key key;
    };
    for (const Case& c : {Case{repository.stopPrograms, Qt::Key_Down}, Case{repository.stopTabs, Qt::Key_Right}}) {
        SCOPED_TRACE(c.stop->objectName().toStdString());
        c.stop->setFocus(Qt::TabFocusReason);
        // Events left over from taking the focus are let through before the recorder exists, so
        // what it hears comes from the key.
        Settle();
        EventRecorder recorder;
        QTest::keyClick(c.stop, c.key);
        const std::vector<Heard> removed = recorder.Of(QAccessible::SelectionRemove, c.stop);
        // Exactly one item is let go, the old current one at index 0. Selection may be sent more
        // than once, so for it the last event counts.
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].Child, 0);
        const std::vector<Heard> selected = recorder.Of(QAccessible::Selection, c.stop);
        ASSERT_FALSE(selected.empty());
        EXPECT_EQ(selected.back().Child, 1);
        QAccessibleInterface* list = Accessible(c.stop);
        int selectedItems = 0;
        // Counts over all the items, since a client walking the tree would notice a second one
        // still marked as selected.
        for (int i = 0; i < list->childCount(); ++i) selectedItems += list->child(i)->state().selected ? 1 : 0;
        EXPECT_EQ(selectedItems, 1);
        EXPECT_TRUE(list->child(1)->state().selected);
    }
}

TEST_F(ScreenReader, AnotherGroupsTabsAreRenamedAndTheSurplusGoes) {
    QAccessibleInterface* tabs = Accessible(repository.stopTabs);
    ASSERT_EQ(tabs->childCount(), 3);
    QAccessibleInterface* firstTab = tabs->child(0);
    // The id is kept and not the pointer, because the tab's interface is to be deleted: an id can
    // still be looked up afterwards and then gives null.
    const QAccessible::Id lastTab = QAccessible::uniqueId(tabs->child(2));
    EventRecorder recorder;
    TGroupsPresenter::Instance().SelectGroup(1);
    ASSERT_EQ(tabs->childCount(), 2);
    // The first two tabs are the same objects with new names, told to clients as they change.
    EXPECT_EQ(tabs->child(0), firstTab);
    EXPECT_EQ(firstTab->text(QAccessible::Name), "Uredski");
    // Keeps the last name heard for each tab. Comparing the whole map also rules out renaming any
    // other index, such as the removed tab 2.
    std::map<int, QString> renamed;
    for (const Heard& heard : recorder.Of(QAccessible::NameChanged, repository.stopTabs))
        renamed[heard.Child] = heard.Name;
    EXPECT_EQ(renamed, (std::map<int, QString>{{0, "Uredski"}, {1, "Mrezni"}}));
    // The third is gone, and clients were told.
    EXPECT_EQ(QAccessible::accessibleInterface(lastTab), nullptr);
    // A tab is no QObject of its own, so the event of its destruction carries a null object and is
    // looked for by that.
    const bool destroyed = std::any_of(recorder.Events.begin(), recorder.Events.end(), [](const Heard& heard) {
        return heard.Type == QAccessible::ObjectDestroyed && heard.Object == nullptr;
    });
    EXPECT_TRUE(destroyed);
}

TEST_F(ScreenReader, ValuesShownByColourOrPictureAreTextAndTheAddressIsALink) {
    struct Case {
        int program;
        QString licence, systems, uninstall, url;
    };
    // The two programs cover both ends: three systems joined by commas against none, shown as "-",
    // and an address against an empty one, which still has the link role.
    const Case cases[] = {
        {kChess, "licenca: demo", "OS: 95/98, 2000, Xp", "deinstalacija: da", "www.example.org/sah"},
        {0, "licenca: freeware", "OS: -", "deinstalacija: ne", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Category().SelectProgram(c.program);
        EXPECT_EQ(Accessible(repository.Label2)->text(QAccessible::Name), c.licence);
        EXPECT_EQ(Accessible(repository.lblOS)->text(QAccessible::Name), c.systems);
        EXPECT_EQ(Accessible(repository.Label4)->text(QAccessible::Name), c.uninstall);
        QAccessibleInterface* link = Accessible(repository.lblURL);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name), c.url);
    }
    // The options themselves are not read one by one.
    for (QLabel* option : {repository.lblDemo, repository.lblFreeware, repository.lblWin9x, repository.lblWinXp})
        EXPECT_TRUE(Accessible(option)->state().invisible) << option->objectName().toStdString();
    EXPECT_FALSE(Accessible(repository.lblTitle)->state().invisible);

    // Pressing the link opens the address, as a click does.
    Category().SelectProgram(kChess);
    // Made just before the press, so the single request found in it is the link's.
    RecordingShell shell;
    QAccessibleInterface* link = Accessible(repository.lblURL);
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // One press must lead to one request, not to none or to two.
    ASSERT_EQ(shell.Requests.size(), 1u);
    EXPECT_EQ(shell.Requests[0].Target, "www.example.org/sah");
}

TEST_F(ScreenReader, ASearchAnnouncesTheNumberOfResults) {
    TGroupsPresenter::Instance().SelectGroup(2);
    struct Case {
        QString keyword;
        QString name;
    };
    // The keyword matches part of a title, and an empty one matches all twelve rows. The counts
    // also cover the word's forms: "program" after 1, "programa" after 0, 3 and 12.
    const Case cases[] = {
        {"Igra 1", "Rezultati: 3 programa"},  // 1, 10, 11
        {"Igra 5", "Rezultati: 1 program"},
        {"nema", "Rezultati: 0 programa"},
        {"", "Rezultati: 12 programa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword.toStdString());
        // Set before the recorder is made, so the events come from the search and not from typing.
        repository.edKljuc->setText(c.keyword);
        EventRecorder recorder;
        // No Settle follows: the events have to be sent before click() returns.
        repository.btnSearch->click();
        std::vector<Heard> renamed;  // the list's own name; its items are renamed too
        for (const Heard& heard : recorder.Of(QAccessible::NameChanged, repository.stopResults))
            if (heard.Child < 0) renamed.push_back(heard);
        // A single event, so that the count isn't spoken twice.
        ASSERT_EQ(renamed.size(), 1u);
        EXPECT_EQ(renamed.back().Name, c.name);
        EXPECT_EQ(Accessible(repository.stopResults)->text(QAccessible::Name), c.name);
        // A result to go to is selected, and clients hear it.
        EXPECT_EQ(recorder.Of(QAccessible::Selection, repository.stopResults).empty(), c.name.endsWith(" 0 programa"));
        // The focus stays in the keyword box: the count also shows as a notification, which
        // readers speak as it appears, and which draws nothing.
        const std::vector<Heard> shown = recorder.Of(QAccessible::ObjectShow, repository.lblSearchStatus);
        ASSERT_EQ(shown.size(), 1u);
        QAccessibleInterface* status = Accessible(repository.lblSearchStatus);
        EXPECT_EQ(status->role(), QAccessible::Notification);
        EXPECT_EQ(status->text(QAccessible::Name), c.name);
        // The name matched above although the label's text is empty, so it must come from
        // somewhere other than what the label paints.
        EXPECT_TRUE(repository.lblSearchStatus->text().isEmpty());
    }
}

TEST_F(ScreenReader, FilterBoxesAreNamedByTheirLabelsAndLabelledByThem) {
    TGroupsPresenter::Instance().SelectGroup(2);
    struct Case {
        QComboBox* box;
        QLabel* label;
        QString name, value;
    };
    const Case cases[] = {
        {repository.cbCDBr, repository.Label5, "CD Br", "1"},
        {repository.cbGrupa, repository.Label6, "Kategorija", "Akcija"},
        {repository.cbLicenca, repository.Label8, "Licenca", "SVE"},
        {repository.cbOrderby, repository.Label9, "Sortiraj", "CD Br"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Entries are found by their text. A missing one gives -1, which would empty the box if it
        // were set, so the test stops first.
        const int entry = c.box->findText(c.value);
        ASSERT_GE(entry, 0);
        c.box->setCurrentIndex(entry);
        QAccessibleInterface* box = Accessible(c.box);
        EXPECT_EQ(box->role(), QAccessible::ComboBox);
        EXPECT_EQ(box->text(QAccessible::Name), c.name);
        EXPECT_EQ(box->text(QAccessible::Value), c.value);
        // Each relation is a pair of the related object's interface and the kind of relation.
        // Exactly one label is expected, the one standing by the box.
        const auto labels = box->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->object(), c.label);
    }
    QAccessibleInterface* keyword = Accessible(repository.edKljuc);
    ASSERT_EQ(keyword->relations(QAccessible::Label).size(), 1);
    EXPECT_EQ(keyword->relations(QAccessible::Label)[0].first->object(), repository.Label7);

    // The open list is the box's child, and its action opens it.
    QAccessibleInterface* licence = Accessible(repository.cbLicenca);
    ASSERT_EQ(licence->childCount(), 1);
    EXPECT_EQ(licence->child(0)->object(), repository.cbLicenca->view());
    // Checked before and after the action, so the state is seen to follow the popup and not to be
    // fixed.
    EXPECT_TRUE(licence->state().collapsed);
    licence->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(repository.cbLicenca->view()->isVisible());
    EXPECT_TRUE(licence->state().expanded);
    // An open popup takes the input of the whole application, so it is closed before the window
    // goes.
    repository.cbLicenca->hidePopup();
}

TEST_F(ScreenReader, TheShownGroupsButtonIsChecked) {
    const QList<TSpeedButton*> buttons = GroupButtons();
    ASSERT_EQ(buttons.size(), 3);
    // Gives the checked states in group order. The check inside is an EXPECT because an ASSERT
    // returns no value and can't be used in a lambda that does.
    auto checked = [&] {
        std::vector<bool> states;
        for (TSpeedButton* button : buttons) {
            EXPECT_TRUE(Accessible(button)->state().checkable);
            states.push_back(Accessible(button)->state().checked);
        }
        return states;
    };
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, false}));
    // Made after the first group's button was found checked, so the changes below belong to the
    // click.
    EventRecorder recorder;
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
    // Both buttons must report: a client that heard only of the new one would keep the old one
    // checked in its copy.
    EXPECT_FALSE(recorder.Of(QAccessible::StateChanged, buttons[0]).empty());
    EXPECT_FALSE(recorder.Of(QAccessible::StateChanged, buttons[2]).empty());
    // A second click on the shown group leaves it checked.
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
}

TEST_F(ScreenReader, AWidgetLosingTheFocusSaysSoWhereverTheFocusGoes) {
    // value(0) gives null for an empty list, which the next line catches, where indexing would be
    // invalid.
    TSpeedButton* first = GroupButtons().value(0);
    ASSERT_NE(first, nullptr);
    auto lostFocus = [](const EventRecorder& recorder, QObject* widget) {
        return std::count_if(recorder.Events.begin(), recorder.Events.end(), [widget](const Heard& heard) {
            return heard.Type == QAccessible::StateChanged && heard.Object == widget;
        });
    };
    struct Case {
        const char* where;
        std::function<void()> move;
    };
    // In the first case the focus goes to a list, whose last focus event speaks for an item. In
    // the second no widget gains the focus, so nothing but the loser's own event can tell a
    // client.
    const Case cases[] = {
        {"to a list's item", [this] { repository.stopPrograms->setFocus(Qt::TabFocusReason); }},
        {"to no widget", [first] { first->clearFocus(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case takes the focus away, so it is given back at the start of the next one. The
        // recorder follows, because gaining the focus may change the state too.
        first->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(first->hasFocus());
        EventRecorder recorder;
        c.move();
        Settle();
        // Exactly one event: none would leave the button focused in the client's copy, and a
        // second would repeat the news.
        EXPECT_EQ(lostFocus(recorder, first), 1);
        EXPECT_FALSE(Accessible(first)->state().focused);
    }
}

TEST_F(ScreenReader, NamesAreInTheWindowsLanguageAndTheTreeIsShapedAsShown) {
    const std::pair<QObject*, QString> named[] = {
        {repository.btnInstall, "Instaliraj"}, {repository.btnExit, "Izlaz"},
        {repository.btnSearch, "Traži"},       {repository.btnExit2, "Izlaz"},
        {repository.stopTabs, "Kategorije"},   {repository.stopPrograms, "Programi"},
    };
    for (const auto& [object, name] : named) EXPECT_EQ(Accessible(object)->text(QAccessible::Name), name);

    EXPECT_EQ(Accessible(form.get())->role(), QAccessible::Window);
    // The title strip's buttons stand beside the banner link, not in it.
    QAccessibleInterface* banner = Accessible(form->bannerImage);
    // The banner is a leaf of the tree. The buttons are therefore looked for under the panel, and
    // their parent must be something other than the image.
    EXPECT_EQ(banner->childCount(), 0);
    for (const char* name : {"Minimise", "Close"}) {
        auto* spot = form->bannerPanel->findChild<TSpeedButton*>(QStringLiteral("spot") + name);
        ASSERT_NE(spot, nullptr) << name;
        EXPECT_NE(Accessible(spot)->parent()->object(), form->bannerImage) << name;
    }

    // The keys overlay is read whole.
    const QString described = Accessible(form->keysOverlay)->text(QAccessible::Description);
    EXPECT_TRUE(described.contains("Ctrl+F: Search the index: the keyword box")) << described.toStdString();
    // Lines joined by breaks have one break fewer than there are lines, so adding 1 gives the
    // overlay's full count and shows that none was left out.
    EXPECT_EQ(described.count('\n') + 1, static_cast<int>(TKeysOverlay::Lines().size()));
}

}  // namespace
