/*
 * Builds the window that holds the controls of the category and index views, at fixed positions,
 * and publishes it through frmRepository(). The constructor makes the category panel, the index
 * panel and then the loose pictures, and keeps the controls in members for other code to use.
 * Small helpers create, place and name the widgets, which are owned by their Qt parents. Only the
 * two exit buttons get their click action here, and the disc and category lists start empty.
 */
#include "views/ViewRepository.h"

#include "platform/AccessibleAs.h"
#include "platform/Application.h"
#include "platform/Artwork.h"
#include "platform/FocusStop.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/SpeedButton.h"
#include "views/CategoryLayout.h"
#include "views/DesignedControls.h"
#include "views/DropDownList.h"
#include "views/IndexLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Points at the window without owning it; null until a constructor ends and again after the
// published window is destroyed.
TfrmRepository* instance = nullptr;

const QColor kMaroon(128, 0, 0);

QFont Arial(int pixels, bool bold = false) { return DesignedFont(QStringLiteral("Arial"), pixels, bold); }
QFont SansSerif(int pixels) { return DesignedFont(QStringLiteral("MS Sans Serif"), pixels); }

TSpeedButton* MakeButton(QWidget* parent, const QString& name, QRect geometry, const QString& hint,
                         const QString& glyph) {
    auto* button = new TSpeedButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->SetFlat(true);
    button->SetHint(hint);
    // An empty hint, as btnSearch has, switches the hint off; that button's name for screen
    // readers is therefore given separately.
    button->SetShowHint(!hint.isEmpty());
    button->SetGlyph(Artwork(glyph));
    return button;
}

// The index panel's drop-down lists: rows 13 pixels high.
constexpr int kListItemHeight = 13;

QComboBox* MakeList(QWidget* parent, const QString& name, QRect geometry, const QStringList& items) {
    auto* box = new TDropDownList(kListItemHeight, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    // Entries added this way carry text alone, with no data beside it, so SelectedValue reads them
    // back from their text.
    box->addItems(items);
    return box;
}

// A focus stop over a painted element of a panel's background, named for screen readers.
TFocusStop* MakeStop(TImageControl* back, const QString& name, const QRect& area, const QString& accessibleName) {
    // The stop is a child of the background image, so the area is measured from the picture's
    // corner, not the panel's.
    auto* stop = new TFocusStop(back);
    stop->setObjectName(name);
    stop->setGeometry(area);
    stop->setAccessibleName(accessibleName);
    return stop;
}

// A picture button the keyboard reaches, named for screen readers.
void ReachedByKeyboard(TSpeedButton* button, const QString& accessibleName) {
    // Tab reaches the button, but a mouse click does not move the focus to it.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(accessibleName);
}

TImageControl* MakeArtwork(QWidget* parent, const QString& name, const QString& artwork, int x) {
    auto* image = new TImageControl(parent);
    image->setObjectName(name);
    image->SetAutoSize(true);
    image->SetPicture(Artwork(artwork));
    // The pictures share the top 400 and differ only in x, which the callers choose.
    image->move(x, 400);
    return image;
}

}  // namespace

TfrmRepository* frmRepository() { return instance; }

TfrmRepository::TfrmRepository(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmRepository"));
    // Child widgets that set no font of their own inherit this one.
    setFont(SansSerif(11));
    resize(700, 500);
    CreateCategoryPanel();
    CreateIndexPanel();
    CreateArtwork();
    // Set last, so frmRepository() does not answer this window while its panels are still being
    // built; code called from them cannot reach it that way. A second window would take the place
    // of the first.
    instance = this;
}

TfrmRepository::~TfrmRepository() {
    // An older window destroyed after a newer one has taken its place must not clear the newer
    // one's pointer.
    if (instance == this) instance = nullptr;
}

