/*
 * Edits the programs of one category in the presenter's current group. Presenter->CategoryIndex
 * picks the category and ProgramIndex the program; RefreshList fills the list, records the
 * category in listed_ and ends in ShowCurrent, which fills the fields. WriteBack stores the fields
 * into the program ProgramIndex names, so it has to run before that index changes, and it does
 * nothing once the current category is no longer listed_. Choosing a program and closing the
 * dialog both call it. Menu commands reach the category through listEditor_ and the closures in
 * CreateCommands.
 */
#include "authoring/CategoryDialog.h"

#include "authoring/CategoryEditorLayout.h"
#include "authoring/CategoryListDialog.h"
#include "authoring/DialogControls.h"
#include "authoring/EditorSupport.h"
#include "authoring/ListEditor.h"
#include "model/Groups.h"
#include "platform/Collation.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/ImageControl.h"
#include "platform/Memo.h"
#include "platform/Variables.h"
#include "views/CategoryPresenter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <array>
#include <optional>

using namespace CategoryEditorLayout;

namespace {

// Set at the end of the constructor and cleared by the destructor of the same dialog.
TcategoryDialog* instance = nullptr;

const QString kCaption = QStringLiteral("Category Editor");
const QString kOutsideReleaseFolder =
    QStringLiteral("Datoteka se mora nalaziti u release direktoriju ili poddirektoriju istog");
const QString kNoCategoryGroup = QStringLiteral("Odaberite grupu kategorija u glavnom prozoru.");

// The picture dialog offers every kind the designed filter names; only bitmaps load.
QString ProgramPictureFilter() {
    // Qt separates the entries of a file filter with two semicolons, so these three follow
    // whatever PictureFilter offers.
    return PictureFilter() + QStringLiteral(";;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)");
}

// The chosen file as a path relative to the release folder, with the catalogue's backslashes;
// none for a file outside it. The folder must match exactly, letter case included: on this
// platform a folder spelt otherwise is another folder. The path is cleaned first, so that ".."
// cannot lead a stored path out of the release folder.
std::optional<QString> ReleaseRelativePath(const QString& chosen, QString releaseFolder) {
    // The closing slash makes the prefix test stop at a folder boundary. Without it, /data/release
    // would also accept /data/release2/setup.exe. The folder itself is not cleaned here, so it has
    // to arrive absolute, with forward slashes and no ".." parts, for anything to match.
    if (!releaseFolder.endsWith(QLatin1Char('/'))) releaseFolder += QLatin1Char('/');
    const QString file = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    // The length test also turns away a path that is no longer than the folder, which would leave
    // nothing to store.
    if (file.size() <= releaseFolder.size() || !file.startsWith(releaseFolder, Qt::CaseSensitive)) return std::nullopt;
    // With the folder /data/release/, 14 characters long, the file /data/release/tools/setup.exe
    // leaves tools/setup.exe, which is then stored as tools\setup.exe.
    QString relative = file.mid(releaseFolder.size());
    relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return relative;
}

// Control needs a constructor that takes only the parent. The parent owns the result, as usual in
// Qt, so nobody deletes it by hand.
template <typename Control>
Control* NewControl(QWidget* parent, const QString& name, QRect geometry) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// Works only for controls that have setText, such as buttons and check boxes; a QGroupBox has a
// title instead and is made with NewControl.
template <typename Control>
Control* NewCaptioned(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
    auto* control = NewControl<Control>(parent, name, geometry);
    control->setText(caption);
    return control;
}

}  // namespace

TcategoryDialog* categoryDialog() { return instance; }

TcategoryDialog::TcategoryDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("categoryDialog"));
    SetUpDialog(this, kCaption, kClientSize.width(), kClientSize.height());
    // The order matters: CreateCommands attaches the list editor to lstPrograms, which
    // CreateFields makes.
    CreateFields();
    CreateFlags();
    CreateCommands();
    instance = this;
}

TcategoryDialog::~TcategoryDialog() {
    if (instance == this) instance = nullptr;
}

