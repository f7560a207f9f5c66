// The category list dialog: its layout, renaming as the author types, adding a category and
// moving categories up and down, and its pop-up menu.

#include "ListRows.h"
#include "authoring/CategoryListDialog.h"
#include "authoring/EditorMenu.h"
#include "common/TestSupport.h"
#include "model/Groups.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives a category list dialog through its widgets and menu actions, then checks both ends: the
// rows on screen and the names held in the group behind them. The dialog works on the group
// through a pointer, so the fixture fills the group, hands it over and calls RefreshList before a
// test body starts. Changes made straight to the group reach the rows at the next refresh, while
// typing and the move commands change group and rows together. A refresh also drops the selection,
// which several tests use to tell a refilled list from an untouched one.
class CategoryListDialogTest : public ::testing::Test {
protected:
    CategoryListDialogTest() {
        // AddNewCategory returns the index that Categories takes, so each new category is named as
        // soon as it exists.
        for (const char* name : {"Igre", "Alati"}) group.Categories(group.AddNewCategory())->Name = name;
        // The one record in "Igre" lets the rename test check that records report their category's
        // new name.
        group.Categories(0)->AddNew()->Title("Alpha");
        dialog.Group = &group;
        dialog.RefreshList();
    }

    // Reads the names from the group, not from the list, so that a test can tell a real rename
    // from one that only reached the screen.
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < group.CategoryCount(); ++i) names << QString::fromStdString(group.Categories(i)->Name);
        return names;
    }

    // Selects without a mouse event; -1 leaves no row current.
    void Select(int row) { dialog.lstCategories->setCurrentRow(row); }

    // Declared before the dialog, so it is destroyed after it and the dialog's pointer stays valid
    // throughout.
    TGroup group;
    TForm1 dialog;
};

TEST_F(CategoryListDialogTest, ControlsStandWhereDesigned) {
    EXPECT_EQ(dialog.windowTitle(), "CategoryEditor");
    EXPECT_EQ(dialog.minimumSize(), QSize(208, 272));
    EXPECT_EQ(dialog.maximumSize(), QSize(208, 272));
    EXPECT_EQ(dialog.pos(), QPoint(334, 283));
    EXPECT_EQ(dialog.font().pixelSize(), 11);
    struct Placed {
        QWidget* widget;
        const char* name;
        QRect geometry;
    };
    for (const Placed& p : {Placed{dialog.lstCategories, "lstCategories", {0, 8, 201, 193}},
                            Placed{dialog.edNewCategory, "edNewCategory", {0, 208, 201, 21}},
                            Placed{dialog.btnClose, "btnClose", {128, 240, 75, 25}}}) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.widget->objectName(), p.name);
        EXPECT_EQ(p.widget->parentWidget(), &dialog);
        EXPECT_EQ(p.widget->geometry(), p.geometry);
    }
    EXPECT_EQ(dialog.btnClose->text(), "Close");
    QStringList items;
    for (const QAction* action : dialog.PopupMenu->actions()) items << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(items, QStringList({"Prije", "Poslije", "-", "Obriši", "Umetni", "Dodaj"}));
    EXPECT_EQ(Form1(), &dialog);
    {
        // The accessor follows the dialog constructed last. When that one is destroyed it becomes
        // null and does not fall back to the fixture's dialog, which is still alive.
        TForm1 second;
        EXPECT_EQ(Form1(), &second);
    }
    EXPECT_EQ(Form1(), nullptr);
}

TEST_F(CategoryListDialogTest, ListsTheCategoriesWithNoRowSelected) {
    // A row is selected first so that the -1 below shows the refresh clearing it.
    Select(1);
    group.Categories(1)->Name = "Alati 2";
    dialog.RefreshList();
    EXPECT_EQ(Rows(*dialog.lstCategories), QStringList({"Igre", "Alati 2"}));
    EXPECT_EQ(SelectedRow(*dialog.lstCategories), -1);
}

TEST_F(CategoryListDialogTest, ClickingARowPutsItsNameInTheEdit) {
    dialog.show();
    const QRect second = dialog.lstCategories->visualItemRect(dialog.lstCategories->item(1));
    // Mouse events go to the viewport because visualItemRect gives its rectangle in viewport
    // coordinates.
    Press(dialog.lstCategories->viewport(), second.center());
    Release(dialog.lstCategories->viewport(), second.center());
    EXPECT_EQ(SelectedRow(*dialog.lstCategories), 1);
    EXPECT_EQ(dialog.edNewCategory->text(), "Alati");
    dialog.hide();
}

TEST_F(CategoryListDialogTest, TypingRenamesTheSelectedCategoryAtEveryKey) {
    // Selecting the row puts "Igre" in the edit with the cursor at its end, so one typed "x" gives
    // "Igrex".
    Select(0);
    QTest::keyClicks(dialog.edNewCategory, "x");
    EXPECT_EQ(dialog.lstCategories->item(0)->text(), "Igrex");
    EXPECT_EQ(Names(), QStringList({"Igrex", "Alati"}));
    // The records show the new name the next time they are fetched.
    EXPECT_EQ(group.Categories(0)->Items(0)->Category(), "Igrex");

    // The refresh leaves no row selected, so the next key has no category to rename.
    dialog.RefreshList();
    QTest::keyClicks(dialog.edNewCategory, "y");
    EXPECT_EQ(Names(), QStringList({"Igrex", "Alati"}));
    EXPECT_EQ(Rows(*dialog.lstCategories), QStringList({"Igrex", "Alati"}));
}

