/*
 * Keeps a list of banners and the fields for one of them in step with the presenter's model.
 * RefreshList copies the hints into the list and ends in ShowCurrent, which fills the fields and
 * notes in shown_ the banner they belong to; WriteBack carries edits the other way, to that same
 * banner. Choosing a row runs WriteBack, moves the presenter's cursor and then runs RefreshList.
 * Menu commands pass through listEditor_, which calls back through the closures set in
 * CreateListEditor. Presenter has to be set before the list is filled or a row is chosen.
 */
#include "authoring/BannerDialog.h"

#include "authoring/BannerEditorLayout.h"
#include "authoring/DialogControls.h"
#include "authoring/EditorSupport.h"
#include "authoring/ListEditor.h"
#include "model/Banners.h"
#include "platform/Convert.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/ImageControl.h"
#include "views/BannerPresenter.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <memory>

using namespace BannerEditorLayout;

namespace {

TbannerDialog* instance = nullptr;

}  // namespace

TbannerDialog* bannerDialog() { return instance; }

TbannerDialog::TbannerDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bannerDialog"));
    SetUpDialog(this, QStringLiteral("Banner Editor"), kClientSize.width(), kClientSize.height());
    // BindEvents connects the controls and the actions of PopupMenu, so CreateControls, which ends
    // by making the list editor and its menu, has to run first.
    CreateControls();
    BindEvents();
    instance = this;
}

TbannerDialog::~TbannerDialog() {
    // Only the dialog that is registered clears the pointer; if another one was constructed later,
    // its registration stays.
    if (instance == this) instance = nullptr;
}

void TbannerDialog::CreateControls() {
    lstBanners = NewListBox(this, QStringLiteral("lstBanners"), kBannerList);
    lblHint = NewLabel(this, QStringLiteral("lblHint"), kHintLabel, QStringLiteral("Hint: "));
    edHint = NewEdit(this, QStringLiteral("edHint"), kHintField);
    lblAkcija = NewLabel(this, QStringLiteral("lblAkcija"), kActionLabel, QStringLiteral("Akcija: "));
    edAkcija = NewEdit(this, QStringLiteral("edAkcija"), kActionField);
    lblTrajanje = NewLabel(this, QStringLiteral("lblTrajanje"), kDurationLabel, QStringLiteral("Trajanje: "));
    edTrajanje = NewEdit(this, QStringLiteral("edTrajanje"), kDurationField);
    lblSlika = NewLabel(this, QStringLiteral("lblSlika"), kPictureLabel, QStringLiteral("Slika: "));
    imgSlika = new TImageControl(this);
    imgSlika->setObjectName(QStringLiteral("imgSlika"));
    imgSlika->setGeometry(kPicture);
    imgSlika->SetStretch(true);
    imgSlika->SetCenter(true);
    btnOdaberiSliku = NewButton(this, QStringLiteral("btnOdaberiSliku"), kPictureButton, QStringLiteral("Odaberi..."));
    btnClose = NewButton(this, QStringLiteral("btnClose"), kCloseButton, QStringLiteral("Close"));

    CreateListEditor();
}

void TbannerDialog::CreateListEditor() {
    TListEditor::TDialogCalls calls;
    calls.MouseDown = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        lstBannersMouseDown(lstBanners, Button, Shift, X, Y);
    };
    calls.ChosenAgain = [this] { lstBannersClick(lstBanners); };
    calls.SelectedRow = [this] { return SelectedRow(); };
    calls.Move = [this](int from, int to) {
        // The cursor is put on the moved row before the list changes, because a tick of the
        // rotation may have left it on another banner since the author chose the row.
        KeepAuthorsRow(from);
        Banners().Move(from, to);
    };
    calls.Delete = [this](int row) {
        KeepAuthorsRow(row);
        Banners().Delete(row);
    };
    calls.InsertNew = [this](int at) { Banners().InsertNew(at); };
    calls.AddNew = [this] { Banners().AddNew(); };
    calls.WriteBack = [this] { WriteBack(); };
    calls.RefreshList = [this] { RefreshList(); };
    listEditor_ = new TListEditor(this, lstBanners, QStringLiteral("Umetni Novi"), QStringLiteral("Dodaj Novi"),
                                  std::move(calls));
    PopupMenu = listEditor_->Menu();
}