void TcategoryDialog::CreateFields() {
    lstCategories = NewControl<QComboBox>(this, QStringLiteral("lstCategories"), kCategoryChoice);
    lstCategories->setEditable(false);
    // This signal also comes when code changes the index, not just when the author does. That is
    // why ShowCurrent and RefreshCategories block it while they set the box.
    connect(lstCategories, &QComboBox::currentIndexChanged, this,
            [this] { Guard([this] { lstCategoriesChange(lstCategories); }); });

    btnCatEditor = NewCaptioned<QPushButton>(this, QStringLiteral("btnCatEditor"), kCaption, kCategoryListButton);
    connect(btnCatEditor, &QPushButton::clicked, this, [this] { Guard([this] { btnCatEditorClick(btnCatEditor); }); });

    lstPrograms = NewControl<QListWidget>(this, QStringLiteral("lstPrograms"), kProgramList);
    // Queued: the click refills the list, which must not happen inside the list's own handling
    // of the mouse press that changed the selection.
    connect(
        lstPrograms, &QListWidget::itemSelectionChanged, this,
        [this] { Guard([this] { lstProgramsClick(lstPrograms); }); }, Qt::QueuedConnection);

    lblNaziv = NewLabel(this, QStringLiteral("lblNaziv"), kTitleLabel, QStringLiteral("Naziv: "));
    edNaziv = NewControl<QLineEdit>(this, QStringLiteral("edNaziv"), kTitleField);
    // The filter sees the key releases here, to copy the title into the list as it is typed; on
    // memoOpis below it sees the key presses.
    edNaziv->installEventFilter(this);
    lblVendor = NewLabel(this, QStringLiteral("lblVendor"), kVendorLabel, QStringLiteral("Vendor: "));
    edVendor = NewControl<QLineEdit>(this, QStringLiteral("edVendor"), kVendorField);
    lblUrl = NewLabel(this, QStringLiteral("lblUrl"), kUrlLabel, QStringLiteral("Url: "));
    edUrl = NewControl<QLineEdit>(this, QStringLiteral("edUrl"), kUrlField);
    lblCijena = NewLabel(this, QStringLiteral("lblCijena"), kPriceLabel, QStringLiteral("Cijena: "));
    edCijena = NewControl<QLineEdit>(this, QStringLiteral("edCijena"), kPriceField);

    // A bare frame: the radio buttons are the dialog's own children, stacked above it.
    rgLicence = NewControl<QGroupBox>(this, QStringLiteral("rgLicence"), kLicenceFrame);
    // The four buttons share the dialog as their parent, which is what makes Qt treat them as one
    // exclusive set. They are created after the frame and so lie above it.
    rbDemo = NewCaptioned<QRadioButton>(this, QStringLiteral("rbDemo"), QStringLiteral("Demo"), kDemoButton);
    rbShareware =
        NewCaptioned<QRadioButton>(this, QStringLiteral("rbShareware"), QStringLiteral("Shareware"), kSharewareButton);
    rbFreeware =
        NewCaptioned<QRadioButton>(this, QStringLiteral("rbFreeware"), QStringLiteral("Freeware"), kFreewareButton);
    rbOstalo =
        NewCaptioned<QRadioButton>(this, QStringLiteral("rbOstalo"), QStringLiteral("Ostalo"), kOtherLicenceButton);

    lblOpis = NewLabel(this, QStringLiteral("lblOpis"), kDescriptionLabel, QStringLiteral("Opis: "));
    memoOpis = NewControl<TMemo>(this, QStringLiteral("memoOpis"), kDescriptionBox);
    memoOpis->installEventFilter(this);
    memoOpis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the text wraps
    lblSetup = NewLabel(this, QStringLiteral("lblSetup"), kSetupLabel, QStringLiteral("Setup: "));
    edSetup = NewControl<QLineEdit>(this, QStringLiteral("edSetup"), kSetupField);
    btnOdaberiSetup =
        NewCaptioned<QPushButton>(this, QStringLiteral("btnOdaberiSetup"), QStringLiteral("Odaberi..."), kSetupButton);
    connect(btnOdaberiSetup, &QPushButton::clicked, this,
            [this] { Guard([this] { btnOdaberiSetupClick(btnOdaberiSetup); }); });
}

