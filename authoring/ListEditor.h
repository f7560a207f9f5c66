#pragma once
// The list box of an editor dialog with its pop-up menu of list commands, the same in every
// editor: a press on the list goes to the dialog's mouse-down handler first, and a right press
// opens the menu without moving the selection, so the commands act on the row chosen before.
// Each command changes the dialog's rows in the dialog's own terms, then shows the list afresh.

#include "authoring/EditorMenu.h"
#include "platform/MouseTypes.h"

#include <QObject>
#include <QString>
#include <functional>

class QListWidget;

class TListEditor : public QObject {
public:
    // What the dialog does for its list; the commands call nothing else.
    struct TDialogCalls {
        // The dialog's handler of every press on the list; it calls PopUpMenu.
        std::function<void(TMouseButton Button, TShiftState Shift, int X, int Y)> MouseDown;
        // The dialog's handler of a chosen row. When set, a left press on the row already chosen
        // chooses it again, though the list reports no change for it.
        std::function<void()> ChosenAgain;
        // The row the commands act on; -1 for none.
        std::function<int()> SelectedRow;
        // Whether there are rows to edit at all; unset, always. Without them no command acts.
        std::function<bool()> Editable;
        std::function<void(int from, int to)> Move;
        std::function<void(int row)> Delete;
        std::function<void(int at)> InsertNew;
        std::function<void()> AddNew;
        // Unset, the menu offers no "Sortiraj".
        std::function<void()> Sort;
        // Keeps what was typed in the fields before a row is added; moves and deletes drop it.
        std::function<void()> WriteBack;
        // Shows the rows afresh after every command.
        std::function<void()> RefreshList;
    };

    // Builds the menu ("Sortiraj" first when the dialog sorts) on the dialog, and watches the
    // list's presses. Owned by the dialog.
    TListEditor(QWidget* dialog, QListWidget* list, const QString& insertCaption, const QString& addCaption,
                TDialogCalls calls);

    TEditorMenu* Menu() const { return menu_; }

    // Opens the menu at the pointer for the right button; other buttons do nothing.
    void PopUpMenu(TMouseButton Button, int X, int Y);

    void MoveUp();
    void MoveDown();
    void Delete();
    // A new row in place of the selected one, or first when none is selected.
    void Insert();
    void Add();
    void Sort();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Editable() const;
    void MoveBy(int step);

    QListWidget* list_;
    TDialogCalls calls_;
    TEditorMenu* menu_;
};
