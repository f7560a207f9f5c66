#pragma once
// The category editor: the program records of the group the category view shows. The author
// picks a category (the view's current category follows), lists its programs, adds, inserts,
// reorders, sorts and deletes them, and edits every field of one program, its picture and its
// installer path included. Changes go into the records at once; the catalogue files change only
// when the catalogue is saved.

#include "platform/MouseTypes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TEditorMenu;
class QRadioButton;
class TCategory;
class TCategoryPresenter;
class TImageControl;
class TListEditor;
class TMemo;
class TProgram;

class TcategoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit TcategoryDialog(QWidget* parent = nullptr);
    ~TcategoryDialog() override;

    // The category view, whose group and current category the dialog edits; set by whoever opens
    // the dialog. Not owned. Without it, or before a category group has been shown, the dialog
    // has nothing to edit.
    TCategoryPresenter* Presenter = nullptr;
    // The program being edited, by position in the current category.
    int ProgramIndex = 0;

    QComboBox* lstCategories;
    QPushButton* btnCatEditor;
    QListWidget* lstPrograms;
    QLabel* lblNaziv;
    QLineEdit* edNaziv;
    QLabel* lblVendor;
    QLineEdit* edVendor;
    QLabel* lblUrl;
    QLineEdit* edUrl;
    QLabel* lblCijena;
    QLineEdit* edCijena;
    QGroupBox* rgLicence;
    QRadioButton* rbDemo;
    QRadioButton* rbShareware;
    QRadioButton* rbFreeware;
    QRadioButton* rbOstalo;
    QLabel* lblOpis;
    TMemo* memoOpis;
    QLabel* lblSetup;
    QLineEdit* edSetup;
    QPushButton* btnOdaberiSetup;
    QCheckBox* chkWin9x;
    QCheckBox* chkWinMe;
    QCheckBox* chkWinNt;
    QCheckBox* chkWin2k;
    QCheckBox* chkWinXp;
    QCheckBox* cbDeinstalacija;
    TImageControl* imgPreview;
    QPushButton* btnOdaberiSliku;
    QPushButton* btnClose;
    TEditorMenu* PopupMenu;

    // Copies every field into the current program.
    void WriteBack();
    // Fills the fields from the current program, enables or disables them, selects its row.
    void ShowCurrent();
    // Refills the program list from the current category, then ShowCurrent.
    void RefreshList();
    // Refills the category choice from the group and selects the current category.
    void RefreshCategories();

    void lstCategoriesChange(QObject* Sender);
    void btnCatEditorClick(QObject* Sender);
    void lstProgramsClick(QObject* Sender);
    void lstProgramsMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void edNazivKeyUp(QObject* Sender);
    void btnOdaberiSlikuClick(QObject* Sender);
    void btnOdaberiSetupClick(QObject* Sender);
    void FormClose(QObject* Sender);
    void Sortiraj1Click(QObject* Sender);
    void Prije1Click(QObject* Sender);
    void Poslije1Click(QObject* Sender);
    void Obrii1Click(QObject* Sender);
    void Umetni1Click(QObject* Sender);
    void Dodaj1Click(QObject* Sender);

    // Every way of closing the dialog ("Close", the close box, Escape) ends here.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateFields();
    void CreateFlags();
    void CreateCommands();
    void EnableEditing(bool on);
    void ShowLicence(const TProgram& program);
    // Null while no category group is shown.
    TCategory* CurrentCategory() const;
    TProgram* CurrentProgram() const;
    int SelectedRow() const;

    TListEditor* listEditor_ = nullptr;
    // The category whose programs the list and the fields show: the fields go into no other.
    const TCategory* listed_ = nullptr;
};

// The one category editor, created hidden at start-up; null before and after.
TcategoryDialog* categoryDialog();