void TcategoryDialog::CreateFlags() {
    chkWin9x = NewCaptioned<QCheckBox>(this, QStringLiteral("chkWin9x"), QStringLiteral("Win9x"), kWin9xBox);
    chkWinMe = NewCaptioned<QCheckBox>(this, QStringLiteral("chkWinMe"), QStringLiteral("WinMe"), kWinMeBox);
    chkWinNt = NewCaptioned<QCheckBox>(this, QStringLiteral("chkWinNt"), QStringLiteral("WinNt"), kWinNtBox);
    chkWin2k = NewCaptioned<QCheckBox>(this, QStringLiteral("chkWin2k"), QStringLiteral("Win2k"), kWin2kBox);
    chkWinXp = NewCaptioned<QCheckBox>(this, QStringLiteral("chkWinXp"), QStringLiteral("WinXp"), kWinXpBox);
    cbDeinstalacija = NewCaptioned<QCheckBox>(this, QStringLiteral("cbDeinstalacija"), QStringLiteral("Deinstalacija"),
                                              kUninstallBox);

    // The picture at its own size from the top-left corner.
    imgPreview = NewControl<TImageControl>(this, QStringLiteral("imgPreview"), kPicture);
    btnOdaberiSliku = NewCaptioned<QPushButton>(this, QStringLiteral("btnOdaberiSliku"), QStringLiteral("Odaberi..."),
                                                kPictureButton);
    connect(btnOdaberiSliku, &QPushButton::clicked, this,
            [this] { Guard([this] { btnOdaberiSlikuClick(btnOdaberiSliku); }); });
    btnClose = NewCaptioned<QPushButton>(this, QStringLiteral("btnClose"), QStringLiteral("Close"), kCloseButton);
    // accept ends in done, which is overridden below to store the fields first, so no separate
    // handler is needed. Escape and the window's own close button arrive there too, by way of
    // reject.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TcategoryDialog::CreateCommands() {
    TListEditor::TDialogCalls calls;
    calls.MouseDown = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        lstProgramsMouseDown(lstPrograms, Button, Shift, X, Y);
    };
    calls.ChosenAgain = [this] { lstProgramsClick(lstPrograms); };
    calls.SelectedRow = [this] { return SelectedRow(); };
    // The closures for moving, deleting, inserting, adding and sorting use the category without
    // testing it. They must run only while there is one, and this is how the list editor can find
    // out.
    calls.Editable = [this] { return CurrentCategory() != nullptr; };
    calls.Move = [this](int from, int to) { CurrentCategory()->Move(from, to); };
    calls.Delete = [this](int row) { CurrentCategory()->Delete(row); };
    calls.InsertNew = [this](int at) {
        CurrentCategory()->InsertNew(at);
        // Puts the cursor on the position of the insertion, so that the next RefreshList shows the
        // program there and not the one edited before.
        ProgramIndex = at;
    };
    calls.AddNew = [this] {
        // The row count before the addition is the index of a program appended at the end: with
        // rows 0 to 2 listed, the count is 3 and the new program is row 3. This relies on the list
        // showing the current category in full.
        const int before = lstPrograms->count();
        CurrentCategory()->AddNew();
        ProgramIndex = before;
    };
    calls.Sort = [this] { CurrentCategory()->SortByTitle(); };
    calls.WriteBack = [this] { WriteBack(); };
    calls.RefreshList = [this] { RefreshList(); };
    listEditor_ =
        new TListEditor(this, lstPrograms, QStringLiteral("Umetni"), QStringLiteral("Dodaj"), std::move(calls));
    PopupMenu = listEditor_->Menu();
    // Has to follow the creation of the list editor, since the actions belong to its menu.
    ConnectCommands(this, {{PopupMenu->Sortiraj, &TcategoryDialog::Sortiraj1Click},
                           {PopupMenu->Prije, &TcategoryDialog::Prije1Click},
                           {PopupMenu->Poslije, &TcategoryDialog::Poslije1Click},
                           {PopupMenu->Obrisi, &TcategoryDialog::Obrii1Click},
                           {PopupMenu->Umetni, &TcategoryDialog::Umetni1Click},
                           {PopupMenu->Dodaj, &TcategoryDialog::Dodaj1Click}});
}

bool TcategoryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edNaziv && event->type() == QEvent::KeyRelease) {
        Guard([this] { edNazivKeyUp(edNaziv); });
        // The key is only observed, so the field still gets to handle the event.
        return false;
    }
    if (watched == memoOpis && event->type() == QEvent::KeyPress) {
        // The description is one line of its table file: Enter does not break it.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // True swallows the key press before the memo sees it; other keys go through unchanged.
        // Both codes are needed, because Qt reports the Enter key of the keypad separately from
        // Return.
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    return QDialog::eventFilter(watched, event);
}