void TfrmRepository::CreateCategoryPanel() {
    pnlCategory = MakeContentPanel(this, QStringLiteral("pnlCategory"));
    QWidget* p = pnlCategory;
    // Made before its siblings because Qt stacks later children above earlier ones: made last, the
    // background would cover the labels and buttons. The index panel keeps the same order.
    imgCatBack = MakeBackground(p, QStringLiteral("imgCatBack"), QStringLiteral("catback"));
    lblDescription = MakeLabel(p, {"lblDescription", "", {163, 136, 153, 105}, {}, {}, true, true});
    lblTitle = MakeLabel(p, {"lblTitle", "lblTitle", {160, 24, 409, 25}, Arial(19, true), kMaroon, true});
    lblVendor = MakeLabel(p, {"lblVendor", "", {163, 64, 153, 65}, Arial(15, true), Qt::black, true, true});
    // The labels are not created in the order they appear. From the top, the rows are the URL at
    // 256, the licence at 280, the price at 296, the systems at 312 and the uninstaller at 336.
    // Captions start at x 168 and the first values at 232, except the URL at 195.
    Label2 = MakeLabel(p, {"Label2", "licenca: ", {168, 280, 44, 14}, Arial(11, true), {}});
    lblDemo = MakeLabel(p, {"lblDemo", "demo", {232, 280, 33, 13}, SansSerif(11), {}, true});
    lblShareware = MakeLabel(p, {"lblShareware", "shareware", {272, 280, 65, 14}, Arial(11), {}, true});
    lblFreeware = MakeLabel(p, {"lblFreeware", "freeware", {336, 280, 52, 14}, Arial(11), {}, true});
    lblOstalo = MakeLabel(p, {"lblOstalo", "ostalo", {392, 280, 33, 14}, Arial(11), {}, true});
    lblOS = MakeLabel(p, {"lblOS", "OS: ", {168, 312, 21, 14}, Arial(11, true), {}});
    lblWin9x = MakeLabel(p, {"lblWin9x", "95/98", {232, 312, 32, 13}, Arial(11), {}, true});
    lblWinNt = MakeLabel(p, {"lblWinNt", "Nt", {280, 312, 17, 13}, Arial(11), {}, true});
    lblWin2k = MakeLabel(p, {"lblWin2k", "2000", {312, 312, 33, 13}, Arial(11), {}, true});
    lblWinMe = MakeLabel(p, {"lblWinMe", "Me", {352, 312, 25, 13}, Arial(11), {}, true});
    lblWinXp = MakeLabel(p, {"lblWinXp", "Xp", {384, 312, 25, 13}, Arial(11), {}, true});
    btnInstall = MakeButton(p, QStringLiteral("btnInstall"), {523, 282, 50, 47}, QStringLiteral("Instaliraj"),
                            QStringLiteral("install"));
    Label3 = MakeLabel(p, {"Label3", "cijena:", {168, 296, 35, 14}, Arial(11, true), {}, false, false, false});
    Label4 = MakeLabel(p, {"Label4", "deinstalacija: ", {168, 336, 74, 14}, Arial(11, true), {}});
    lblCijena = MakeLabel(p, {"lblCijena", "", {232, 296, 3, 14}, Arial(11, true), {}});
    Label1 = MakeLabel(p, {"Label1", "URL: ", {168, 256, 27, 14}, Arial(11, true), {}});
    QFont link = SansSerif(11);
    link.setUnderline(true);
    lblURL = MakeLabel(p, {"lblURL", "", {195, 256, 3, 13}, link, Qt::blue});
    btnExit =
        MakeButton(p, QStringLiteral("btnExit"), {523, 347, 49, 41}, QStringLiteral("Izlaz"), QStringLiteral("exit"));
    // Both exit buttons share btnExitClick, so leaving from either panel ends the application the
    // same way.
    btnExit->SetOnClick([this](QObject* sender) { btnExitClick(sender); });
    stopTabs = MakeStop(imgCatBack, QStringLiteral("stopTabs"), kTabStrip, QStringLiteral("Kategorije"));
    // Readers meet the strip as a list of tabs, though it is a single widget over a painted
    // picture.
    stopTabs->Role = QAccessible::PageTabList;
    stopTabs->ItemRole = QAccessible::PageTab;
    // The list and its scroller: the thumb shows where the keyboard has moved the list.
    stopPrograms = MakeStop(imgCatBack, QStringLiteral("stopPrograms"), kProgramList.adjusted(0, 0, 15, 0),
                            QStringLiteral("Programi"));
    ReachedByKeyboard(btnInstall, QStringLiteral("Instaliraj"));
    ReachedByKeyboard(btnExit, QStringLiteral("Izlaz"));
    // The licence and the systems are marked by colour, the uninstaller by a picture: readers
    // hear the captions, which the view names with the marked values, and never the options.
    for (QLabel* option :
         {lblDemo, lblShareware, lblFreeware, lblOstalo, lblWin9x, lblWinNt, lblWin2k, lblWinMe, lblWinXp})
        HideFromScreenReaders(option);
    ShowAsLink(lblURL);
}

