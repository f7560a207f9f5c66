#pragma once
// The category list dialog: the categories of one group, where the catalogue author adds a
// category, renames one as they type and moves them up and down. Changes go into the group at
// once; the catalogue files change only when the catalogue is saved.

#include "platform/MouseTypes.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class TEditorMenu;
class TGroup;

class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The group whose categories are listed; set by the caller before ShowCategories. Not owned.
    TGroup* Group = nullptr;

    QListWidget* lstCategories;
    QLineEdit* edNewCategory;
    QPushButton* btnClose;
    TEditorMenu* PopupMenu;

    // Fills the list, then runs the dialog modally until it closes.
    void ShowCategories();
    // One row per category of the group; no row is selected afterwards.
    void RefreshList();

    void lstCategoriesMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void lstCategoriesClick(QObject* Sender);
    void edNewCategoryKeyUp(QObject* Sender);
    void btnCloseClick(QObject* Sender);
    void mnuPopupPrijeClick(QObject* Sender);
    void mnuPopupPoslijeClick(QObject* Sender);
    void mnuPopupDodajClick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int SelectedRow() const;
};

// The one category list dialog, created hidden at start-up; null before and after.
TForm1* Form1();