// Null means there is nothing to edit: no presenter is set, it has no group, or it has no current
// category. The presenter is asked for its category only when a group is present.
TCategory* TcategoryDialog::CurrentCategory() const {
    if (!Presenter || !Presenter->Group) return nullptr;
    return Presenter->CurrentCategory();
}

// Goes by ProgramIndex and not by the selection in the list. After a click the two differ until
// lstProgramsClick has stored the fields, and in that interval the fields still belong to
// ProgramIndex.
TProgram* TcategoryDialog::CurrentProgram() const {
    TCategory* category = CurrentCategory();
    return category ? category->Items(ProgramIndex) : nullptr;
}

// Asks for the selection and not for the current row, because a row deselected with Ctrl stays the
// list's current row. The result is -1 when nothing is selected.
int TcategoryDialog::SelectedRow() const {
    const QList<QListWidgetItem*> selected = lstPrograms->selectedItems();
    return selected.isEmpty() ? -1 : lstPrograms->row(selected.first());
}

void TcategoryDialog::WriteBack() {
    TProgram* p = CurrentProgram();
    // The fields were filled from the listed category; after the view's current category has
    // changed under them they belong to no program of the new one.
    if (!p || CurrentCategory() != listed_) return;
    // All texts are checked before the first one is stored, so a check that raises an error leaves
    // the program without a mixture of old and new values.
    ExpectStorable(
        {edNaziv->text(), edVendor->text(), edUrl->text(), edCijena->text(), memoOpis->toPlainText(), edSetup->text()});
    TGroup* group = Presenter->Group;
    p->Group(group->Name());
    p->Category(group->Categories(lstCategories->currentIndex())->Name);
    p->Title(FieldValue(edNaziv->text()));
    p->Vendor(FieldValue(edVendor->text()));
    p->Url(FieldValue(edUrl->text()));
    p->Price(FieldValue(edCijena->text()));
    p->Description(FieldValue(memoOpis->toPlainText()));
    p->Win9x(chkWin9x->isChecked());
    p->WinNt(chkWinNt->isChecked());
    p->WinMe(chkWinMe->isChecked());
    p->Win2k(chkWin2k->isChecked());
    p->WinXp(chkWinXp->isChecked());
    p->Demo(rbDemo->isChecked());
    p->Shareware(rbShareware->isChecked());
    p->Freeware(rbFreeware->isChecked());
    p->Ostalo(rbOstalo->isChecked());
    // The preview holds the chosen picture until now; btnOdaberiSlikuClick changes only the
    // preview.
    p->SetPicture(imgPreview->Picture());
    p->Path(FieldValue(edSetup->text()));
    p->Uninstall(cbDeinstalacija->isChecked());
}

void TcategoryDialog::ShowLicence(const TProgram& program) {
    const std::array<QRadioButton*, 4> buttons{rbDemo, rbShareware, rbFreeware, rbOstalo};
    const std::array<bool, 4> flags{program.Demo(), program.Shareware(), program.Freeware(), program.Ostalo()};
    // The last flag set is the one shown; with none set no button is checked, which an
    // exclusive set of radio buttons would not allow.
    int shown = -1;
    // If Demo and Freeware are both set, shown goes from 0 to 2 and Freeware is checked. A later
    // WriteBack reads the buttons, so the program then keeps Freeware alone.
    for (int i = 0; i < 4; ++i)
        if (flags[i]) shown = i;
    // Exclusivity has to be off for the whole loop: Qt refuses to uncheck the checked button of an
    // exclusive set, so the choice of the previous program would remain when this one has no flag.
    // It is switched on again afterwards for the author's clicks.
    for (QRadioButton* button : buttons) button->setAutoExclusive(false);
    for (int i = 0; i < 4; ++i) buttons[i]->setChecked(i == shown);
    for (QRadioButton* button : buttons) button->setAutoExclusive(true);
}

void TcategoryDialog::EnableEditing(bool on) {
    // The price's label, the lists, "Category Editor" and "Close" stay enabled.
    QWidget* const controls[] = {edNaziv,  edVendor,   lblNaziv,        lblVendor,  lblUrl,   edUrl,
                                 edCijena, rbDemo,     rbShareware,     rbFreeware, rbOstalo, cbDeinstalacija,
                                 chkWin9x, chkWinMe,   chkWinNt,        chkWin2k,   chkWinXp, lblOpis,
                                 memoOpis, imgPreview, btnOdaberiSliku, lblSetup,   edSetup,  btnOdaberiSetup};
    for (QWidget* control : controls) control->setEnabled(on);
}

