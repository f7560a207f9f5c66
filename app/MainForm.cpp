#include "app/MainForm.h"

#include "app/MyTitlebar.h"
#include "platform/AccessibleAs.h"
#include "platform/Artwork.h"
#include "platform/Codepage.h"
#include "platform/ErrorReport.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/Shell.h"
#include "platform/Timer.h"
#include "platform/Variables.h"
#include "storage/CatalogueFiles.h"
#include "storage/ReleaseFolderLoad.h"
#include "storage/SaveRecovery.h"
#include "views/BannerPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/MyComponent.h"
#include "views/ViewRepository.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>

TMainForm::TMainForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    // The catalogue's files are read on another thread while the controls are built.
    Guard([this] { StartReading(); });
    CreateControls();
    CreateMenu();
    CreateAuthoringCommands();
    CreateKeyboardCommands();
    CreateDiscCommands();
    CreateSeriesCommands();
    SetShellOwner(this);
    CenterOnScreen();
    // The creation handler runs inside the creation; an error in it is reported and the window
    // is created all the same.
    Guard([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
    // A content pane shown here belongs to the repository form: it goes back there rather than
    // down with this window.
    if (TfrmRepository* repository = frmRepository()) {
        for (QWidget* panel : {repository->pnlCategory, repository->pnlIndex})
            if (panel->parentWidget() == this) panel->setParent(repository);
    }
    FormDestroy();
    SetShellOwner(nullptr);
}

void TMainForm::CreateControls() {
    setObjectName(QStringLiteral("MainForm"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(DesignedFont(QStringLiteral("MS Sans Serif"), 11));
    setWindowTitle(FromCatalogue(catalogue_.Caption));
    // A window of its own with no frame from the window system: screen readers see the frame.
    ShowWithRole(this, QAccessible::Window);
    TellFocusLoss();

    bannerPanel = new QWidget(this);
    bannerPanel->setObjectName(QStringLiteral("bannerPanel"));
    bannerPanel->setGeometry(0, 0, 640, 90);
    bannerPanel->setAutoFillBackground(true);

    bannerImage = new TImageControl(bannerPanel);
    bannerImage->setObjectName(QStringLiteral("bannerImage"));
    bannerImage->setGeometry(0, 0, 640, 90);
    bannerImage->SetAutoSize(true);
    bannerImage->SetCenter(true);
    bannerImage->SetPicture(Artwork(QStringLiteral("banner")));
    bannerImage->SetShowHint(true);
    bannerImage->SetOnMouseDown(
        [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) { bannerImageMouseDown(s, b, sh, x, y); });
    bannerImage->SetOnMouseUp(
        [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) { bannerImageMouseUp(s, b, sh, x, y); });
    bannerImage->SetOnMouseMove(
        [this](QObject* s, TShiftState sh, int x, int y) { bannerImageMouseMove(s, sh, x, y); });

    lblCaption = new QLabel(FromCatalogue(catalogue_.Caption), bannerPanel);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    // The caption is catalogue text, shown as written: never read as markup.
    lblCaption->setTextFormat(Qt::PlainText);
    lblCaption->setFont(DesignedFont(QStringLiteral("Arial"), 13, true));
    lblCaption->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; background: transparent; }"));
    lblCaption->setAttribute(Qt::WA_TranslucentBackground);
    lblCaption->setContentsMargins(0, 0, 0, 0);
    lblCaption->move(40, 0);
    lblCaption->adjustSize();  // sizes itself to its caption
    lblCaption->raise();

    Image1 = new TImageControl(bannerPanel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 24, 150, 55);
    Image1->SetAutoSize(true);
    Image1->SetPicture(Artwork(QStringLiteral("logo")));
    Image1->raise();

    coolPanel = new QWidget(this);
    coolPanel->setObjectName(QStringLiteral("coolPanel"));
    coolPanel->setGeometry(0, 90, 58, 390);

    imgCoolBg = new TImageControl(coolPanel);
    imgCoolBg->setObjectName(QStringLiteral("imgCoolBg"));
    imgCoolBg->setGeometry(0, 0, 58, 390);
    imgCoolBg->SetStretch(true);
    imgCoolBg->SetPicture(Artwork(QStringLiteral("coolbg")));
    imgCoolBg->SetShowHint(true);

    bannerTimer = new TTimer(this);
    bannerTimer->setObjectName(QStringLiteral("bannerTimer"));
}

void TMainForm::CreateMenu() {
    MainMenu = std::make_unique<QMenuBar>();
    mnuFile = MainMenu->addMenu(QStringLiteral("&File"));
    mnuFileSave = mnuFile->addAction(QStringLiteral("&Save"));
    N2 = mnuFile->addSeparator();
    Title1 = mnuFile->addAction(QStringLiteral("Title..."));
    N1 = mnuFile->addSeparator();
    mnuileClose = mnuFile->addAction(QStringLiteral("&Close"));
    connect(mnuFileSave, &QAction::triggered, this, [this] { Guard([this] { mnuFileSaveClick(); }); });
    connect(Title1, &QAction::triggered, this, [this] { Guard([this] { Title1Click(); }); });
    connect(mnuileClose, &QAction::triggered, this, [this] { Guard([this] { mnuileCloseClick(); }); });
}

void TMainForm::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // Centred to the pixel: QRect::center() lies half a pixel up and left of the true centre.
    const QRect available = screen->availableGeometry();
    move(available.x() + (available.width() - ClientWidth) / 2,
         available.y() + (available.height() - ClientHeight) / 2);
}

void TMainForm::StartReading() {
    Variables().ReleaseFolder =
        Variables().NamedFolder.isEmpty() ? ReleaseFolderFor(QDir::currentPath()) : Variables().NamedFolder;
    RecoverSave();
    // The index loads while the forms are built, then its thread takes groups until the
    // activation comes for them and shares what is left.
    groupsPrefetch_ = TGroupsPrefetch(Variables().ReleaseFolder);
    indexPrefetch_ = TIndexPrefetch::Start(Variables().ReleaseFolder, groupsPrefetch_.Share());
}

void TMainForm::FormCreate() {
    // The menu is never attached to this window, so there is no menu bar's height to take off:
    // the client area is 640 by 480 from the start.
    FComponents.emplace();
    CreateTitlebar();
    CreateBannerPresenter();
}

void TMainForm::RecoverSave() {
    // Before anything is read: a save stopped part-way is finished or undone first.
    const TRecovery recovery = RecoverInterruptedSave(Variables().ReleaseFolder);
    if (!recovery.Whole) catalogue_.NoteLoadFailure({recovery.File, recovery.Message});
    if (!recovery.Message.isEmpty()) ReportError(recovery.Message);
    // Then the files as they stand, before any is read: Save writes over none changed since.
    StampCatalogue(Variables().ReleaseFolder, catalogue_);
}

void TMainForm::CreateBannerPresenter() {
    unlistedBannerPresenter_ = std::make_unique<TBannerPresenter>(this, bannerImage, bannerTimer, catalogue_.Banners);
    BannerPresenter = unlistedBannerPresenter_.get();
    // Screen readers see the banner as a link named by its hint; pressing it runs its action.
    bannerImage->SetAccessibleRole(QAccessible::Link, [this](QObject*) {
        if (BannerPresenter) BannerPresenter->RunAction();
    });
    LoadBanners();
    BannerPresenter->Paint();
    AddComponent(unlistedBannerPresenter_.release());
    BannerPresenter->Start();
}

void TMainForm::LoadBanners() {
    const size_t failed = catalogue_.LoadFailures().size();
    try {
        LoadCatalogueBanners(Variables().ReleaseFolder, catalogue_);
    } catch (...) {
        PrintLoadFailures(failed);
        throw;
    }
    PrintLoadFailures(failed);
}

void TMainForm::CreateTitlebar() {
    auto titlebar = std::make_unique<TMyTitlebar>(this, bannerImage);
    titlebar->SetHeight(kTitleStripHeight);
    titlebar->Paint();
    AddComponent(titlebar.release());
}

void TMainForm::FormActivate() {
    // The caption and the groups show what could be read; a file that failed is noted, so that
    // Save cannot write over what it holds. A missing caption is no loss: Save writes one.
    LoadCaption();
    LoadGroups();
    // A broken index is reported, but costs the browser neither its group bar nor its first
    // group: the index view keeps the records read before the failure.
    try {
        LoadIndex();
    } catch (const std::exception&) {
        ReportError(catalogue_.LoadFailures().back().Message);
    }
    if (TfrmRepository* repository = frmRepository()) repository->cbOrderby->setCurrentIndex(0);
    TGroupsPresenter& groupBar = TGroupsPresenter::Instance();
    groupBar.Attach(coolPanel, imgCoolBg, this);
    groupBar.SelectGroup(0);
    ShowStartOrRemember();
}

void TMainForm::LoadCaption() {
    const size_t failed = catalogue_.LoadFailures().size();
    LoadCatalogueCaption(Variables().ReleaseFolder, catalogue_);
    PrintLoadFailures(failed);
    ShowCaption();
    setWindowTitle(lblCaption->text());
}

void TMainForm::ShowCaption() {
    lblCaption->setText(FromCatalogue(catalogue_.Caption));
    lblCaption->adjustSize();  // sizes itself to its caption
}

void TMainForm::LoadGroups() {
    const size_t failed = catalogue_.LoadFailures().size();
    groupsPrefetch_.LoadInto(Variables().ReleaseFolder, catalogue_);
    PrintLoadFailures(failed);
}

void TMainForm::LoadIndex() {
    // The boxes offer what was read, also when a record failed.
    try {
        LoadCatalogueIndex(Variables().ReleaseFolder, catalogue_, indexPrefetch_);
    } catch (...) {
        if (frmRepository()) TIndexPresenter::Instance().FillFilterBoxes();
        throw;
    }
    SearchSeries();
    if (frmRepository()) TIndexPresenter::Instance().FillFilterBoxes();
    LinkIndexToSeries();
}

void TMainForm::PrintLoadFailures(size_t first) const {
    const std::vector<TLoadFailure>& failures = catalogue_.LoadFailures();
    for (size_t i = first; i < failures.size(); ++i)
        std::fprintf(stderr, "discbrowser: %s\n", failures[i].Message.toLocal8Bit().constData());
    std::fflush(stderr);
}

void TMainForm::ActivateOnce() {
    if (activated_) return;
    activated_ = true;
    Guard([this] { FormActivate(); });
}

void TMainForm::FormDestroy() {
    unlistedBannerPresenter_.reset();
    BannerPresenter = nullptr;
    if (!FComponents) return;
    FreeComponents();
    FComponents.reset();
}

void TMainForm::FormCloseQuery(bool& CanClose) { CanClose = true; }

void TMainForm::AddComponent(TMyComponent* component) {
    if (!FComponents) FComponents.emplace();
    FComponents->emplace_back(component);
}

int TMainForm::ComponentCount() const { return FComponents ? static_cast<int>(FComponents->size()) : 0; }

TMyComponent* TMainForm::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) return nullptr;
    return (*FComponents)[static_cast<size_t>(index)].get();
}

