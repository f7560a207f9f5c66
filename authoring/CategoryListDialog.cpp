/*
 * Lets the author rename, add and reorder the categories of one group, with each change written
 * straight into that group. Selecting a row copies its name into the edit field, and a key release
 * there writes the text back into the selected category. The menu commands change the group first
 * and then refill the list from it, so a row number is also the index of its category. Group has
 * to be set before ShowCategories; while it is null the list stays empty and the handlers that
 * need a group return at once.
 */
#include "authoring/CategoryListDialog.h"

#include "authoring/EditorMenu.h"
#include "authoring/EditorSupport.h"
#include "model/Groups.h"
#include "platform/ErrorReport.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

TForm1* instance = nullptr;

// Plain ASCII, so it can go into Name as it stands, without the FieldValue conversion that typed
// text passes through.
const char* const kNewCategoryName = "nova kategorija";

}  // namespace

TForm1* Form1() { return instance; }

TForm1::TForm1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form1"));
    SetUpDialog(this, QStringLiteral("CategoryEditor"), 208, 272);
    // This dialog opens where it was designed, not centred.
    move(334, 283);

    lstCategories = new QListWidget(this);
    lstCategories->setObjectName(QStringLiteral("lstCategories"));
    lstCategories->setGeometry(0, 8, 201, 193);
    lstCategories->viewport()->installEventFilter(this);
    connect(lstCategories, &QListWidget::itemSelectionChanged, this,
            [this] { Guard([this] { lstCategoriesClick(lstCategories); }); });

    edNewCategory = new QLineEdit(this);
    edNewCategory->setObjectName(QStringLiteral("edNewCategory"));
    edNewCategory->setGeometry(0, 208, 201, 21);
    edNewCategory->installEventFilter(this);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(128, 240, 75, 25);
    connect(btnClose, &QPushButton::clicked, this, [this] { Guard([this] { btnCloseClick(btnClose); }); });

    // Opened by the list's mouse-up handler, not attached to the list.
    PopupMenu = new TEditorMenu(this, QStringLiteral("Umetni"), QStringLiteral("Dodaj"));
    // "Obriši" and "Umetni" do nothing here.
    ConnectCommands(this, {{PopupMenu->Prije, &TForm1::mnuPopupPrijeClick},
                           {PopupMenu->Poslije, &TForm1::mnuPopupPoslijeClick},
                           {PopupMenu->Dodaj, &TForm1::mnuPopupDodajClick}});

    instance = this;
}

TForm1::~TForm1() {
    if (instance == this) instance = nullptr;
}

void TForm1::ShowCategories() {
    RefreshList();
    exec();
}

void TForm1::RefreshList() {
    // Clearing a list that has a selection would otherwise report a selection change and run
    // lstCategoriesClick in the middle of the refill.
    const QSignalBlocker quiet(lstCategories);
    lstCategories->clear();
    if (Group)
        for (int i = 0; i < Group->CategoryCount(); ++i) lstCategories->addItem(FieldText(Group->Categories(i)->Name));
    lstCategories->setCurrentRow(-1);
}

// Gives -1 when nothing is selected. It reads the selection and not the current row, because Qt
// lets a row be current without being selected.
int TForm1::SelectedRow() const {
    const QList<QListWidgetItem*> selected = lstCategories->selectedItems();
    return selected.isEmpty() ? -1 : lstCategories->row(selected.first());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstCategories->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons pass on to the list, which does its own selecting; right-button events are
        // consumed by the true returned below.
        if (mouse->button() != Qt::RightButton) return false;
        // A right click opens the menu and leaves the selection alone.
        if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint at = mouse->position().toPoint();
            Guard([&] {
                lstCategoriesMouseUp(lstCategories, TMouseButton::mbRight,
                                     ShiftStateOf(mouse->modifiers(), mouse->buttons()), at.x(), at.y());
            });
        }
        return true;
    }
    if (watched == edNewCategory && event->type() == QEvent::KeyRelease) {
        Guard([this] { edNewCategoryKeyUp(edNewCategory); });
        // The text already changed on the key press, so the handler reads the new text, and the
        // field still gets its key release.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm1::lstCategoriesMouseUp(QObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != TMouseButton::mbRight) return;
    PopupMenu->popup(lstCategories->viewport()->mapToGlobal(QPoint(X, Y)));
}

void TForm1::lstCategoriesClick(QObject*) {
    const int row = SelectedRow();
    if (!Group || row < 0) return;
    edNewCategory->setText(FieldText(Group->Categories(row)->Name));
}

void TForm1::edNewCategoryKeyUp(QObject*) {
    const int row = SelectedRow();
    if (!Group || row < 0) return;
    // Throws before Name is touched when a character does not fit the code page, so the category
    // keeps its last storable name.
    ExpectStorable({edNewCategory->text()});
    Group->Categories(row)->Name = FieldValue(edNewCategory->text());
    lstCategories->item(row)->setText(edNewCategory->text());
}

// Rejecting discards nothing, since the edits are already in the group.
void TForm1::btnCloseClick(QObject*) { reject(); }

void TForm1::mnuPopupPrijeClick(QObject*) {
    if (!Group) return;
    const int row = SelectedRow();
    Group->MoveCategory(row, row - 1);
    // The refill leaves no row selected: after row 2 has moved to 1, the author must select it
    // again to move it further.
    RefreshList();
}

void TForm1::mnuPopupPoslijeClick(QObject*) {
    if (!Group) return;
    const int row = SelectedRow();
    Group->MoveCategory(row, row + 1);
    RefreshList();
}

void TForm1::mnuPopupDodajClick(QObject*) {
    if (!Group) return;
    const int added = Group->AddNewCategory();
    Group->Categories(added)->Name = kNewCategoryName;
    RefreshList();
    {
        const QSignalBlocker quiet(lstCategories);
        // RefreshList cleared the selection, so the new row is selected after it. With signals
        // blocked lstCategoriesClick does not run, and the field is filled by hand below.
        lstCategories->setCurrentRow(added);
    }
    edNewCategory->setText(FieldText(Group->Categories(added)->Name));
}
