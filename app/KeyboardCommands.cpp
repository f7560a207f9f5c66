// The browsing window's keys beyond the focus chain: groups by number, the category tabs round,
// the index's keyword box, and the keys overlay.

#include "app/KeysOverlay.h"
#include "app/MainForm.h"
#include "model/Groups.h"
#include "platform/ErrorReport.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>

// Makes actions that sit in no menu: they belong to the window and are reached by their keys
// alone. The overlay is made first because the F1 command uses it.
void TMainForm::CreateKeyboardCommands() {
    keysOverlay = new TKeysOverlay(this);
    auto add = [this](const QString& name, const QList<QKeySequence>& keys, std::function<void()> command) {
        auto* action = new QAction(name, this);
        action->setObjectName(name);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [command = std::move(command)] { Guard(command); });
    };
    // Key_1 to Key_9 are consecutive, so the loop can count through them: i = 0 binds Ctrl+1 to
    // actGroup1 and selects group 0, i = 8 binds Ctrl+9 and selects group 8.
    for (int i = 0; i < 9; ++i)
        add(QStringLiteral("actGroup%1").arg(i + 1), {QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i))}, [this, i] {
            // The catalogue is loaded by the activation, so before it there are no groups to
            // select.
            if (activated_) TGroupsPresenter::Instance().SelectGroup(i);
        });
    add(QStringLiteral("actNextTab"), {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, [this] { StepCategoryTab(1); });
    // Shift+Tab arrives as Backtab with Shift held; some systems send it as Tab.
    add(QStringLiteral("actPreviousTab"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
        [this] { StepCategoryTab(-1); });
    add(QStringLiteral("actFind"), {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { FocusIndexKeyword(); });
    add(QStringLiteral("actKeys"), {QKeySequence(Qt::Key_F1)}, [this] { keysOverlay->Open(); });
}

// A delta of 1 goes to the next tab and -1 to the previous. The panel's parent tells whether the
// category view is in this window; while another view is shown, the keys do nothing.
void TMainForm::StepCategoryTab(int delta) {
    TfrmRepository* repository = frmRepository();
    if (!activated_ || !repository || repository->pnlCategory->parentWidget() != this) return;
    TCategoryPresenter::Instance().StepTab(delta, true);
}

// Shows the index first if another view is in the window, by selecting the first group of the
// index type. The parent is tested again afterwards, since that selection is what brings the panel
// here.
void TMainForm::FocusIndexKeyword() {
    TfrmRepository* repository = frmRepository();
    if (!activated_ || !repository) return;
    if (repository->pnlIndex->parentWidget() != this) {
        TGroups& groups = TGroupsPresenter::Instance().Groups;
        for (int i = 0; i < groups.Count(); ++i) {
            if (groups.Items(i)->GroupType != kIndexGroup) continue;
            TGroupsPresenter::Instance().SelectGroup(i);
            break;
        }
    }
    if (repository->pnlIndex->parentWidget() != this) return;  // the disc has no index group
    repository->edKljuc->setFocus(Qt::ShortcutFocusReason);
    // With the old keyword selected, typing replaces it.
    repository->edKljuc->selectAll();
}