TEST_F(CategoryListDialogTest, DodajAddsASelectedNewCategoryReadyToRename) {
    dialog.PopupMenu->Dodaj->trigger();
    EXPECT_EQ(Rows(*dialog.lstCategories), QStringList({"Igre", "Alati", "nova kategorija"}));
    EXPECT_EQ(SelectedRow(*dialog.lstCategories), 2);
    EXPECT_EQ(dialog.edNewCategory->text(), "nova kategorija");
    // One Backspace removes just the last letter, so the new name is not preselected in the edit.
    QTest::keyClick(dialog.edNewCategory, Qt::Key_Backspace);
    EXPECT_EQ(Names(), QStringList({"Igre", "Alati", "nova kategorij"}));
}

TEST_F(CategoryListDialogTest, MovingCommands) {
    struct Case {
        const char* name;
        // A pointer to member lets the table name a command without needing a menu object yet.
        QAction* TEditorMenu::*command;
        int row;
        QStringList names;
        QString error;
    };
    // The messages show which index each move asks for. Prije wants the row before: row 0 gives
    // -1, and no row (-1) gives -2. Poslije on row 2 wants 3, but with no row it fails on the row
    // itself, -1. Obriši and Umetni are expected to change nothing here.
    const Case cases[] = {
        {"Prije", &TEditorMenu::Prije, 1, {"Alati", "Igre", "Treci"}, {}},
        {"Prije on the first row", &TEditorMenu::Prije, 0, {"Igre", "Alati", "Treci"}, "List index out of bounds (-1)"},
        {"Prije with no row", &TEditorMenu::Prije, -1, {"Igre", "Alati", "Treci"}, "List index out of bounds (-2)"},
        {"Poslije", &TEditorMenu::Poslije, 0, {"Alati", "Igre", "Treci"}, {}},
        {"Poslije on the last row",
         &TEditorMenu::Poslije,
         2,
         {"Igre", "Alati", "Treci"},
         "List index out of bounds (3)"},
        {"Poslije with no row", &TEditorMenu::Poslije, -1, {"Igre", "Alati", "Treci"}, "List index out of bounds (-1)"},
        {"Obriši", &TEditorMenu::Obrisi, 1, {"Igre", "Alati", "Treci"}, {}},
        {"Umetni", &TEditorMenu::Umetni, 1, {"Igre", "Alati", "Treci"}, {}},
    };
    group.Categories(group.AddNewCategory())->Name = "Treci";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one group, so the names are put back each time. This relies on the
        // number of categories staying at three.
        for (int i = 0; i < group.CategoryCount(); ++i)
            group.Categories(i)->Name = std::vector<std::string>{"Igre", "Alati", "Treci"}[i];
        dialog.RefreshList();
        Select(c.row);
        // Text set from code does not rename the selected row; if it did, the Obriši case would
        // find "kept" in place of "Alati".
        dialog.edNewCategory->setText("kept");

        RecordingErrorSink errors;
        (dialog.PopupMenu->*c.command)->trigger();

        EXPECT_EQ(errors.Messages, c.error.isEmpty() ? QStringList() : QStringList({c.error}));
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Rows(*dialog.lstCategories), c.names);
        // Only a successful move refills the list and loses the selection; after the other
        // commands and after errors the chosen row stays.
        const bool refilled =
            c.error.isEmpty() && (c.command == &TEditorMenu::Prije || c.command == &TEditorMenu::Poslije);
        EXPECT_EQ(SelectedRow(*dialog.lstCategories), refilled ? -1 : c.row);
        EXPECT_EQ(dialog.edNewCategory->text(), "kept");
    }
}

TEST_F(CategoryListDialogTest, RightClickOpensTheMenuAndKeepsTheSelection) {
    dialog.show();
    Select(0);
    const QRect second = dialog.lstCategories->visualItemRect(dialog.lstCategories->item(1));
    Press(dialog.lstCategories->viewport(), second.center(), Qt::RightButton);
    EXPECT_FALSE(dialog.PopupMenu->isVisible());  // the menu opens on release
    Release(dialog.lstCategories->viewport(), second.center(), Qt::RightButton);
    EXPECT_TRUE(dialog.PopupMenu->isVisible());
    EXPECT_EQ(SelectedRow(*dialog.lstCategories), 0);
    EXPECT_EQ(dialog.edNewCategory->text(), "Igre");
    dialog.PopupMenu->hide();
    dialog.hide();
}

TEST_F(CategoryListDialogTest, ShowCategoriesRunsUntilClose) {
    // The dialog is not refreshed here, so finding "Alati 2" below proves that ShowCategories
    // refills the list itself.
    group.Categories(1)->Name = "Alati 2";
    // Queued before the blocking call, this runs inside the dialog's own event loop; without its
    // click ShowCategories would not return.
    QTimer::singleShot(0, [this] {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(Rows(*dialog.lstCategories), QStringList({"Igre", "Alati 2"}));
        dialog.btnClose->click();
    });
    dialog.ShowCategories();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace

// Only Close closes the category list: Enter in the name field and Escape leave it open.
TEST_F(CategoryListDialogTest, EnterAndEscapeLeaveItOpen) {
    dialog.show();
    // The list type is spelled out because the three pointers have different types. Each target
    // gets both keys, since QDialog by default closes on Escape and clicks a default button on
    // Return.
    for (QWidget* target : std::initializer_list<QWidget*>{dialog.edNewCategory, dialog.lstCategories, &dialog}) {
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << target->objectName().toStdString();
    }
    dialog.btnClose->click();
    EXPECT_FALSE(dialog.isVisible());
}
