#pragma once
// The banner editor: a modal dialog over the banner presenter's own list, in which the author
// orders, adds and deletes the banners of the rotation and edits each one's hint, action, display
// time and picture. Every change is at once part of the running rotation.

#include "platform/MouseTypes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TEditorMenu;
class TBanner;
class TBanners;
class TBannerPresenter;
class TImageControl;
class TListEditor;

class TbannerDialog : public QDialog {
    Q_OBJECT
public:
    explicit TbannerDialog(QWidget* parent = nullptr);
    ~TbannerDialog() override;

    // The main window's banner presenter, set by whoever opens the dialog; not owned.
    TBannerPresenter* Presenter = nullptr;

    QListWidget* lstBanners;
    QLabel* lblHint;
    QLineEdit* edHint;
    QLabel* lblAkcija;
    QLineEdit* edAkcija;
    QLabel* lblTrajanje;
    QLineEdit* edTrajanje;
    QLabel* lblSlika;
    TImageControl* imgSlika;
    QPushButton* btnOdaberiSliku;
    QPushButton* btnClose;
    TEditorMenu* PopupMenu;

    // Copies the fields into the banner they were filled from.
    void WriteBack();
    // Fills and enables the fields from the current banner and selects its row.
    void ShowCurrent();
    // Refills the list from the banners, then ShowCurrent.
    void RefreshList();

    // The banner the fields show and write back into, when it is still in the list. The
    // rotation's ticks move the shared cursor while the dialog is open; the fields stay with
    // the banner they were filled from.
    TBanner* EditedBanner() const;

    void lstBannersMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void lstBannersClick(QObject* Sender);
    void edKeyUp(QObject* Sender);
    void btnOdaberiSlikuClick(QObject* Sender);
    void btnCloseClick(QObject* Sender);
    void mnuPopPrijeClick(QObject* Sender);
    void mnuPopPoslijeClick(QObject* Sender);
    void mnuPopObrisiClick(QObject* Sender);
    void mnuPopUmetniClick(QObject* Sender);
    void mnuPopDodajClick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TBanners& Banners() const;
    int SelectedRow() const;
    void CreateControls();
    void CreateListEditor();
    void BindEvents();

    // Makes the row the author chose the cursor again, for a command.
    void KeepAuthorsRow(int row);
    TListEditor* listEditor_ = nullptr;
    TBanner* shown_ = nullptr;
    QString shownDuration_;  // the duration as the field was filled
};

// The one banner editor, created hidden at start-up; null before and after.
TbannerDialog* bannerDialog();
