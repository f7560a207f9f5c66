/*
 * Edits the groups held by the groups presenter: their order, name, button picture and type.
 * GroupIndex names the group whose values the fields hold; ShowCurrent loads them from the record
 * and WriteBack stores them. Because every refill of the list ends in ShowCurrent, typed values
 * must be written back before it or they are overwritten. List changes go through TListEditor,
 * which is given the dialog's operations as callbacks. Presenter must be set before any of this
 * runs, and closing the dialog rebuilds the presenter's buttons.
 */
#include "authoring/GroupsDialog.h"

#include "authoring/DialogControls.h"
#include "authoring/EditorSupport.h"
#include "authoring/GroupEditorLayout.h"
#include "authoring/ListEditor.h"
#include "authoring/NarrowArrowStyle.h"
#include "model/Groups.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/ImageControl.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <utility>

using namespace GroupEditorLayout;

namespace {

TgroupsDialog* instance = nullptr;

// The category view keeps the group it shows. When the editor frees that group, the view lets
// go of it and its pane leaves the main window, so nothing can reach the freed group; the next
// choice of a category group hands the view a live one and places the pane again.
void LetViewGoOfGroup() {
    TCategoryPresenter::Instance().Group = nullptr;
    // Without a repository there is no pane to take out, and clearing the group pointer is enough.
    if (TfrmRepository* repository = frmRepository()) repository->pnlCategory->setParent(repository);
}

}  // namespace

TgroupsDialog* groupsDialog() { return instance; }

TgroupsDialog::TgroupsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("groupsDialog"));
    SetUpDialog(this, QStringLiteral("Group Editor"), kClientSize.width(), kClientSize.height());
    // Must come before BindEvents, which connects the controls and the menu commands created here.
    CreateControls();
    BindEvents();
    instance = this;
}

TgroupsDialog::~TgroupsDialog() {
    // Clears the pointer only if it still refers to this dialog, so a later instance would stay
    // reachable.
    if (instance == this) instance = nullptr;
}

void TgroupsDialog::CreateControls() {
    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(kBox);
    QWidget* box = GroupBox2;
    lstGroups = NewListBox(box, QStringLiteral("lstGroups"), kGroupList);
    lblHint = NewLabel(box, QStringLiteral("lblHint"), kHintLabel, QStringLiteral("Hint: "));
    edHint = NewEdit(box, QStringLiteral("edHint"), kHintField);
    lblButtonImage =
        NewLabel(box, QStringLiteral("lblButtonImage"), kButtonImageLabel, QStringLiteral("Button Image: "));
    imgButtonImage = new TImageControl(box);
    imgButtonImage->setObjectName(QStringLiteral("imgButtonImage"));
    imgButtonImage->setGeometry(kButtonImage);
    btnButtonImage = NewButton(box, QStringLiteral("btnButtonImage"), kButtonImageButton, QStringLiteral("Odaberi.."));
    lblType = NewLabel(box, QStringLiteral("lblType"), kTypeLabel, QStringLiteral("Type: "));
    cbType = new QComboBox(box);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->setGeometry(kTypeBox);
    cbType->addItems({QStringLiteral("Kategorije"), QStringLiteral("Index")});
    // At its designed width, today's arrow would cover the end of "Kategorije".
    cbType->setStyle(TNarrowArrowStyle::Instance());
    btnClose = NewButton(this, QStringLiteral("btnClose"), kCloseButton, QStringLiteral("Close"));

    CreateListEditor();
}

// Wires the shared list editor to the groups. The callbacks capture this dialog, so they may run
// only while it exists.
void TgroupsDialog::CreateListEditor() {
    TListEditor::TDialogCalls calls;
    calls.MouseDown = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        lstGroupsMouseDown(lstGroups, Button, Shift, X, Y);
    };
    calls.ChosenAgain = [this] { lstGroupsClick(lstGroups); };
    calls.SelectedRow = [this] { return SelectedRow(); };
    calls.Move = [this](int from, int to) { Groups().Move(from, to); };
    calls.Delete = [this](int row) {
        const TGroup* doomed = Groups().Items(row);
        // Decided before the delete, while the pointer still refers to a live group. The null test
        // matters: for a row without a group, a view that shows none would otherwise count as
        // showing it.
        const bool viewed = doomed && TCategoryPresenter::Instance().Group == doomed;
        Groups().Delete(row);
        if (viewed) LetViewGoOfGroup();
    };
    calls.InsertNew = [this](int at) { Groups().InsertNew(at); };
    calls.AddNew = [this] { Groups().AddNew(); };
    calls.WriteBack = [this] { WriteBack(); };
    calls.RefreshList = [this] { RefreshList(); };
    listEditor_ =
        new TListEditor(this, lstGroups, QStringLiteral("Umetni.."), QStringLiteral("Dodaj..."), std::move(calls));
    PopupMenu = listEditor_->Menu();
}

