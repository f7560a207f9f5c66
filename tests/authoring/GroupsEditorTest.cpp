// The group editor over the live group bar: its layout, its list and fields, its pop-up commands,
// the picture choice, closing, and the category view after the group it shows is deleted.

#include "authoring/EditorMenu.h"
#include "authoring/EditorSupport.h"
#include "authoring/GroupsDialog.h"
#include "common/CatalogueFolder.h"
#include "common/TestSupport.h"
#include "platform/SpeedButton.h"
#include "views/ViewFixture.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

namespace {

// Opens a group editor on a bar of live groups and checks what its list, fields, picture button
// and menu do to the groups, the panes in the main window and the bar's buttons. GroupIndex says
// which group the fields belong to, and an index past the end means none. Edits wait in the fields
// until WriteBack, a change of row, an insertion, an addition or closing stores them in that
// group. Open must come first in tests that need groups: it creates them, attaches the bar, sets
// GroupIndex and only then refreshes.
struct GroupSpec {
    std::string name;
    int type;
    QColor color;
};

// A, B: category groups; C: the index group.
const std::vector<GroupSpec> kABC = {
    {"A", kCategoryGroup, Qt::red},
    {"B", kCategoryGroup, Qt::green},
    {"C", kIndexGroup, Qt::blue},
};

}  // namespace

class GroupEditor : public ViewFixture {
protected:
    // The dialog reaches the groups through the shared presenter, so it is connected before a test
    // can call RefreshList.
    GroupEditor() { dialog.Presenter = &TGroupsPresenter::Instance(); }

    // The groups on the attached bar, and the dialog refreshed on the given group as its opener
    // does.
    void Open(const std::vector<GroupSpec>& specs, int edited) {
        for (const GroupSpec& s : specs) {
            // Each group gets one category, "A-kat" for A; the deletion tests later count on
            // finding exactly one.
            TGroup* group = AddCategoryGroup({{s.name + "-kat", 2}});
            group->Name(s.name);
            // The index group is built like the others and only then given its type, so it too
            // holds a category.
            group->GroupType = s.type;
            // A solid colour makes one pixel enough to tell whose picture is on show.
            group->SetPicture(CatalogueFolder::Solid(40, 40, s.color));
        }
        Attach();
        // RefreshList selects the row and loads the fields from this index, so it has to be set
        // first.
        dialog.GroupIndex = edited;
        dialog.RefreshList();
    }

    // What the list displays, which can run ahead of the names stored in the groups while the
    // author types.
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < dialog.lstGroups->count(); ++i) rows << dialog.lstGroups->item(i)->text();
        return rows;
    }
    // The stored names, converted from the groups themselves, for comparison with Rows.
    QStringList Names() {
        QStringList names;
        for (int i = 0; i < Groups().Count(); ++i) names << QString::fromStdString(Groups().Items(i)->Name());
        return names;
    }
    // Collects the hints in order of Tag, not in the order the buttons were created. It looks two
    // tags past the group count so that leftover buttons show up: with two groups it checks tags 0
    // to 3, and a stale button with tag 2 would add a third hint.
    QStringList ButtonHints() {
        QStringList hints;
        for (int i = 0; i < Groups().Count() + 2; ++i)
            for (TSpeedButton* b : coolPanel->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
                if (b->Tag == i) hints << b->Hint();
        return hints;
    }
    void Choose(int row) { dialog.lstGroups->setCurrentRow(row); }
    // A pane counts as shown when the main window is its parent; its visible flag is not
    // consulted.
    bool CategoryPaneShown() { return repository.pnlCategory->parentWidget() == &window; }
    bool IndexPaneShown() { return repository.pnlIndex->parentWidget() == &window; }
    // Fails the running test if the three fields disagree, so the returned value speaks for all of
    // them.
    bool FieldsEnabled() {
        const bool all = dialog.edHint->isEnabled() && dialog.btnButtonImage->isEnabled() && dialog.cbType->isEnabled();
        const bool none =
            !dialog.edHint->isEnabled() && !dialog.btnButtonImage->isEnabled() && !dialog.cbType->isEnabled();
        EXPECT_TRUE(all || none) << "the three fields are enabled together";
        return all;
    }
    // Point (5, 5) lies inside even the smallest picture used here, 30 by 30.
    QColor ImagePixel() { return dialog.imgButtonImage->Picture().Canvas().Pixel(5, 5); }

    // As a member of the derived fixture it is destroyed before the ViewFixture base and the
    // window and panes that come with it.
    TgroupsDialog dialog;
};