void TfrmRepository::CreateIndexPanel() {
    pnlIndex = MakeContentPanel(this, QStringLiteral("pnlIndex"));
    QWidget* p = pnlIndex;
    imgIndBack = MakeBackground(p, QStringLiteral("imgIndBack"), QStringLiteral("indback"));
    const QFont heading = Arial(13, true);
    Label5 = MakeLabel(p, {"Label5", "CD Br:", {443, 12, 40, 16}, heading, Qt::white});
    Label6 = MakeLabel(p, {"Label6", "Kategorija:", {443, 44, 70, 16}, heading, Qt::white});
    Label7 = MakeLabel(p, {"Label7", "Naziv/Opis:", {443, 100, 71, 16}, heading, Qt::white});
    btnSearch = MakeButton(p, QStringLiteral("btnSearch"), {523, 276, 50, 50}, {}, QStringLiteral("search"));
    Label8 = MakeLabel(p, {"Label8", "Licenca:", {443, 153, 54, 16}, heading, Qt::white});
    Label9 = MakeLabel(p, {"Label9", "Sortiraj:", {443, 212, 51, 16}, heading, Qt::white});
    btnExit2 =
        MakeButton(p, QStringLiteral("btnExit2"), {523, 347, 49, 41}, QStringLiteral("Izlaz"), QStringLiteral("exit"));
    btnExit2->SetOnClick([this](QObject* sender) { btnExitClick(sender); });
    // Tab order follows creation: the four boxes and the edit in their designed order.
    cbCDBr = MakeList(p, QStringLiteral("cbCDBr"), {491, 12, 81, 21}, {});
    // Starts with no entries, like cbCDBr: the values depend on the index, and FillFilterBoxes
    // adds them in sorted places.
    cbGrupa = MakeList(p, QStringLiteral("cbGrupa"), {443, 68, 129, 21}, {});
    edKljuc = new QLineEdit(p);
    edKljuc->setObjectName(QStringLiteral("edKljuc"));
    edKljuc->setGeometry(443, 124, 129, 21);
    // The order fixes the positions: SVE is 0, demo 1 and ostalo 4. An entry put in the middle
    // would shift those after it for any code that selects by position.
    cbLicenca = MakeList(p, QStringLiteral("cbLicenca"), {443, 177, 129, 21},
                         {"SVE", "demo", "shareware", "freeware", "ostalo"});
    cbOrderby =
        MakeList(p, QStringLiteral("cbOrderby"), {443, 236, 129, 21}, {"CD Br", "Kategorija", "Naziv", "Cijena"});
    // Each call places its second widget right after its first, so the chain must run from front
    // to back, each call starting where the previous one ended.
    QWidget::setTabOrder(cbCDBr, cbGrupa);
    QWidget::setTabOrder(cbGrupa, edKljuc);
    QWidget::setTabOrder(edKljuc, cbLicenca);
    QWidget::setTabOrder(cbLicenca, cbOrderby);
    // The right edge moves out by 16 pixels, so the stop also covers the strip beside the list,
    // much as stopPrograms does with 15.
    stopResults = MakeStop(imgIndBack, QStringLiteral("stopResults"), kResultList.adjusted(0, 0, 16, 0),
                           QStringLiteral("Rezultati"));
    lblSearchStatus = new QLabel(p);
    lblSearchStatus->setObjectName(QStringLiteral("lblSearchStatus"));
    // One translucent pixel, hidden at first: the label is there to be announced through its
    // Notification role, not to be seen.
    lblSearchStatus->setGeometry(0, 0, 1, 1);
    lblSearchStatus->setAttribute(Qt::WA_TranslucentBackground);
    lblSearchStatus->hide();
    ShowWithRole(lblSearchStatus, QAccessible::Notification);
    ReachedByKeyboard(btnSearch, QStringLiteral("Traži"));
    ReachedByKeyboard(btnExit2, QStringLiteral("Izlaz"));
    NameByLabel(cbCDBr, Label5);
    NameByLabel(cbGrupa, Label6);
    NameByLabel(cbLicenca, Label8);
    NameByLabel(cbOrderby, Label9);
    // Named directly, without the colon that its caption shows; the buddy link still ties Label7
    // to the edit.
    edKljuc->setAccessibleName(QStringLiteral("Naziv/Opis"));
    Label7->setBuddy(edKljuc);
}

void TfrmRepository::CreateArtwork() {
    // Outside the panels, where nobody sees them: the views copy their pictures.
    imgPrgHi = MakeArtwork(this, QStringLiteral("imgPrgHi"), QStringLiteral("prghi"), 0);
    imgScroller = MakeArtwork(this, QStringLiteral("imgScroller"), QStringLiteral("scroller"), 140);
    imgScrollerBg = MakeArtwork(this, QStringLiteral("imgScrollerBg"), QStringLiteral("scrollerbg"), 160);
    imgUninstallOn = MakeArtwork(this, QStringLiteral("imgUninstallOn"), QStringLiteral("uninstall_on"), 180);
    imgUninstallOff = MakeArtwork(this, QStringLiteral("imgUninstallOff"), QStringLiteral("uninstall_off"), 200);
    // The markers are transparent: their bottom-left pixel is the colour the background shows
    // through.
    for (TImageControl* marker : {imgUninstallOn, imgUninstallOff}) {
        // Taken by reference, so the settings below reach the marker's own bitmap and not a copy.
        TBitmap& picture = marker->Picture();
        // An empty picture has no pixel to read: with height 0 the row asked for would be -1.
        if (picture.Empty()) continue;
        picture.Transparent = true;
        // Rows count from the top, so a picture 20 pixels high is read at row 19.
        picture.TransparentColor = picture.Canvas().Pixel(0, picture.Height() - 1);
    }
}

void TfrmRepository::btnExitClick(QObject*) { TApplication::Terminate(); }
