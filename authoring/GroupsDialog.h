#pragma once
// The group editor: a modal dialog over the group bar's own list, in which the author orders,
// adds and deletes the groups and edits each one's name, button picture and type. The main
// window's content pane follows the group being edited; the bar's buttons are rebuilt when the
// dialog closes.

#include "platform/MouseTypes.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TEditorMenu;
class TGroups;
class TGroupsPresenter;
class TImageControl;
class TListEditor;

class TgroupsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TgroupsDialog(QWidget* parent = nullptr);
    ~TgroupsDialog() override;

    // The group bar, set by whoever opens the dialog; not owned.
    TGroupsPresenter* Presenter = nullptr;
    // Position of the group being edited; past the end, no group is edited.
    int GroupIndex = 0;

    QGroupBox* GroupBox2;
    QListWidget* lstGroups;
    QLabel* lblHint;
    QLineEdit* edHint;
    QLabel* lblButtonImage;
    TImageControl* imgButtonImage;
    QPushButton* btnButtonImage;
    QLabel* lblType;
    QComboBox* cbType;
    QPushButton* btnClose;
    TEditorMenu* PopupMenu;

    // Copies the fields into the group at GroupIndex.
    void WriteBack();
    // Lets the group bar show the edited group, fills and enables the fields, selects the row.
    void ShowCurrent();
    // Refills the list from the groups, then ShowCurrent.
    void RefreshList();

    void lstGroupsMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void lstGroupsClick(QObject* Sender);
    void edHintKeyUp(QObject* Sender);
    void btnButtonImageClick(QObject* Sender);
    // Runs whenever the dialog closes, by "Close" or by the window's close box.
    void FormClose(QObject* Sender);
    void mnuPopupPrijeClick(QObject* Sender);
    void mnuPopupPoslijeClick(QObject* Sender);
    void mnuPopupObrisiClick(QObject* Sender);
    void mnuPopupUmetniClick(QObject* Sender);
    void mnuPopupDodajClick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TGroups& Groups() const;
    int SelectedRow() const;
    void CreateControls();
    void CreateListEditor();
    void BindEvents();
    TListEditor* listEditor_ = nullptr;
    int shownType_ = 0;  // the type box's entry as the fields were filled
};

// The one group editor, created hidden at start-up; null before and after.
TgroupsDialog* groupsDialog();
