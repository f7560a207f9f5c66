#pragma once
// The repository form: never shown, it holds the two designed content panels with their
// controls and the artwork the views draw with. The content switch moves a panel into the main
// window and back.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class TFocusStop;
class TImageControl;
class TSpeedButton;

class TfrmRepository : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRepository(QWidget* parent = nullptr);
    ~TfrmRepository() override;

    // Category panel.
    QWidget* pnlCategory;
    TImageControl* imgCatBack;
    QLabel* lblDescription;
    QLabel* lblTitle;
    QLabel* lblVendor;
    QLabel* Label2;
    QLabel* lblDemo;
    QLabel* lblShareware;
    QLabel* lblFreeware;
    QLabel* lblOstalo;
    QLabel* lblOS;
    QLabel* lblWin9x;
    QLabel* lblWinNt;
    QLabel* lblWin2k;
    QLabel* lblWinMe;
    QLabel* lblWinXp;
    TSpeedButton* btnInstall;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* lblCijena;
    QLabel* Label1;
    QLabel* lblURL;
    TSpeedButton* btnExit;
    // Where the keyboard's focus stops on the painted category tabs and program list.
    TFocusStop* stopTabs;
    TFocusStop* stopPrograms;

    // Index panel.
    QWidget* pnlIndex;
    TImageControl* imgIndBack;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    TSpeedButton* btnSearch;
    QLabel* Label8;
    QLabel* Label9;
    TSpeedButton* btnExit2;
    QComboBox* cbCDBr;
    QComboBox* cbGrupa;
    QLineEdit* edKljuc;
    QComboBox* cbLicenca;
    QComboBox* cbOrderby;
    // Where the keyboard's focus stops on the painted results.
    TFocusStop* stopResults;
    // Nothing to see: a notification that screen readers speak when it shows, after a search.
    QLabel* lblSearchStatus;

    // Artwork outside the panels.
    TImageControl* imgPrgHi;
    TImageControl* imgScroller;
    TImageControl* imgScrollerBg;
    TImageControl* imgUninstallOn;
    TImageControl* imgUninstallOff;

    // Both exit buttons: the application ends without a close query.
    void btnExitClick(QObject* Sender);

private:
    void CreateCategoryPanel();
    void CreateIndexPanel();
    void CreateArtwork();
};

// The one repository form, created at start-up; null before and after.
TfrmRepository* frmRepository();
