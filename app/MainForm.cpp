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
    // The load's thread stops before anything it could tell of is gone.
    load_.reset();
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
    load_ = std::make_unique<TCatalogueLoad>(Variables().ReleaseFolder, catalogue_);
}

void TMainForm::StartReadingRest() {
    if (!load_ || !ReadsRestAhead) return;
    // Told on the load's thread; the parts are taken on this one.
    load_->Start([this] {
        QMetaObject::invokeMethod(
            this, [this] { Guard([this] { TakeLoadedParts([this] { return load_->TakeReady(); }); }); },
            Qt::QueuedConnection);
    });
}

void TMainForm::TakeLoadedParts(const std::function<TCatalogueLoad::TTaken()>& take) {
    const size_t failed = catalogue_.LoadFailures().size();
    const TCatalogueLoad::TTaken taken = take();
    // As at start-up: a group's failure and the banners' go to standard error, the index's is
    // told in its box alone; the banners' box follows.
    const std::vector<TLoadFailure>& failures = catalogue_.LoadFailures();
    for (size_t i = failed; i < failures.size(); ++i)
        if (failures[i].Saved) std::fprintf(stderr, "discbrowser: %s\n", failures[i].Message.toLocal8Bit().constData());
    std::fflush(stderr);
    if (taken.Index) IndexArrived(taken.IndexFailure);
    if (taken.BannersFailure) ReportError(*taken.BannersFailure);
}

void TMainForm::IndexArrived(const std::optional<QString>& failure) {
    // The boxes offer what was read, also when a record failed.
    if (!failure) SearchSeries();
    if (frmRepository()) TIndexPresenter::Instance().FillFilterBoxes();
    if (failure) {
        ReportError(*failure);
        return;
    }
    LinkIndexToSeries();
}

void TMainForm::NeedGroup(int group) {
    const TGroup* shown = catalogue_.Groups.Items(group);
    if (shown && shown->GroupType == kIndexGroup) NeedIndex();
    if (!load_ || load_->Shows(group)) return;
    TakeLoadedParts([&] { return load_->WaitForGroup(group); });
}

void TMainForm::NeedIndex() {
    if (!load_ || load_->HasIndex()) return;
    TakeLoadedParts([this] { return load_->WaitForIndex(); });
}

void TMainForm::NeedBanners() {
    if (!load_ || load_->HasBanners()) return;
    TakeLoadedParts([this] { return load_->WaitForBanners(); });
}

void TMainForm::NeedWholeCatalogue() {
    if (!load_ || load_->Whole()) return;
    TakeLoadedParts([this] { return load_->WaitForAll(); });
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
    // The first banner's picture is read with the list; the others by the first turn.
    BannerPresenter->BeforeTurn = [this] { NeedBanners(); };
    BannerPresenter->Start();
}

void TMainForm::LoadBanners() {
    const size_t failed = catalogue_.LoadFailures().size();
    try {
        load_->LoadBanners();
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
    // The first window: the caption, the group bar and the first group, with what could be read;
    // a file that failed is noted, so that Save cannot write over what it holds. A missing caption
    // is no loss: Save writes one.
    LoadCaption();
    LoadGroups();
    if (TfrmRepository* repository = frmRepository()) repository->cbOrderby->setCurrentIndex(0);
    TGroupsPresenter& groupBar = TGroupsPresenter::Instance();
    // A group is shown once what it shows is read: the first at once, another when it is asked for.
    groupBar.BeforeShow = [this](int group) { NeedGroup(group); };
    groupBar.Attach(coolPanel, imgCoolBg, this);
    groupBar.SelectGroup(0);
    ShowStartOrRemember();
    // The rest once the first window is on the screen.
    QTimer::singleShot(0, this, [this] { Guard([this] { StartReadingRest(); }); });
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
    load_->LoadGroupList();
    // A category group's first picture is read with it; an index group needs the index, whose
    // failure is told in its box and costs the browser neither its group bar nor its first group.
    if (const TGroup* first = catalogue_.Groups.Items(0); first && first->GroupType == kCategoryGroup)
        load_->LoadFirstGroup(0);
    PrintLoadFailures(failed);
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