void TgroupsDialog::BindEvents() {
    connect(lstGroups, &QListWidget::currentRowChanged, this, [this] { Guard([this] { lstGroupsClick(lstGroups); }); });
    edHint->installEventFilter(this);
    connect(btnButtonImage, &QPushButton::clicked, this,
            [this] { Guard([this] { btnButtonImageClick(btnButtonImage); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Every way of closing ends in done(), which reports finished.
    connect(this, &QDialog::finished, this, [this] { Guard([this] { FormClose(this); }); });
    ConnectCommands(this, {{PopupMenu->Prije, &TgroupsDialog::mnuPopupPrijeClick},
                           {PopupMenu->Poslije, &TgroupsDialog::mnuPopupPoslijeClick},
                           {PopupMenu->Obrisi, &TgroupsDialog::mnuPopupObrisiClick},
                           {PopupMenu->Umetni, &TgroupsDialog::mnuPopupUmetniClick},
                           {PopupMenu->Dodaj, &TgroupsDialog::mnuPopupDodajClick}});
}

bool TgroupsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed here and still goes on to the field.
    if (watched == edHint && event->type() == QEvent::KeyRelease) Guard([this] { edHintKeyUp(edHint); });
    return QDialog::eventFilter(watched, event);
}

// Dereferences Presenter unchecked, so it has to be set before anything that reads or changes the
// groups.
TGroups& TgroupsDialog::Groups() const { return Presenter->Groups; }

int TgroupsDialog::SelectedRow() const { return lstGroups->currentRow(); }

// Stores the fields in the group at GroupIndex, and does nothing if there is no such group.
void TgroupsDialog::WriteBack() {
    TGroup* group = Groups().Items(GroupIndex);
    if (!group) return;
    // Checked before the first assignment, so a refused text leaves name, picture and type
    // unchanged.
    ExpectStorable({edHint->text()});
    group->Name(FieldValue(edHint->text()));
    group->SetPicture(std::as_const(*imgButtonImage).Picture());
    // A type the box has no entry for (it shows none) stays as it was read unless the author
    // chose one.
    if (cbType->currentIndex() != shownType_) {
        group->GroupType = cbType->currentIndex();
        group->GroupTypeText.reset();
    }
}

// Loads the fields from the group at GroupIndex. When there is none, as with -1, the fields are
// emptied and disabled, so nothing can be typed that has no record to go to.
void TgroupsDialog::ShowCurrent() {
    TGroup* group = Groups().Items(GroupIndex);
    Presenter->SelectGroup(GroupIndex);
    const bool on = group != nullptr;
    if (on) {
        edHint->setText(FieldText(group->Name()));
        imgButtonImage->SetPicture(group->Picture());
        cbType->setCurrentIndex(group->GroupType);
    } else {
        // The image keeps the picture it showed.
        edHint->clear();
        cbType->setCurrentIndex(0);
    }
    // Read back from the box and not from the record, because the box turns a type it has no entry
    // for into -1. WriteBack compares against this value.
    shownType_ = cbType->currentIndex();
    for (QWidget* field : std::initializer_list<QWidget*>{edHint, btnButtonImage, cbType}) field->setEnabled(on);
    // SelectRow blocks the list's signals; otherwise selecting the row here would call
    // lstGroupsClick, which leads back to this method.
    SelectRow(lstGroups, GroupIndex);
}

void TgroupsDialog::RefreshList() {
    QStringList rows;
    for (int i = 0; i < Groups().Count(); ++i) rows << FieldText(Groups().Items(i)->Name());
    // Existing rows are relabelled, not recreated, because this also runs from the list's own
    // selection signal.
    FillListBox(lstGroups, rows);
    ShowCurrent();
}

void TgroupsDialog::lstGroupsMouseDown(QObject*, TMouseButton Button, TShiftState, int X, int Y) {
    listEditor_->PopUpMenu(Button, X, Y);
}

void TgroupsDialog::lstGroupsClick(QObject*) {
    // Has to run while GroupIndex still names the old group. Going from row 0 to row 2, the fields
    // are stored in group 0 first, and only then is group 2 shown. If a text is refused, the
    // exception leaves GroupIndex at 0.
    WriteBack();
    GroupIndex = SelectedRow();
    RefreshList();
}

void TgroupsDialog::edHintKeyUp(QObject*) {
    // Only the row's label follows the typing; the group gets its name at the next WriteBack. With
    // no row selected, item(-1) is null and nothing happens.
    if (QListWidgetItem* item = lstGroups->item(SelectedRow())) item->setText(edHint->text());
}

void TgroupsDialog::btnButtonImageClick(QObject*) {
    const std::optional<QString> file = Dialogs().OpenPicture(this, QString(), QString(), PictureFilter());
    if (!file) return;
    // The picture goes into the control only and reaches the group with WriteBack. If loading
    // throws, the control keeps the picture it had.
    imgButtonImage->SetPicture(LoadPictureFile(*file));
}

void TgroupsDialog::FormClose(QObject*) {
    // The bar is rebuilt also when a field is refused: after a move or a delete its old buttons
    // would open the wrong groups.
    try {
        WriteBack();
    } catch (...) {
        Presenter->BuildButtons();
        // Passed on to the Guard around the finished handler in BindEvents, once the bar has been
        // rebuilt.
        throw;
    }
    Presenter->BuildButtons();
}

// This and the four commands below leave the work to the list editor, which reaches the groups
// through the callbacks set in CreateListEditor.
void TgroupsDialog::mnuPopupPrijeClick(QObject*) { listEditor_->MoveUp(); }

void TgroupsDialog::mnuPopupPoslijeClick(QObject*) { listEditor_->MoveDown(); }

void TgroupsDialog::mnuPopupObrisiClick(QObject*) { listEditor_->Delete(); }

void TgroupsDialog::mnuPopupUmetniClick(QObject*) { listEditor_->Insert(); }

void TgroupsDialog::mnuPopupDodajClick(QObject*) { listEditor_->Add(); }
