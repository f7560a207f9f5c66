#pragma once
// The main window: a borderless 640 by 480 window with the banner image across its top, the
// group panel on the left and room for the content pane. It owns the hot-spot components and
// hands them the banner image's mouse events.

#include "model/Catalogue.h"
#include "platform/MouseTypes.h"
#include "storage/CatalogueLoad.h"
#include "views/CatalogueViews.h"
#include "views/IndexPresenter.h"

#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class TBannerPresenter;
class TSaveTransaction;
class TCheckDialog;
class TImageControl;
class TMyComponent;
class TTimer;

class TKeysOverlay;
class TStartPanel;
struct TLibrary;

// A place to go back to: the disc, the group shown and, for the index, where its list stood.
struct TSeriesPlace {
    QString Disc;
    int Group = 0;
    TIndexPlace Index;
};

class TMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 640;
    static constexpr int ClientHeight = 480;
    // The title strip across the top of the banner image.
    static constexpr int kTitleStripHeight = 16;

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Designed controls.
    QWidget* bannerPanel;
    TImageControl* bannerImage;
    QLabel* lblCaption;
    TImageControl* Image1;
    QWidget* coolPanel;
    TImageControl* imgCoolBg;
    TTimer* bannerTimer;
    // The File menu, built but never attached: the browsing window shows no menu bar.
    std::unique_ptr<QMenuBar> MainMenu;
    QMenu* mnuFile;
    QAction* mnuFileSave;
    QAction* N2;
    QAction* Title1;
    QAction* N1;
    QAction* mnuileClose;

    // The component list; the window owns the components in it.
    void AddComponent(TMyComponent* component);
    int ComponentCount() const;
    // The component at the index, or null outside the list.
    TMyComponent* Components(int index) const;
    void FreeComponents();
    void CreateTitlebar();
    void CreateBannerPresenter();
    // The banner presenter; the same object as the second component once it could load.
    TBannerPresenter* BannerPresenter = nullptr;

    // The catalogue of the release folder, which the window's views show and Save writes.
    TCatalogue& Catalogue() { return catalogue_; }

    // Loaders of the catalogue in the release folder: what the first window shows.
    void LoadCaption();
    void LoadGroups();
    void LoadBanners();
    // The rest is read after the first window, in the background; what a command needs is read
    // at once when the background has not read it yet. Each waits only for what it names.
    void NeedGroup(int group);
    void NeedIndex();
    void NeedBanners();
    void NeedWholeCatalogue();
    // Whether the rest is read in the background after the first window; a screenshot, which
    // shows the first window alone, reads nothing more.
    static inline bool ReadsRestAhead = true;
    // Whether everything the catalogue files hold was read: a file that failed leaves part of
    // the catalogue out, and writing the catalogue back would lose it.
    bool CatalogueLoadedWhole() const { return catalogue_.LoadedWhole(); }
    // Whether every catalogue file has been read, the background's included.
    bool CatalogueReadWhole() const { return !load_ || load_->Whole(); }

    // Handlers.
    void FormCreate();
    void FormActivate();
    void FormDestroy();
    void FormCloseQuery(bool& CanClose);
    void bannerImageMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void bannerImageMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void bannerImageMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void mnuileCloseClick();
    void mnuFileSaveClick();
    void Title1Click();

    // The author's commands: the editors open modally on the catalogue in memory. Reached by
    // keyboard (Ctrl+S, Ctrl+T, Ctrl+B, Ctrl+G, Ctrl+E, Ctrl+Q) or a right click on the title
    // strip, since the browsing window shows no menu.
    void OpenBannerEditor();
    void OpenGroupEditor();
    void OpenCategoryEditor();
    QMenu* mnuAuthoring = nullptr;
    // The author's check (Ctrl+K): the disc's files and the catalogue in memory, listed in a
    // window that stays open beside this one.
    void CheckClick();
    TCheckDialog* checkDialog = nullptr;

    // The browsing keys beside the focus chain: Ctrl+1 to Ctrl+9 show the groups, Ctrl+Tab and
    // Ctrl+Shift+Tab step through the category tabs round, Ctrl+F puts the focus in the index's
    // keyword box (showing the index first), F1 shows the keys.
    TKeysOverlay* keysOverlay = nullptr;
    void StepCategoryTab(int delta);
    void FocusIndexKeyword();

    // Opening another disc: Ctrl+O asks for a folder or a disc image, the recent discs and a drop
    // name one. With edits not saved the author is asked first (Save, Discard, Cancel); then the
    // disc is handed to OnOpenDisc, which shows it in place of this window's.
    void OpenDiscClick();
    void OpenDiscPath(const QString& path);
    std::function<void(const QString&)> OnOpenDisc;
    QMenu* mnuRecent = nullptr;
    // Asks about edits not saved before the catalogue is left for `whereTo`: false when the
    // author cancels. A save refused or failed raises.
    bool MayLeaveDisc(const QString& whereTo);
    // Shown over the window while its folder holds no catalogue: opening a disc, the recent discs,
    // and starting a new catalogue here.
    TStartPanel* startPanel = nullptr;
    void NewCatalogueClick();

    // The series library the disc was opened from, and the disc as it was named; none for a disc
    // opened on its own. Given before the window is first activated.
    std::shared_ptr<const TLibrary> Library;
    QString DiscPath;
    // Where Back goes, the latest last; kept by whoever keeps the windows across discs.
    std::vector<TSeriesPlace>* History = nullptr;
    // Shows the library's disc at the path in place of this window's, then runs `arrival` on the
    // new window. Raises Exception when the disc cannot be opened.
    std::function<void(const QString& path, std::function<void(TMainForm&)> arrival)> OnOpenLibraryDisc;
    // Opens the library in the folder, at its newest disc.
    std::function<void(const QString& folder)> OnOpenLibrary;
    // A result of the index whose disc the library holds: that disc, at the result's program.
    void OpenIndexResult(int result);
    // Alt+Left and the mouse's back button: the disc and the search last left by a result.
    void GoBack();
    // Series...: asks for a library's folder and opens it.
    void SeriesClick();
    // Shows the program of that title (in a category of that name when one is) as a click on it
    // would; false when the catalogue holds none.
    bool ShowProgramNamed(std::string_view title, std::string_view category);
    void ShowIndexPlace(const TSeriesPlace& place);

    // Opens a program, document or address through the shell with this window as owner and the
    // default action; returns the shell's result (above 32 on success).
    int ShellOpen(const QString& Target, const QString& Parameters, const QString& Folder, int ShowMode);

    // The window's place on the screen, for the title strip's drag.
    int Top() const;
    void SetTop(int top);
    int Left() const;
    void SetLeft(int left);
    // Hands a drag to the window system where it places windows itself; false elsewhere.
    bool StartSystemMove();
    void Close();

    // Runs the activation's loading unless it has run: the window system reports activation on
    // every return of the focus, the catalogue is loaded on the first only.
    void ActivateOnce();
    bool Activated() const { return activated_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();
    void CreateAuthoringCommands();
    void CreateKeyboardCommands();
    void CreateDiscCommands();
    void CreateSeriesCommands();
    // With a library: its index in place of the disc's own, before the index view is made; then
    // the view told which results the library holds.
    void SearchSeries();
    void LinkIndexToSeries();
    void FillRecentMenu();
    // After the folder's files were read: a disc is remembered, a folder with no catalogue shows
    // the start panel.
    void ShowStartOrRemember();
    // The start panel goes as soon as the catalogue holds anything.
    void UpdateStartPanel();
    // Before an author's command changes the catalogue, and after it.
    void EditingBegins();
    void EditingEnded();
    void CenterOnScreen();
    void RecoverSave();
    void StartReading();
    // Starts reading the rest of the catalogue, taking each part in as it is read.
    void StartReadingRest();
    // Takes in the parts read so far, or those `take` waits for, and reports their failures as
    // the first window reports its own.
    void TakeLoadedParts(const std::function<TCatalogueLoad::TTaken()>& take);
    void IndexArrived(const std::optional<QString>& failure);
    // Writes the load failures recorded since the first given to standard error; no box is
    // shown for them.
    void PrintLoadFailures(size_t first) const;
    // Shows the catalogue's caption in the title strip.
    void ShowCaption();

    TCatalogue catalogue_;
    std::unique_ptr<TIndexTable> seriesIndex_;  // the library's index; it outlives the views
    TCatalogueViews views_{catalogue_};         // the views show this window's catalogue
    std::optional<std::vector<std::unique_ptr<TMyComponent>>> FComponents;
    // Holds the banner presenter until it joins the component list: when its banners fail to
    // load it never does, and is freed with the window all the same.
    std::unique_ptr<TBannerPresenter> unlistedBannerPresenter_;
    bool activated_ = false;
    std::unique_ptr<TCatalogueLoad> load_;  // the catalogue's load, going on after the first window
};
