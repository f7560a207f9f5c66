#include "authoring/ListEditor.h"

#include "platform/ErrorReport.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <utility>

TListEditor::TListEditor(QWidget* dialog, QListWidget* list, const QString& insertCaption, const QString& addCaption,
                         TDialogCalls calls)
    : QObject(dialog), list_(list), calls_(std::move(calls)) {
    // Opened by the dialog's mouse-down handler, not attached to the list.
    menu_ = new TEditorMenu(dialog, insertCaption, addCaption, static_cast<bool>(calls_.Sort));
    list_->viewport()->installEventFilter(this);
}

bool TListEditor::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first: the filter also sees the events of the list's teardown, when the
    // list can no longer be asked for its viewport.
    if (event->type() != QEvent::MouseButtonPress || watched != list_->viewport()) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    Guard([&] {
        calls_.MouseDown(MouseButtonOf(mouse->button()), ShiftStateOf(mouse->modifiers(), mouse->buttons()), at.x(),
                         at.y());
    });
    // The list never sees a right press, so the commands act on the row chosen before.
    if (mouse->button() == Qt::RightButton) return true;
    if (calls_.ChosenAgain && mouse->button() == Qt::LeftButton) {
        const int row = list_->indexAt(at).row();
        if (row >= 0 && row == list_->currentRow()) Guard(calls_.ChosenAgain);
    }
    return false;
}

void TListEditor::PopUpMenu(TMouseButton Button, int X, int Y) {
    if (Button != TMouseButton::mbRight) return;
    menu_->popup(list_->viewport()->mapToGlobal(QPoint(X, Y)));
}

bool TListEditor::Editable() const { return !calls_.Editable || calls_.Editable(); }

void TListEditor::MoveBy(int step) {
    if (!Editable()) return;
    const int row = calls_.SelectedRow();
    calls_.Move(row, row + step);
    calls_.RefreshList();
}

void TListEditor::MoveUp() { MoveBy(-1); }

void TListEditor::MoveDown() { MoveBy(+1); }

void TListEditor::Delete() {
    if (!Editable()) return;
    calls_.Delete(calls_.SelectedRow());
    calls_.RefreshList();
}

void TListEditor::Insert() {
    if (!Editable()) return;
    const int row = calls_.SelectedRow();
    const int at = row < 0 ? 0 : row;
    calls_.WriteBack();
    calls_.InsertNew(at);
    calls_.RefreshList();
}

void TListEditor::Add() {
    if (!Editable()) return;
    calls_.WriteBack();
    calls_.AddNew();
    calls_.RefreshList();
}

void TListEditor::Sort() {
    if (!Editable() || !calls_.Sort) return;
    calls_.Sort();
    calls_.RefreshList();
}