void TMainForm::FreeComponents() {
    if (!FComponents) return;
    const int count = ComponentCount();
    for (int i = 0; i < count; ++i) (*FComponents)[static_cast<size_t>(i)].reset();
    FComponents->clear();
}

void TMainForm::bannerImageMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    const int count = ComponentCount();
    for (int i = 0; i < count; ++i) {
        TMyComponent* component = Components(i);
        if (component && component->Contains(X, Y)) component->MouseDown(Sender, Button, Shift, X, Y);
    }
    // The author's commands on the title strip; the strip itself ignores the right button.
    if (Button == TMouseButton::mbRight && 0 <= Y && Y <= kTitleStripHeight && mnuAuthoring)
        mnuAuthoring->popup(bannerImage->mapToGlobal(QPoint(X, Y)));
}

void TMainForm::bannerImageMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    const int count = ComponentCount();
    for (int i = 0; i < count; ++i) {
        TMyComponent* component = Components(i);
        if (component && component->Contains(X, Y)) component->MouseUp(Sender, Button, Shift, X, Y);
    }
}

void TMainForm::bannerImageMouseMove(QObject* Sender, TShiftState Shift, int X, int Y) {
    bannerImage->SetShowHint(false);
    const int count = ComponentCount();
    for (int i = 0; i < count; ++i) {
        TMyComponent* component = Components(i);
        if (!component) continue;
        if (component->Contains(X, Y)) {
            component->MouseMove(Sender, Shift, X, Y);
        } else {
            component->MouseOutside(Sender, Shift, X, Y);
        }
    }
}

void TMainForm::mnuileCloseClick() { Close(); }

int TMainForm::ShellOpen(const QString& Target, const QString& Parameters, const QString& Folder, int ShowMode) {
    return ::ShellOpen(Target, Parameters, Folder, ShowMode).Code;
}

int TMainForm::Top() const { return pos().y(); }
void TMainForm::SetTop(int top) { move(pos().x(), top); }
int TMainForm::Left() const { return pos().x(); }
void TMainForm::SetLeft(int left) { move(left, pos().y()); }

bool TMainForm::StartSystemMove() {
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) return false;
    QWindow* window = windowHandle();
    return window && window->startSystemMove();
}

void TMainForm::Close() { close(); }

bool TMainForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) ActivateOnce();
    return handled;
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A borderless window is not always given the focus when it first appears (no window
    // manager, or one that leaves focus where it was): its loading then follows its first
    // showing, once the event loop runs.
    if (!activated_) QTimer::singleShot(0, this, [this] { ActivateOnce(); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    Guard([&] { FormCloseQuery(canClose); });
    if (canClose) {
        event->accept();
    } else {
        event->ignore();
    }
}