TEST_F(GroupEditor, EveryControlAtItsDesignedPlace) {
    EXPECT_EQ(groupsDialog(), &dialog);
    EXPECT_EQ(dialog.windowTitle(), "Group Editor");
    EXPECT_EQ(dialog.size(), QSize(599, 224));
    // Equal minimum and maximum sizes are what keep the author from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.font().pixelSize(), 11);
    EXPECT_EQ(dialog.GroupIndex, 0);
    struct Placed {
        QWidget* control;
        QString name;
        QWidget* parent;
        QRect geometry;
    };
    // Most controls are children of this box, so their expected positions are relative to it and
    // not to the dialog.
    QWidget* box = dialog.GroupBox2;
    const Placed placed[] = {
        {dialog.GroupBox2, "GroupBox2", &dialog, {0, 0, 593, 185}},
        {dialog.lstGroups, "lstGroups", box, {2, 15, 121, 168}},
        {dialog.edHint, "edHint", box, {160, 24, 409, 21}},
        {dialog.imgButtonImage, "imgButtonImage", box, {208, 56, 60, 60}},
        {dialog.btnButtonImage, "btnButtonImage", box, {272, 56, 75, 25}},
        {dialog.cbType, "cbType", box, {168, 152, 73, 21}},
        {dialog.btnClose, "btnClose", &dialog, {520, 192, 75, 25}},
    };
    for (const Placed& p : placed) {
        EXPECT_EQ(p.control->objectName(), p.name);
        EXPECT_EQ(p.control->parentWidget(), p.parent) << p.name.toStdString();
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.name.toStdString();
    }
    // Labels are compared by position and text only, which leaves their size open.
    struct Caption {
        QLabel* label;
        QPoint at;
        QString text;
    };
    const Caption labels[] = {
        {dialog.lblHint, {128, 24}, "Hint: "},
        {dialog.lblButtonImage, {128, 64}, "Button Image: "},
        {dialog.lblType, {136, 152}, "Type: "},
    };
    for (const Caption& c : labels) {
        EXPECT_EQ(c.label->parentWidget(), box);
        EXPECT_EQ(c.label->pos(), c.at) << c.text.toStdString();
        EXPECT_EQ(c.label->text(), c.text);
    }
    EXPECT_TRUE(dialog.GroupBox2->title().isEmpty());
    EXPECT_EQ(dialog.btnButtonImage->text(), "Odaberi..");
    EXPECT_EQ(dialog.btnClose->text(), "Close");
    EXPECT_FALSE(dialog.cbType->isEditable());
    ASSERT_EQ(dialog.cbType->count(), 2);
    EXPECT_EQ(dialog.cbType->itemText(0), "Kategorije");
    EXPECT_EQ(dialog.cbType->itemText(1), "Index");
    EXPECT_FALSE(dialog.imgButtonImage->Stretch());
    EXPECT_FALSE(dialog.imgButtonImage->Center());

    QStringList items;
    for (QAction* a : dialog.PopupMenu->actions()) items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, QStringList({"Prije", "Poslije", "-", "Obriši", "Umetni..", "Dodaj..."}));
}

TEST(GroupEditorInstance, AccessorFollowsTheDialogsLife) {
    {
        // Uses a plain test without the fixture, because the fixture's own dialog would still be
        // alive when the accessor is expected to be null.
        TgroupsDialog dialog;
        EXPECT_EQ(groupsDialog(), &dialog);
    }
    EXPECT_EQ(groupsDialog(), nullptr);
}