void TcategoryDialog::ShowCurrent() {
    if (TProgram* p = CurrentProgram()) {
        edNaziv->setText(FieldText(p->Title()));
        edVendor->setText(FieldText(p->Vendor()));
        edUrl->setText(FieldText(p->Url()));
        edCijena->setText(FieldText(p->Price()));
        memoOpis->setPlainText(FieldText(p->Description()));
        imgPreview->SetPicture(p->Picture());
        edSetup->setText(FieldText(p->Path()));
        ShowLicence(*p);
        cbDeinstalacija->setChecked(p->Uninstall());
        chkWin9x->setChecked(p->Win9x());
        chkWinMe->setChecked(p->WinMe());
        chkWinNt->setChecked(p->WinNt());
        chkWin2k->setChecked(p->Win2k());
        chkWinXp->setChecked(p->WinXp());
        const TGroup* group = Presenter->Group;
        int match = -1;
        // Finds the first category whose name equals the one stored in the program by SameText;
        // the last condition ends the search at the first hit. Both counts limit the index, since
        // the box may have been filled when the group had another number of categories. Without a
        // match the box shows no choice.
        for (int i = 0; i < group->CategoryCount() && i < lstCategories->count() && match < 0; ++i)
            if (SameText(group->Categories(i)->Name, p->Category())) match = i;
        // Without the blocker, setting the index would run lstCategoriesChange, which changes the
        // presenter's category and calls RefreshList, and so leads back into this method.
        const QSignalBlocker quiet(lstCategories);
        lstCategories->setCurrentIndex(match);
        EnableEditing(true);
    } else {
        edNaziv->clear();
        edVendor->clear();
        edUrl->clear();
        edCijena->clear();
        memoOpis->clear();
        edSetup->clear();
        // There is no program to store into, so the fields are closed to input until one is chosen
        // or added.
        EnableEditing(false);
    }
    // Refilling the list has dropped its selection, so the row is marked again from ProgramIndex.
    SelectRow(lstPrograms, ProgramIndex);
}

void TcategoryDialog::RefreshList() {
    TCategory* category = CurrentCategory();
    // Recorded even when it is null, so that it describes what the list shows now. WriteBack
    // compares it with the current category, and btnCatEditorClick uses it to find the category
    // again after a reordering.
    listed_ = category;
    {
        // Clearing the list changes its selection. Unblocked, that would queue a call of
        // lstProgramsClick for a choice the author did not make. The block ends before ShowCurrent
        // runs.
        const QSignalBlocker quiet(lstPrograms);
        // Painting is held back until the rows are complete, so the list is not redrawn while it
        // is half filled.
        lstPrograms->setUpdatesEnabled(false);
        lstPrograms->clear();
        if (category)
            for (int i = 0; i < category->Count(); ++i) lstPrograms->addItem(FieldText(category->Items(i)->Title()));
        lstPrograms->setUpdatesEnabled(true);
    }
    ShowCurrent();
}

void TcategoryDialog::RefreshCategories() {
    // The first item added to an empty box becomes its current one. Unblocked, that would call
    // lstCategoriesChange and set Presenter->CategoryIndex to 0 before the last line of this
    // method reads it.
    const QSignalBlocker quiet(lstCategories);
    lstCategories->clear();
    const TGroup* group = Presenter ? Presenter->Group : nullptr;
    if (!group) return;
    for (int i = 0; i < group->CategoryCount(); ++i) lstCategories->addItem(FieldText(group->Categories(i)->Name));
    // An index past the end selects nothing: with three categories, 2 selects the last one and 3
    // becomes -1.
    lstCategories->setCurrentIndex(Presenter->CategoryIndex < lstCategories->count() ? Presenter->CategoryIndex : -1);
}

void TcategoryDialog::lstCategoriesChange(QObject*) {
    const int chosen = lstCategories->currentIndex();
    // The index is -1 when the box has no choice; the presenter then keeps its category.
    if (chosen < 0 || !Presenter) return;
    Presenter->CategoryIndex = chosen;
    // ProgramIndex is not reset, so the same row number is looked up in the newly chosen category.
    // RefreshList also moves listed_ on to that category.
    RefreshList();
}

