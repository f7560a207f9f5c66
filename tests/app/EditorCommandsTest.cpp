// How the author reaches the editors: shortcuts and the title strip's pop-up menu.

#include "app/MainForm.h"
#include "authoring/BannerDialog.h"
#include "authoring/CategoryDialog.h"
#include "authoring/CategoryListDialog.h"
#include "authoring/GroupsDialog.h"
#include "common/TestSupport.h"
#include "platform/ImageControl.h"
#include "views/BannerPresenter.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The editors live as long as the window does, and the commands show these very objects instead of
// creating dialogs, which is why a test can compare the dialog that opened by address.
class EditorCommands : public ::testing::Test {
protected:
    // Looks the command up by its key sequence, not its caption; null means that no action in the
    // menu has that shortcut.
    QAction* Command(const QString& keys) {
        for (QAction* action : form.mnuAuthoring->actions())
            if (action->shortcut() == QKeySequence(keys)) return action;
        return nullptr;
    }
    // Runs the command; the modal dialog it opens is closed as soon as it shows.
    QDialog* RunAndClose(const QString& keys) {
        QDialog* shown = nullptr;
        // Queued before the trigger because a modal dialog keeps trigger from returning until it
        // is closed. The timer fires inside the dialog's own event loop, notes which dialog is
        // active and rejects it, so the pointer is set by the time trigger returns.
        QTimer::singleShot(0, [&] {
            shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (shown) shown->reject();
        });
        QAction* action = Command(keys);
        if (action) action->trigger();
        return shown;
    }
    TMainForm form;
    TbannerDialog bannerEditor;
    TcategoryDialog categoryEditor;
    TfrmRepository repository;
    TgroupsDialog groupsEditor;
    TForm1 categoryList;
};

}  // namespace

TEST_F(EditorCommands, ShortcutsOpenTheEditorsOnTheCatalogueInMemory) {
    // One banner and one group are added in memory and never saved, so a count of 1 in each
    // editor's list shows that it was filled from the live presenter.
    form.BannerPresenter->Banners.AddNew()->Hint = "Jedan";
    TGroupsPresenter::Instance().Groups.AddNew()->Name("Igre");
    EXPECT_EQ(RunAndClose("Ctrl+B"), &bannerEditor);
    EXPECT_EQ(bannerEditor.Presenter, form.BannerPresenter);
    EXPECT_EQ(bannerEditor.lstBanners->count(), 1);
    EXPECT_EQ(RunAndClose("Ctrl+G"), &groupsEditor);
    EXPECT_EQ(groupsEditor.Presenter, &TGroupsPresenter::Instance());
    EXPECT_EQ(groupsEditor.lstGroups->count(), 1);
    EXPECT_EQ(RunAndClose("Ctrl+E"), &categoryEditor);
    EXPECT_EQ(categoryEditor.Presenter, &TCategoryPresenter::Instance());
    // These three are only looked up, not run.
    for (const char* keys : {"Ctrl+S", "Ctrl+T", "Ctrl+Q"}) EXPECT_NE(Command(keys), nullptr) << keys;
}

TEST_F(EditorCommands, RightClickOnTheTitleStripOpensTheCommands) {
    form.show();
    // Both presses share x = 300, so only the height decides: y = 20 opens nothing, y = 8 opens
    // the menu.
    Press(form.bannerImage, {300, 20}, Qt::RightButton);  // below the strip
    EXPECT_FALSE(form.mnuAuthoring->isVisible());
    Press(form.bannerImage, {300, 8}, Qt::RightButton);
    EXPECT_TRUE(form.mnuAuthoring->isVisible());
    // The menu opens without blocking the test, so it is still up here and has to be closed before
    // the fixture is torn down.
    form.mnuAuthoring->hide();
}
