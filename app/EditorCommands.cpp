// How the catalogue author reaches the editors and the File commands: keyboard shortcuts on
// the main window and a pop-up menu on the title strip.

#include "app/MainForm.h"
#include "authoring/BannerDialog.h"
#include "authoring/CategoryDialog.h"
#include "authoring/CheckDialog.h"
#include "authoring/GroupsDialog.h"
#include "platform/ErrorReport.h"
#include "platform/Variables.h"
#include "storage/CatalogueCheck.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

// Builds the menu and its shortcuts together, so an entry and its keys cannot drift apart.
// CreateDiscCommands() later inserts its own entries above Save.
void TMainForm::CreateAuthoringCommands() {
    mnuAuthoring = new QMenu(this);
    mnuAuthoring->setObjectName(QStringLiteral("mnuAuthoring"));
    auto add = [this](const QString& caption, const QKeySequence& keys, void (TMainForm::*command)()) {
        QAction* action = mnuAuthoring->addAction(caption);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The window owns the shortcut, so it works while no menu is shown.
        addAction(action);
        // The command is a pointer to a member function, captured by value, so this one handler
        // serves every entry. Guard is around the call, so an exception raised by a command is
        // dealt with there and does not pass through Qt's event loop.
        connect(action, &QAction::triggered, this, [this, command] { Guard([this, command] { (this->*command)(); }); });
        return action;
    };
    add(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), &TMainForm::mnuFileSaveClick);
    add(QStringLiteral("Check..."), QKeySequence(Qt::CTRL | Qt::Key_K), &TMainForm::CheckClick);
    add(QStringLiteral("Title..."), QKeySequence(Qt::CTRL | Qt::Key_T), &TMainForm::Title1Click);
    mnuAuthoring->addSeparator();
    add(QStringLiteral("Banner Editor..."), QKeySequence(Qt::CTRL | Qt::Key_B), &TMainForm::OpenBannerEditor);
    add(QStringLiteral("Group Editor..."), QKeySequence(Qt::CTRL | Qt::Key_G), &TMainForm::OpenGroupEditor);
    add(QStringLiteral("Category Editor..."), QKeySequence(Qt::CTRL | Qt::Key_E), &TMainForm::OpenCategoryEditor);
    mnuAuthoring->addSeparator();
    add(QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_Q), &TMainForm::mnuileCloseClick);
}

// The findings window is made at the first check and kept. It is shown with show(), not exec(), so
// the author can go on editing with the findings in view.
void TMainForm::CheckClick() {
    NeedWholeCatalogue();
    if (!checkDialog) {
        checkDialog = new TCheckDialog(this);
        // The folder and the catalogue are read when the check runs, not when the dialog is made,
        // so a later recheck sees the edits made since.
        checkDialog->RunCheck = [this] { return CheckCatalogue(Variables().ReleaseFolder, catalogue_); };
    }
    // Checked again before showing, or a dialog opened a second time would still hold the old
    // findings.
    checkDialog->Recheck();
    checkDialog->show();
    // The dialog may already be open behind the main window, where show() alone would change
    // nothing.
    checkDialog->raise();
    checkDialog->activateWindow();
}

// The presenter is set before the list is refreshed, and both before the dialog runs. exec()
// returns only when the dialog closes, so EditingBegins() and EditingEnded() enclose the whole
// edit; the group and category editors follow the same order.
void TMainForm::OpenBannerEditor() {
    NeedWholeCatalogue();
    TbannerDialog* dialog = bannerDialog();
    if (!dialog || !BannerPresenter) return;
    dialog->Presenter = BannerPresenter;
    dialog->RefreshList();
    EditingBegins();
    dialog->exec();
    EditingEnded();
}

void TMainForm::OpenGroupEditor() {
    NeedWholeCatalogue();
    TgroupsDialog* dialog = groupsDialog();
    // Without the form there is nothing to open, and the command ends before any editing is noted.
    if (!dialog) return;
    dialog->Presenter = &TGroupsPresenter::Instance();
    dialog->RefreshList();
    EditingBegins();
    dialog->exec();
    EditingEnded();
}

void TMainForm::OpenCategoryEditor() {
    NeedWholeCatalogue();
    TcategoryDialog* dialog = categoryDialog();
    if (!dialog) return;
    // Kept in a variable because the same presenter is needed twice: by the dialog while it runs,
    // and for the redraw after it closes.
    TCategoryPresenter& view = TCategoryPresenter::Instance();
    dialog->Presenter = &view;
    dialog->RefreshCategories();
    dialog->RefreshList();
    EditingBegins();
    dialog->exec();
    EditingEnded();
    // The view shows what the author changed at once, not at its next click.
    if (frmRepository() && frmRepository()->pnlCategory->parentWidget() == this) view.Redraw();
}