void TcategoryDialog::btnCatEditorClick(QObject*) {
    TGroup* group = Presenter ? Presenter->Group : nullptr;
    // Without a group there is nothing to list, so the author is told where to choose one and the
    // category list is not opened.
    if (!group) {
        Dialogs().ShowMessage(kNoCategoryGroup, kCaption);
        return;
    }
    TForm1* categoryList = Form1();
    if (!categoryList) return;  // created at start-up with the other dialogs
    categoryList->Group = group;
    categoryList->ShowCategories();
    // The categories may have moved: the view's current category follows the one whose
    // programs the list and the fields show, so edits still go where they came from.
    for (int i = 0; i < group->CategoryCount(); ++i)
        if (group->Categories(i) == listed_) Presenter->CategoryIndex = i;
    // RefreshCategories selects Presenter->CategoryIndex, so it has to come after the loop that
    // corrects it. If the listed category moved from position 0 to 2, the index is now 2, the box
    // shows that entry and WriteBack still finds its category equal to listed_.
    RefreshCategories();
}

void TcategoryDialog::lstProgramsClick(QObject*) {
    const int row = SelectedRow();
    if (row < 0) return;  // a row deselected with Ctrl chooses nothing
    // Has to come before ProgramIndex changes, because WriteBack finds its target through it;
    // afterwards the old program's fields would land in the newly chosen one. The row was read
    // beforehand, since RefreshList empties the list. If storing raises an error, ProgramIndex
    // keeps its value.
    WriteBack();
    ProgramIndex = row;
    RefreshList();
}

void TcategoryDialog::lstProgramsMouseDown(QObject*, TMouseButton Button, TShiftState, int X, int Y) {
    listEditor_->PopUpMenu(Button, X, Y);
}

void TcategoryDialog::edNazivKeyUp(QObject*) {
    const int row = SelectedRow();
    // Only the text in the list follows the typing; the program gets its title from WriteBack.
    if (row >= 0) lstPrograms->item(row)->setText(edNaziv->text());
}

void TcategoryDialog::btnOdaberiSlikuClick(QObject*) {
    const std::optional<QString> file =
        Dialogs().OpenPicture(this, QStringLiteral("Open"), Variables().ReleaseFolder, ProgramPictureFilter());
    if (!file) return;
    // Only the preview changes here. The file is loaded first, so a load that raises an error
    // leaves the picture shown before.
    imgPreview->SetPicture(LoadPictureFile(*file));
}

void TcategoryDialog::btnOdaberiSetupClick(QObject*) {
    // One copy serves both as the folder the dialog starts in and as the folder the result is
    // checked against.
    const QString releaseFolder = Variables().ReleaseFolder;
    const std::optional<QString> file = Dialogs().OpenFile(this, QStringLiteral("Open"), releaseFolder, QString());
    if (!file) return;
    // The author can leave the starting folder inside the dialog, so the chosen file is checked
    // afterwards. A file outside it brings up the message and leaves the field as it was.
    if (const std::optional<QString> relative = ReleaseRelativePath(*file, releaseFolder))
        edSetup->setText(*relative);
    else
        Dialogs().ShowMessage(kOutsideReleaseFolder, QStringLiteral("Error"));
}

void TcategoryDialog::FormClose(QObject*) { WriteBack(); }

void TcategoryDialog::done(int result) {
    // QDialog routes both accept and reject through done, so the fields are stored even when the
    // dialog is cancelled. The guard keeps an error in storing them from stopping the close that
    // follows.
    Guard([this] { FormClose(this); });
    QDialog::done(result);
}

// The menu handlers from here on only pass the command to the list editor, which works on the
// category through the closures from CreateCommands.
void TcategoryDialog::Sortiraj1Click(QObject*) { listEditor_->Sort(); }

void TcategoryDialog::Prije1Click(QObject*) { listEditor_->MoveUp(); }

void TcategoryDialog::Poslije1Click(QObject*) { listEditor_->MoveDown(); }

void TcategoryDialog::Obrii1Click(QObject*) { listEditor_->Delete(); }

void TcategoryDialog::Umetni1Click(QObject*) { listEditor_->Insert(); }

void TcategoryDialog::Dodaj1Click(QObject*) { listEditor_->Add(); }
