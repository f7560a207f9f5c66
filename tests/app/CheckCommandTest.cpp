// The author's check in the window: Ctrl+K lists the findings of the files and of the catalogue
// in memory, and "Check again" follows the author's edits.

#include "MainWindowSupport.h"
#include "app/MainForm.h"
#include "authoring/CheckDialog.h"
#include "common/CatalogueFolder.h"
#include "model/Groups.h"
#include "platform/Codepage.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QAction* CommandNamed(const TMainForm& form, const QString& caption) {
    for (QAction* action : form.mnuAuthoring->actions())
        if (action->text() == caption) return action;
    return nullptr;
}

// Each row as the command line prints its finding.
QStringList Rows(const QTreeWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list.topLevelItem(i);
        QString line = row->text(0);
        if (!row->text(1).isEmpty()) line += ':' + row->text(1);
        if (!row->text(2).isEmpty()) line += ':' + row->text(2);
        rows << line + ": " + row->text(3);
    }
    return rows;
}

}  // namespace

TEST(CheckCommand, ListsTheFindingsOfTheFilesAndOfTheEditsNotYetSaved) {
    TfrmRepository repository;
    CatalogueFolder folder;
    CopyFolder(DISCBROWSER_SOURCE_DIR "/sample/", folder.Path());
    folder.Table("7.tbl", {Columns(), Program("A", "a1")});  // left from a deleted group
    auto form = StartMainWindow(folder.Path());
    ASSERT_TRUE(form->CatalogueLoadedWhole());

    // Beside Save in the title strip's menu, and on Ctrl+K.
    const QList<QAction*> actions = form->mnuAuthoring->actions();
    QAction* check = CommandNamed(*form, "Check...");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(actions.indexOf(check), actions.indexOf(CommandNamed(*form, "&Save")) + 1);
    EXPECT_EQ(check->shortcut(), QKeySequence("Ctrl+K"));

    // An edit Save would refuse shows before it is saved.
    TProgram* program = form->Catalogue().Groups.Items(0)->Categories(0)->ItemAt(0);
    const std::string title = program->Title();
    program->Values.Set(ColumnOf(TProgramField::Vendor), "\t");
    check->trigger();
    ASSERT_NE(form->checkDialog, nullptr);
    EXPECT_TRUE(form->checkDialog->isVisible());
    EXPECT_EQ(form->checkDialog->lblSummary->text(), "1 error, 1 warning");
    EXPECT_EQ(
        Rows(*form->checkDialog->lstFindings),
        (QStringList{
            QString("0.tbl:1:vendor: error: The \"vendor\" of program \"%1\" in group \"%2\" cannot be saved: it is a "
                    "lone TAB, which reads as the end of its record.")
                .arg(FromCatalogue(title), "Igre"),
            "7.tbl: warning: no group 8 uses this file: it is left from a group that was deleted"}));
    EXPECT_FALSE(form->checkDialog->lstFindings->topLevelItem(0)->icon(0).isNull());

    // Mended in memory and the file removed: checked again, nothing is left.
    program->Values.Set(ColumnOf(TProgramField::Vendor), "Lumora");
    QFile::remove(folder.Path() + "7.tbl");
    form->checkDialog->btnAgain->click();
    EXPECT_EQ(form->checkDialog->lblSummary->text(), "no problems found");
    EXPECT_EQ(form->checkDialog->lstFindings->topLevelItemCount(), 0);

    // The command again reuses the list's window.
    TCheckDialog* shown = form->checkDialog;
    form->checkDialog->btnClose->click();
    EXPECT_FALSE(shown->isVisible());
    check->trigger();
    EXPECT_EQ(form->checkDialog, shown);
    EXPECT_TRUE(shown->isVisible());
}
