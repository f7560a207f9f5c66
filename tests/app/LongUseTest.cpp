// Long use of an authoring session on the sample disc: the editors' pop-up commands, the group
// switch, clicks in the category view and the banner rotation's ticks, in long random sequences
// (seeded, so a failure repeats). After every step the window is painted, which reaches every
// object the views hold, and the model's invariants are checked.

#include "MainWindowSupport.h"
#include "app/MainForm.h"
#include "authoring/BannerDialog.h"
#include "authoring/CategoryDialog.h"
#include "authoring/CategoryListDialog.h"
#include "authoring/EditorMenu.h"
#include "authoring/GroupsDialog.h"
#include "common/CatalogueFolder.h"
#include "common/TestSupport.h"
#include "model/Banners.h"
#include "model/Category.h"
#include "model/Groups.h"
#include "views/BannerPresenter.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

// Each step runs one command through Step, the caller paints the window, and ExpectInvariants then
// walks the model. The editors and the repository belong to the fixture, while the main window is
// made anew for each seed. So a step points the editor it uses at the current presenter and
// refreshes its lists before touching them.
class LongUse : public ::testing::Test {
protected:
    // One random step; returns what it did, for the failure message.
    std::string Step(std::mt19937& random, TMainForm& form) {
        // Gives 0 to count - 1, and 0 for an empty range without using up a random number. Plain
        // modulo is used because the standard fixes the output of mt19937 but not that of the
        // distributions, so a seed means the same picks with any library.
        auto pick = [&](int count) {
            return count > 0 ? static_cast<int>(random() % static_cast<unsigned>(count)) : 0;
        };
        TGroups& groups = TGroupsPresenter::Instance().Groups;
        TCategoryPresenter& categories = TCategoryPresenter::Instance();
        // Six equally likely kinds of step; a pick of 5 lands in the default. The order and number
        // of picks are part of the sequence, so adding one changes what every seed does from there
        // on.
        switch (pick(6)) {
            case 0: {
                // With no groups pick would still answer 0, an index that names nothing.
                if (groups.Count() == 0) return "no group to show";
                const int index = pick(groups.Count());
                TGroupsPresenter::Instance().SelectGroup(index);
                return "show group " + std::to_string(index);
            }
            // The tick is called directly, so the rotation advances without waiting for the real
            // timer.
            case 1: form.BannerPresenter->TimerTick(); return "banner tick";
            case 2: {
                // The editor outlives each seed's window, so it is given the present window's
                // presenter before every use.
                bannerEditor.Presenter = form.BannerPresenter;
                bannerEditor.RefreshList();
                // Runs from -1 to the last row: with three banners pick(4) - 1 gives -1, 0, 1 or
                // 2. Row -1 leaves the list with no current row, so commands are tried without a
                // selection too.
                const int row = pick(form.BannerPresenter->Banners.Count() + 1) - 1;
                bannerEditor.lstBanners->setCurrentRow(row);
                // The three editors list their commands in the same order, so a number in a
                // failure message reads alike for all: 0 Prije, 1 Poslije, 2 Obrisi, 3 Umetni, 4
                // Dodaj.
                QAction* commands[] = {bannerEditor.PopupMenu->Prije, bannerEditor.PopupMenu->Poslije,
                                       bannerEditor.PopupMenu->Obrisi, bannerEditor.PopupMenu->Umetni,
                                       bannerEditor.PopupMenu->Dodaj};
                const int command = pick(5);
                commands[command]->trigger();
                return "banner command " + std::to_string(command) + " on row " + std::to_string(row);
            }
            case 3: {
                if (groups.Count() == 0) return "no group to edit";
                groupsEditor.Presenter = &TGroupsPresenter::Instance();
                // The group being edited and the list's row are drawn separately, so they need not
                // agree.
                groupsEditor.GroupIndex = pick(groups.Count());
                groupsEditor.RefreshList();
                const int row = pick(groups.Count() + 1) - 1;
                groupsEditor.lstGroups->setCurrentRow(row);
                QAction* commands[] = {groupsEditor.PopupMenu->Prije, groupsEditor.PopupMenu->Poslije,
                                       groupsEditor.PopupMenu->Obrisi, groupsEditor.PopupMenu->Umetni,
                                       groupsEditor.PopupMenu->Dodaj};
                // Deleting is rarer, so that the catalogue does not run out of groups at once.
                const int command = pick(9) < 1 ? 2 : pick(5);
                commands[command]->trigger();
                return "group command " + std::to_string(command) + " on row " + std::to_string(row);
            }
            case 4: {
                // The category list is reached from the category editor, as the author reaches it:
                // one command runs in the list while it shows, then it closes and the editor and
                // the view follow.
                if (!categories.Group) return "no category group shown";
                categoryEditor.Presenter = &categories;
                categoryEditor.RefreshCategories();
                categoryEditor.RefreshList();
                const int row = pick(categories.Group->CategoryCount() + 1) - 1;
                const int command = pick(5);
                // Queued before the click below, so that it fires from the event loop running
                // while the list shows. Row and command are copied into it; the dialogs are
                // reached through the fixture.
                QTimer::singleShot(0, [&, row, command] {
                    categoryList.lstCategories->setCurrentRow(row);
                    // The same row gives the same text again, such as "Nova 2" for row 2, so names
                    // repeat within a session.
                    categoryList.edNewCategory->setText(QStringLiteral("Nova %1").arg(row));
                    QAction* commands[] = {categoryList.PopupMenu->Prije, categoryList.PopupMenu->Poslije,
                                           categoryList.PopupMenu->Obrisi, categoryList.PopupMenu->Umetni,
                                           categoryList.PopupMenu->Dodaj};
                    commands[command]->trigger();
                    // Closing the list from inside lets the click that opened it return.
                    categoryList.reject();
                });
                categoryEditor.btnCatEditorClick(nullptr);
                categories.Redraw();
                return "category command " + std::to_string(command) + " on row " + std::to_string(row);
            }
            default: {
                if (!categories.Group) return "no category view";
                // The two declarators are evaluated left to right, so x always takes the earlier
                // random number; as two arguments of one call their order would be open.
                const int x = pick(420), y = pick(400);
                // A scroller click uses a fixed x of 140 and only the drawn y; the message gives
                // the drawn pair in both cases.
                if (pick(2))
                    categories.BackgroundMouseDown(nullptr, TMouseButton::mbLeft, 0, x, y);
                else
                    categories.ScrollerClick(140, y);
                return "category view click at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }

    // Every view refers only to what the model holds, and the model holds no empty slot.
    static void ExpectInvariants(const TMainForm& form) {
        const TGroups& groups = TGroupsPresenter::Instance().Groups;
        const TGroup* shown = TCategoryPresenter::Instance().Group;
        // Showing no group at all counts as consistent.
        bool shownListed = shown == nullptr;
        for (int g = 0; g < groups.Count(); ++g) {
            const TGroup* group = groups.Items(g);
            // A fatal assertion leaves only this function, before the null pointer is used; the
            // caller has to check for it and stop.
            ASSERT_NE(group, nullptr);
            shownListed = shownListed || group == shown;
            for (int c = 0; c < group->CategoryCount(); ++c) {
                const TCategory* category = group->Categories(c);
                ASSERT_NE(category, nullptr);
                for (int p = 0; p < category->Count(); ++p) ASSERT_NE(category->ItemAt(p), nullptr);
            }
        }
        EXPECT_TRUE(shownListed) << "the category view shows a group that is no longer listed";
        // A shown group without categories puts no limit on the index. With three categories it
        // must be 0, 1 or 2.
        if (shown && shown->CategoryCount() > 0) {
            EXPECT_GE(TCategoryPresenter::Instance().CategoryIndex, 0);
            EXPECT_LT(TCategoryPresenter::Instance().CategoryIndex, shown->CategoryCount());
        }
        for (int b = 0; b < form.BannerPresenter->Banners.Count(); ++b)
            ASSERT_NE(form.BannerPresenter->Banners.Items(b), nullptr);
    }

    // Declared first and so destroyed last, after the dialogs that worked on its files.
    CatalogueFolder folder;
    TfrmRepository repository;
    TbannerDialog bannerEditor;
    TgroupsDialog groupsEditor;
    TcategoryDialog categoryEditor;
    TForm1 categoryList;
    // No answers are queued, since no step is meant to raise a question.
    ScopedDialogs dialogs;
    // A command on no row or past the ends reports the list index error, as the lists do.
    RecordingErrorSink errors;
};

}  // namespace

TEST_F(LongUse, RandomSessionsKeepEveryViewOnTheModel) {
    // The session edits a copy, never the sample in the source tree. Both paths must end in a
    // separator, because the target names are made by plain joining.
    CopyFolder(DISCBROWSER_SOURCE_DIR "/sample/", folder.Path());
    // Looked at between steps and between seeds, so a step under way always finishes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int steps = 0;
    for (unsigned seed = 1; seed <= 6 && std::chrono::steady_clock::now() < deadline; ++seed) {
        // The window takes its release folder from the current directory. Being declared before
        // the form, this restores the old directory only after the form is gone.
        ScopedCurrentDir cd(folder.Path());
        TMainForm form;
        form.ActivateOnce();
        // Reads the remaining groups now, so that none arrives in the middle of the random steps.
        form.NeedWholeCatalogue();
        ASSERT_TRUE(form.CatalogueLoadedWhole());
        // Step and ExpectInvariants both use this pointer unchecked.
        ASSERT_NE(form.BannerPresenter, nullptr);
        form.show();
        std::mt19937 random(seed);
        std::vector<std::string> done;
        // The index restarts with each seed while steps runs on over all of them.
        for (int i = 0; i < 400 && std::chrono::steady_clock::now() < deadline; ++i, ++steps) {
            done.push_back(Step(random, form));
            // Painting at once makes a view's stale reference show at the step that left it, not
            // at some later one.
            form.grab();
            ASSERT_NO_FATAL_FAILURE(ExpectInvariants(form)) << "seed " << seed << " step " << i << ": " << done.back();
            // The pattern is anchored at both ends and allows a minus sign: "List index out of
            // bounds (-1)" passes, any other message fails.
            for (const QString& message : errors.Messages)
                EXPECT_TRUE(QRegularExpression("^List index out of bounds \\(-?\\d+\\)$").match(message).hasMatch())
                    << message.toStdString() << " after " << done.back();
            // Emptied so that the next step answers only for its own messages.
            errors.Messages.clear();
            // Also catches the non-fatal failures, which do not stop the test themselves. Later
            // steps would run on a state already known to be bad.
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "seed " << seed << ", step " << i << " after: " << done.back();
                return;
            }
        }
        form.close();
    }
    // One full session is exactly 400 steps, so passing needs at least one step of the second seed
    // within the time limit.
    EXPECT_GT(steps, 400) << "too few steps to count as long use";
    // Goes into the test report; the line printed next shows the same count on the console.
    RecordProperty("steps", steps);
    std::printf("long use: %d steps\n", steps);
}