TEST_F(GroupEditor, RefreshShowsTheEditedGroupAndItsPane) {
    Open(kABC, 1);
    EXPECT_EQ(Rows(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(dialog.lstGroups->currentRow(), 1);
    EXPECT_EQ(dialog.edHint->text(), "B");
    EXPECT_EQ(dialog.cbType->currentIndex(), 0);
    EXPECT_EQ(ImagePixel(), QColor(Qt::green));
    EXPECT_TRUE(FieldsEnabled());
    EXPECT_TRUE(CategoryPaneShown());
    EXPECT_EQ(View().Group, Groups().Items(1));

    // Choosing a row moves GroupIndex along with it, and the type of the chosen group decides
    // which pane replaces the other.
    Choose(2);
    EXPECT_EQ(dialog.GroupIndex, 2);
    EXPECT_EQ(dialog.cbType->currentText(), "Index");
    EXPECT_TRUE(IndexPaneShown());
    EXPECT_FALSE(CategoryPaneShown());
}

TEST_F(GroupEditor, ChoosingARowWritesNamePictureAndTypeIntoTheEditedGroup) {
    Open(kABC, 1);
    dialog.edHint->setText(QString::fromUtf8("Igre čiste"));
    dialog.cbType->setCurrentIndex(1);
    dialog.imgButtonImage->SetPicture(CatalogueFolder::Solid(30, 30, Qt::yellow));
    // Leaving row 1 stores the three edited fields in group 1 before the fields are loaded from
    // group 0. In the opposite order A's values would overwrite B.
    Choose(0);
    const TGroup* b = Groups().Items(1);
    // Names are stored in single bytes: E8 is č in code page 1250. The escape ends there because
    // "i" is not a hexadecimal digit.
    EXPECT_EQ(b->Name(), "Igre \xE8iste");
    EXPECT_EQ(b->GroupType, kIndexGroup);
    EXPECT_EQ(b->Picture().Width(), 30);
    EXPECT_EQ(b->Picture().Canvas().Pixel(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(Rows(), QStringList({"A", QString::fromUtf8("Igre čiste"), "C"}));
    EXPECT_EQ(dialog.GroupIndex, 0);
    EXPECT_EQ(dialog.edHint->text(), "A");
    EXPECT_EQ(ImagePixel(), QColor(Qt::red));

    // The new type shows the index pane the next time the group is selected.
    Choose(1);
    EXPECT_TRUE(IndexPaneShown());
}

TEST_F(GroupEditor, TypingRenamesTheSelectedRowButNotTheGroup) {
    Open(kABC, 0);
    // Setting the text does not produce a key event, so the release below is sent by hand. It
    // copies the whole text into the row, whichever key it carries.
    dialog.edHint->setText("Alati");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_I, Qt::NoModifier, "i");
    QCoreApplication::sendEvent(dialog.edHint, &release);
    EXPECT_EQ(Rows(), QStringList({"Alati", "B", "C"}));
    // The group keeps "A" because nothing has written the fields back yet.
    EXPECT_EQ(Groups().Items(0)->Name(), "A");
}

TEST_F(GroupEditor, PastTheEndTheFieldsAreEmptyDisabledAndTheImageStays) {
    Open(kABC, 2);
    // With three groups, 3 is one past the last and stands for no edited group.
    dialog.GroupIndex = 3;
    dialog.RefreshList();
    EXPECT_EQ(dialog.lstGroups->currentRow(), -1);
    EXPECT_EQ(dialog.edHint->text(), "");
    EXPECT_EQ(dialog.cbType->currentText(), "Kategorije");
    EXPECT_FALSE(FieldsEnabled());
    // Blue is C's picture, left over from the group shown before.
    EXPECT_EQ(ImagePixel(), QColor(Qt::blue));
    EXPECT_TRUE(IndexPaneShown()) << "the pane stays as it was";
    // With no edited group there is nowhere to write, so the empty name field must not reach any
    // group.
    dialog.WriteBack();
    EXPECT_EQ(Names(), QStringList({"A", "B", "C"}));
}

struct GroupPopupCase {
    const char* name;
    QAction* TEditorMenu::*command;
    int edited;  // 3: none, so no row is selected
    QStringList order;
    QString editedAfter;  // the name shown afterwards; "-" for none
    QString error;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const GroupPopupCase& c, std::ostream* os) { *os << c.name; }

class GroupEditorPopup : public GroupEditor, public ::testing::WithParamInterface<GroupPopupCase> {};

TEST_P(GroupEditorPopup, ActsOnTheSelectedRowAndKeepsGroupIndex) {
    const GroupPopupCase& c = GetParam();
    Open(kABC, c.edited);
    // The star marks an edit that has not been stored. The expected orders tell which commands
    // store it first: Umetni and Dodaj leave "B*" behind, while the moves leave a plain "B".
    if (c.edited < 3) dialog.edHint->setText(dialog.edHint->text() + "*");
    RecordingErrorSink errors;
    (dialog.PopupMenu->*c.command)->trigger();
    EXPECT_EQ(errors.Messages, c.error.isEmpty() ? QStringList() : QStringList({c.error}));
    EXPECT_EQ(Names(), c.order);
    // The index stays put while the groups move under it, so the dialog may now be editing a
    // different group.
    EXPECT_EQ(dialog.GroupIndex, c.edited);
    // Cases that expect an error stop here; the list and fields are compared only after a command
    // that succeeded.
    if (!c.error.isEmpty()) return;
    EXPECT_EQ(Rows(), c.order);
    if (c.editedAfter == "-") {
        EXPECT_EQ(dialog.lstGroups->currentRow(), -1);
        EXPECT_FALSE(FieldsEnabled());
    } else {
        EXPECT_EQ(dialog.lstGroups->currentRow(), c.edited);
        EXPECT_EQ(dialog.edHint->text(), c.editedAfter);
        EXPECT_TRUE(FieldsEnabled());
    }
}

// The name shown afterwards follows from the fixed index. Prije on 1 turns A, B, C into B, A, C,
// so index 1 now shows A. Obriši on 2 leaves two groups, so 2 is past the end and nothing is
// shown. With no row the index is 3: Umetni inserts at the front and pushes C to 3, and Dodaj puts
// the new group itself at 3. Without a row Prije does nothing, but Poslije and Obriši report index
// -1.
INSTANTIATE_TEST_SUITE_P(
    Commands, GroupEditorPopup,
    ::testing::Values(
        GroupPopupCase{"PrijeMovesUp", &TEditorMenu::Prije, 1, {"B", "A", "C"}, "A", {}},
        GroupPopupCase{"PrijeFirstStays", &TEditorMenu::Prije, 0, {"A", "B", "C"}, "A", {}},
        GroupPopupCase{"PrijeNoRow", &TEditorMenu::Prije, 3, {"A", "B", "C"}, "-", {}},
        GroupPopupCase{"PoslijeMovesDown", &TEditorMenu::Poslije, 1, {"A", "C", "B"}, "C", {}},
        GroupPopupCase{"PoslijeLastStays", &TEditorMenu::Poslije, 2, {"A", "B", "C"}, "C", {}},
        GroupPopupCase{"PoslijeNoRow", &TEditorMenu::Poslije, 3, {"A", "B", "C"}, "-", "List index out of bounds (-1)"},
        GroupPopupCase{"ObrisiMiddle", &TEditorMenu::Obrisi, 1, {"A", "C"}, "C", {}},
        GroupPopupCase{"ObrisiLast", &TEditorMenu::Obrisi, 2, {"A", "B"}, "-", {}},
        GroupPopupCase{"ObrisiNoRow", &TEditorMenu::Obrisi, 3, {"A", "B", "C"}, "-", "List index out of bounds (-1)"},
        GroupPopupCase{"UmetniBeforeEdited", &TEditorMenu::Umetni, 1, {"A", "", "B*", "C"}, "", {}},
        GroupPopupCase{"UmetniNoRowGoesFirst", &TEditorMenu::Umetni, 3, {"", "A", "B", "C"}, "C", {}},
        GroupPopupCase{"DodajAppends", &TEditorMenu::Dodaj, 1, {"A", "B*", "C", ""}, "B*", {}},
        GroupPopupCase{"DodajNoRowEditsTheNewGroup", &TEditorMenu::Dodaj, 3, {"A", "B", "C", ""}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupEditor, AnInsertedGroupIsEmptyAndTheViewGivesItAFirstCategory) {
    Open(kABC, 1);
    dialog.PopupMenu->Umetni->trigger();
    // Insertion happens in front of the edited row, so the new group takes over index 1 and
    // becomes the edited one.
    const TGroup* inserted = Groups().Items(1);
    EXPECT_EQ(dialog.cbType->currentText(), "Kategorije");
    EXPECT_TRUE(dialog.imgButtonImage->Picture().Empty());
    EXPECT_EQ(View().Group, inserted);
    // Stops the test if there is no category, since the next line reads the first one.
    ASSERT_EQ(inserted->CategoryCount(), 1);
    EXPECT_EQ(inserted->Categories(0)->Name, "kategorija1");
}

TEST_F(GroupEditor, RightPressOpensTheMenuAtThePointerAndKeepsTheSelection) {
    Open(kABC, 0);
    dialog.show();
    QWidget* client = dialog.lstGroups->viewport();
    const QRect row1 = dialog.lstGroups->visualItemRect(dialog.lstGroups->item(1));
    // In this dialog the press alone opens the menu; no release is sent.
    Press(client, row1.center(), Qt::RightButton);
    EXPECT_TRUE(dialog.PopupMenu->isVisible());
    // The event position is relative to the viewport and the menu position to the screen, hence
    // the conversion.
    EXPECT_EQ(dialog.PopupMenu->pos(), client->mapToGlobal(row1.center()));
    EXPECT_EQ(dialog.lstGroups->currentRow(), 0);
    EXPECT_EQ(dialog.GroupIndex, 0);
    dialog.PopupMenu->hide();

    // The same spot clicked with the left button does select the row, which shows that the right
    // press left the selection alone by design of the button and not of the place.
    Press(client, row1.center(), Qt::LeftButton);
    Release(client, row1.center(), Qt::LeftButton);
    EXPECT_FALSE(dialog.PopupMenu->isVisible());
    EXPECT_EQ(dialog.GroupIndex, 1);
    EXPECT_EQ(dialog.edHint->text(), "B");
}

class GroupEditorPicture : public GroupEditor {
protected:
    // Prepares one file that loads as a bitmap and one that does not. The bitmap is 32 pixels wide
    // against the 40 of the group's own picture, so width as well as colour tells them apart.
    GroupEditorPicture() {
        folder.Bitmap("yellow.bmp", 32, 32, Qt::yellow);
        folder.Write("vector.wmf", QByteArray::fromHex("d7cdc69a0000000000000000000000000000"));
        Open(kABC, 1);
    }
    CatalogueFolder folder;
    // Stands in for the file dialogs: it hands out the answers queued in OpenAnswers and records
    // each request in Log.
    ScopedDialogs dialogs;
};

TEST_F(GroupEditorPicture, ABitmapFileReachesTheGroupAtTheNextWriteBack) {
    // The answer has to be queued before the click, because the click asks for a file at once.
    dialogs->OpenAnswers.push_back(folder.Path() + "yellow.bmp");
    dialog.btnButtonImage->click();
    // Guards the access to the first log entry below.
    ASSERT_EQ(dialogs->Log.size(), 1u);
    EXPECT_EQ(dialogs->Log[0].Text, "|" + PictureFilter());
    EXPECT_EQ(ImagePixel(), QColor(Qt::yellow));
    // The chosen picture is so far only in the dialog; the group still has its green one.
    EXPECT_EQ(Groups().Items(1)->Picture().Canvas().Pixel(5, 5), QColor(Qt::green));
    dialog.WriteBack();
    EXPECT_EQ(Groups().Items(1)->Picture().Width(), 32);
    EXPECT_EQ(Groups().Items(1)->Picture().Canvas().Pixel(5, 5), QColor(Qt::yellow));
}

TEST_F(GroupEditorPicture, AFileThatIsNotABitmapChangesNothing) {
    RecordingErrorSink errors;
    dialogs->OpenAnswers.push_back(folder.Path() + "vector.wmf");
    dialog.btnButtonImage->click();
    EXPECT_EQ(errors.Messages, QStringList({"Bitmap image is not valid"}));
    EXPECT_EQ(ImagePixel(), QColor(Qt::green));
    // Writing back after the failed load shows that the dialog kept the old picture and did not
    // store an empty one.
    dialog.WriteBack();
    EXPECT_EQ(Groups().Items(1)->Picture().Canvas().Pixel(5, 5), QColor(Qt::green));
}

TEST_F(GroupEditorPicture, CancellingChangesNothing) {
    // An answer without a value means that the author cancelled the file dialog.
    dialogs->OpenAnswers.push_back(std::nullopt);
    dialog.btnButtonImage->click();
    EXPECT_EQ(ImagePixel(), QColor(Qt::green));
    EXPECT_EQ(dialog.imgButtonImage->Picture().Width(), 40);
}

TEST_F(GroupEditor, CloseEndsWithOkWritesBackAndRebuildsTheBar) {
    Open(kABC, 1);
    dialog.PopupMenu->Poslije->trigger();  // A, C, B with C edited
    dialog.edHint->setText("Indeks");
    // Queued before exec blocks, the click is delivered by the event loop that exec runs.
    QTimer::singleShot(0, dialog.btnClose, [this] { dialog.btnClose->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(Names(), QStringList({"A", "Indeks", "B"}));
    // The hints come from the bar's buttons, so the new order and name here show that closing
    // rebuilt them.
    EXPECT_EQ(ButtonHints(), QStringList({"A", "Indeks", "B"}));
}

TEST_F(GroupEditor, TheCloseBoxAlsoWritesBackAndRebuildsTheBar) {
    Open(kABC, 0);
    dialog.show();
    // The new group goes to the end while GroupIndex stays 0, so the name typed next belongs to A
    // and the added group keeps its empty name.
    dialog.PopupMenu->Dodaj->trigger();
    dialog.edHint->setText("Prva");
    // Closes the window without touching the Close button, so storing and rebuilding cannot depend
    // on that button's click.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Names(), QStringList({"Prva", "B", "C", ""}));
    EXPECT_EQ(ButtonHints(), QStringList({"Prva", "B", "C", ""}));
}

// A name the code page cannot hold is refused when the dialog closes, and the bar is rebuilt all
// the same: after a delete, buttons left as they were would open the group after the one named.
TEST_F(GroupEditor, ClosingOnARefusedNameStillRebuildsTheBar) {
    Open(kABC, 0);
    dialog.PopupMenu->Obrisi->trigger();  // B, C with B edited
    // Cyrillic letters have no place in code page 1250, so this name cannot be stored.
    dialog.edHint->setText(QString::fromUtf8("Игре"));
    RecordingErrorSink errors;
    QTimer::singleShot(0, dialog.btnClose, [this] { dialog.btnClose->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains("cannot be stored")) << errors.Messages[0].toStdString();
    // The refused name leaves the group as it was, still called "B".
    EXPECT_EQ(Names(), QStringList({"B", "C"}));
    EXPECT_EQ(ButtonHints(), QStringList({"B", "C"}));
    // Hints alone would not show where a button leads, so the one named C is clicked too. C moved
    // from index 2 to 1 with the deletion, and its button must follow.
    for (TSpeedButton* button : coolPanel->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
        if (button->Hint() == "C") button->Click();
    EXPECT_TRUE(IndexPaneShown()) << "the button named C opens C, the index group";
}

// Deleting the group the category view shows: which group the view holds afterwards, and
// whether its pane stays in the main window.
struct DeletedCase {
    const char* name;
    std::vector<GroupSpec> groups;
    int edited;
    int viewedAfter;  // index after the deletion; -1: none
    bool categoryPane;
    bool indexPane;
};

void PrintTo(const DeletedCase& c, std::ostream* os) { *os << c.name; }

class GroupEditorDelete : public GroupEditor, public ::testing::WithParamInterface<DeletedCase> {};

TEST_P(GroupEditorDelete, TheCategoryViewNeverKeepsADeletedGroup) {
    const DeletedCase& c = GetParam();
    Open(c.groups, c.edited);
    // Without this the case would prove nothing: the view has to hold the very group that is about
    // to be deleted.
    ASSERT_EQ(View().Group, Groups().Items(c.edited));
    dialog.PopupMenu->Obrisi->trigger();
    // The negative check comes first because Items must not be asked for index -1.
    EXPECT_EQ(View().Group, c.viewedAfter < 0 ? nullptr : Groups().Items(c.viewedAfter));
    EXPECT_EQ(CategoryPaneShown(), c.categoryPane);
    EXPECT_EQ(IndexPaneShown(), c.indexPane);
    // Whatever pane is on show can be clicked: a tab-strip click reads the view's group.
    if (CategoryPaneShown()) Press(repository.imgCatBack, QPoint(60, 10));
    // After the only group is deleted there is no first button left to click.
    if (Groups().Count() == 0) return;

    // The dialog closes and the rebuilt bar's first button shows a live category group.
    dialog.show();
    dialog.btnClose->click();
    const auto buttons = coolPanel->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly);
    // One button for each remaining group, so the deleted group's button is gone.
    ASSERT_EQ(buttons.size(), Groups().Count());
    // Tag 0 belongs to the first group, which is a category group in the cases that get this far.
    for (TSpeedButton* button : buttons)
        if (button->Tag == 0) button->Click();
    EXPECT_EQ(View().Group, Groups().Items(0));
    EXPECT_TRUE(CategoryPaneShown());
    Press(repository.imgCatBack, QPoint(60, 10));
    // The press on the tab strip left the group with the one category it was created with.
    EXPECT_EQ(View().Group->CategoryCount(), 1);
}

// What moves into the deleted place decides the outcome. Deleting 1 from A, B leaves index 1 past
// the end, so neither pane stays. In A, B, C with C an index group, C lands on 1 and its pane
// appears, while the view holds no group. If C is a category group, the view takes C.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupEditorDelete,
    ::testing::Values(DeletedCase{"LastGroup", {{"A", 0, Qt::red}, {"B", 0, Qt::green}}, 1, -1, false, false},
                      DeletedCase{"FollowedByAnIndexGroup", kABC, 1, -1, false, true},
                      DeletedCase{"FollowedByACategoryGroup",
                                  {{"A", 0, Qt::red}, {"B", 0, Qt::green}, {"C", 0, Qt::blue}},
                                  1,
                                  1,
                                  true,
                                  false},
                      DeletedCase{"OnlyGroup", {{"A", 0, Qt::red}}, 0, -1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupEditor, DeletingAGroupTheViewDoesNotShowLeavesTheView) {
    Open(kABC, 0);
    // Selecting an index group switches the pane but does not change the group held by the
    // category view.
    Choose(2);  // the index group: the view still holds A
    ASSERT_EQ(View().Group, Groups().Items(0));
    // Deletes C, which the view does not hold, so A must still be there afterwards.
    dialog.PopupMenu->Obrisi->trigger();
    EXPECT_EQ(Names(), QStringList({"A", "B"}));
    EXPECT_EQ(View().Group, Groups().Items(0));
}

// Looking at a group is not editing it: a type the box has no entry for, or text that is no
// number, stays as it was read until the author chooses a type; a name holding characters the
// code page cannot hold is refused, naming them, and the group keeps its name.
TEST_F(GroupEditor, WhatTheAuthorDidNotChangeStaysAsRead) {
    Open(kABC, 0);
    // The values are changed behind the dialog, after Open, and are read when each row is chosen.
    Groups().Items(1)->GroupType = 2;
    Groups().Items(2)->GroupType = 0;
    Groups().Items(2)->GroupTypeText = "x";
    Choose(1);
    EXPECT_EQ(dialog.cbType->currentIndex(), -1) << "no entry for type 2";
    // Stepping through the rows makes each one go through a write-back with its type box
    // untouched.
    Choose(2);
    Choose(0);
    EXPECT_EQ(Groups().Items(1)->GroupType, 2);
    EXPECT_EQ(Groups().Items(2)->GroupTypeText, std::optional<std::string>("x"));
    Choose(2);
    // Changing the box's entry counts as a choice of type, so leaving the row now stores the
    // number and drops the text that was read.
    dialog.cbType->setCurrentIndex(1);
    Choose(0);
    EXPECT_EQ(Groups().Items(2)->GroupType, kIndexGroup);
    EXPECT_EQ(Groups().Items(2)->GroupTypeText, std::nullopt) << "chosen by the author";

    RecordingErrorSink errors;
    Choose(1);
    dialog.edHint->setText(QString::fromUtf8("Игре 🎮"));
    // Leaving the row triggers the write-back that refuses the name.
    Choose(0);
    EXPECT_EQ(Groups().Items(1)->Name(), "B");
    ASSERT_EQ(errors.Messages.size(), 1);
    // The message quotes the whole name, then lists the characters that failed. The space is not
    // among them, since the code page has it.
    EXPECT_EQ(errors.Messages[0].toStdString(),
              "\"Игре 🎮\" cannot be stored: the catalogue's code page (1250) has no И г р е 🎮. Type it without them.");
}

// The type box keeps its designed 73 pixels, and "Kategorije" fits whole beside its arrow in the
// face the dialog is drawn with.
TEST_F(GroupEditor, TheTypeBoxShowsKategorijeWhole) {
    Open(kABC, 0);
    dialog.show();
    QComboBox* box = dialog.cbType;
    EXPECT_EQ(box->width(), 73);
    QStyleOptionComboBox option;
    // Copies the widget's state, font and palette into the option, so the style measures the box
    // as it is drawn.
    option.initFrom(box);
    option.rect = box->rect();
    const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    // Compares the room for text with the width of the word in the box's own font, so a change of
    // font can break it.
    EXPECT_GE(text.width(), box->fontMetrics().horizontalAdvance("Kategorije"));
    // The text area must end before the arrow begins, or the word would run under it.
    EXPECT_LE(text.right(), arrow.left());
    // Rules out making room for the word by squeezing the arrow away.
    EXPECT_GT(arrow.width(), 8) << "an arrow still";
}