void TbannerDialog::BindEvents() {
    connect(lstBanners, &QListWidget::currentRowChanged, this,
            [this] { Guard([this] { lstBannersClick(lstBanners); }); });
    for (QLineEdit* edit : {edHint, edAkcija, edTrajanje}) edit->installEventFilter(this);
    connect(btnOdaberiSliku, &QPushButton::clicked, this,
            [this] { Guard([this] { btnOdaberiSlikuClick(btnOdaberiSliku); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { Guard([this] { btnCloseClick(btnClose); }); });
    ConnectCommands(this, {{PopupMenu->Prije, &TbannerDialog::mnuPopPrijeClick},
                           {PopupMenu->Poslije, &TbannerDialog::mnuPopPoslijeClick},
                           {PopupMenu->Obrisi, &TbannerDialog::mnuPopObrisiClick},
                           {PopupMenu->Umetni, &TbannerDialog::mnuPopUmetniClick},
                           {PopupMenu->Dodaj, &TbannerDialog::mnuPopDodajClick}});
}

bool TbannerDialog::eventFilter(QObject* watched, QEvent* event) {
    // On key release the field has already taken in the key pressed, so its text is current. The
    // event is still passed on to the base class.
    if (event->type() == QEvent::KeyRelease && (watched == edHint || watched == edAkcija || watched == edTrajanje)) {
        Guard([&] { edKeyUp(watched); });
    }
    return QDialog::eventFilter(watched, event);
}

// Dereferences Presenter without a test, so it must be set; EditedBanner, which can run without
// one, tests it first.
TBanners& TbannerDialog::Banners() const { return Presenter->Banners; }

int TbannerDialog::SelectedRow() const { return lstBanners->currentRow(); }

// shown_ may refer to a banner that has since been deleted. It is therefore only compared by
// address with the banners still in the list, and a null result tells the callers to leave the
// model alone.
TBanner* TbannerDialog::EditedBanner() const {
    if (!shown_ || !Presenter) return nullptr;
    for (int i = 0; i < Banners().Count(); ++i)
        if (Banners().Items(i) == shown_) return shown_;
    return nullptr;
}

void TbannerDialog::WriteBack() {
    TBanner* banner = EditedBanner();
    if (!banner) return;
    // Both texts are checked before the first assignment, so a check that raises an error leaves
    // the banner as it was.
    ExpectStorable({edHint->text(), edAkcija->text()});
    banner->Hint = FieldValue(edHint->text());
    banner->Action = FieldValue(edAkcija->text());
    // A duration the author did not touch stays as it was read, also text that is no number.
    if (edTrajanje->text() != shownDuration_) {
        // The conversion comes before the reset: if it raises an error, both the number and the
        // text as read are kept. When the field was filled with 5 and now says 12, Duration
        // becomes 12 and DurationText is emptied, so ShowCurrent displays the number from then on.
        banner->Duration = StrToInt(edTrajanje->text());
        banner->DurationText.reset();
    }
}

void TbannerDialog::ShowCurrent() {
    TBanner* banner = Banners().Current();
    // Set together with the fields, so that WriteBack finds the banner they came from even after
    // the cursor has moved on.
    shown_ = banner;
    const bool on = banner != nullptr;
    if (on) {
        edHint->setText(FieldText(banner->Hint));
        edAkcija->setText(FieldText(banner->Action));
        // Text kept in DurationText takes precedence over the number, so a duration that could not
        // be read as a number appears as it was written.
        edTrajanje->setText(banner->DurationText ? FieldText(*banner->DurationText)
                                                 : QString::number(banner->Duration));
        imgSlika->SetPicture(banner->Picture() ? *banner->Picture() : TBitmap());
    } else {
        edHint->clear();
        edAkcija->clear();
        edTrajanje->clear();
        imgSlika->SetPicture(TBitmap());
    }
    // Taken from the field and not from the banner, so that WriteBack compares like with like: the
    // two differ only if the field was changed after this point.
    shownDuration_ = edTrajanje->text();
    for (QWidget* field : std::initializer_list<QWidget*>{edHint, edAkcija, edTrajanje, imgSlika, btnOdaberiSliku})
        field->setEnabled(on);
    SelectRow(lstBanners, Banners().CurrentIndex());
}

void TbannerDialog::RefreshList() {
    QStringList rows;
    for (int i = 0; i < Banners().Count(); ++i) rows << FieldText(Banners().Items(i)->Hint);
    FillListBox(lstBanners, rows);
    ShowCurrent();
}

void TbannerDialog::lstBannersMouseDown(QObject*, TMouseButton Button, TShiftState, int X, int Y) {
    listEditor_->PopUpMenu(Button, X, Y);
}

void TbannerDialog::lstBannersClick(QObject*) {
    // The edits are stored before the fields are refilled. They go to the banner in shown_, so it
    // does not matter that the list already has the new row selected. If this raises an error, the
    // cursor stays and the fields keep what was typed.
    WriteBack();
    Presenter->SetCurrent(SelectedRow());
    RefreshList();
}

void TbannerDialog::edKeyUp(QObject*) {
    // Mirrors the hint in the list while the author types; the banner itself changes only in
    // WriteBack. With no row selected the index is -1, for which item returns null, and nothing
    // happens.
    if (QListWidgetItem* item = lstBanners->item(SelectedRow())) item->setText(edHint->text());
}

void TbannerDialog::btnOdaberiSlikuClick(QObject*) {
    TBanner* banner = EditedBanner();
    if (!banner) return;
    const std::optional<QString> file = Dialogs().OpenPicture(this, QString(), QString(), PictureFilter());
    if (!file) return;
    // The picture goes straight into the banner and does not wait for WriteBack. The file is
    // loaded before SetPicture is called, so a load that raises an error leaves the old picture in
    // place.
    banner->SetPicture(std::make_unique<TBitmap>(LoadPictureFile(*file)));
    imgSlika->SetPicture(*banner->Picture());
}

void TbannerDialog::btnCloseClick(QObject*) {
    // The dialog ends first, so a failing write-back is reported and the dialog is closed anyway.
    accept();
    WriteBack();
}

void TbannerDialog::KeepAuthorsRow(int row) {
    // The rotation moves the shared cursor while the dialog is open; a command keeps the row the
    // author chose, not the banner that happens to be showing.
    Banners().SetCurrentIndex(row);
}

// This and the four handlers below only start the command; the list editor carries it out through
// the closures from CreateListEditor.
void TbannerDialog::mnuPopPrijeClick(QObject*) { listEditor_->MoveUp(); }

void TbannerDialog::mnuPopPoslijeClick(QObject*) { listEditor_->MoveDown(); }

void TbannerDialog::mnuPopObrisiClick(QObject*) { listEditor_->Delete(); }

void TbannerDialog::mnuPopUmetniClick(QObject*) { listEditor_->Insert(); }

void TbannerDialog::mnuPopDodajClick(QObject*) { listEditor_->Add(); }
