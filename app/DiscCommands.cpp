// Opening another disc from the main window: Ctrl+O, the recent discs, a drop; the start panel
// of a folder without a catalogue; and the question about edits not saved.

#include "app/MainForm.h"
#include "app/StartPanel.h"
#include "platform/Codepage.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Variables.h"
#include "storage/CatalogueFiles.h"
#include "storage/Library.h"
#include "storage/RecentDiscs.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>

namespace {

// The one local folder or file a drag carries; empty for anything else.
QString DroppedPath(const QMimeData* data) {
    // A drag of two files is refused whole, rather than opening the first and dropping the other
    // silently.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return {};
    // The path must exist at this moment as a folder or a file. It is made absolute so that it
    // means the same whatever the current folder is later.
    const QFileInfo file(url.toLocalFile());
    return file.isDir() || file.isFile() ? file.absoluteFilePath() : QString();
}

// The disc a release folder shows: the folder, or the image file.
QString DiscPathOf(const QString& releaseFolder) { return QDir::cleanPath(releaseFolder); }

}  // namespace

// Puts the disc commands at the top of the authoring menu, so mnuAuthoring must exist by then:
// CreateAuthoringCommands() has to run before this.
void TMainForm::CreateDiscCommands() {
    setAcceptDrops(true);
    auto* open = new QAction(QStringLiteral("Open a disc or disc image..."), this);
    open->setObjectName(QStringLiteral("actOpenDisc"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    open->setShortcutContext(Qt::WindowShortcut);
    addAction(open);
    connect(open, &QAction::triggered, this, [this] { Guard([this] { OpenDiscClick(); }); });
    mnuRecent = new QMenu(QStringLiteral("Recent discs"), this);
    mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
    connect(mnuRecent, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    // Each insertion goes in front of the action that was first, so the order of the calls is the
    // order shown: open, recent discs, separator, then the older entries. With an empty menu,
    // value(0) is null and the insertions simply append.
    QAction* first = mnuAuthoring->actions().value(0);
    mnuAuthoring->insertAction(first, open);
    mnuAuthoring->insertMenu(first, mnuRecent);
    mnuAuthoring->insertSeparator(first);
}

// Runs each time the submenu is about to show, so it follows discs remembered and paths that came
// or went while the window was open.
void TMainForm::FillRecentMenu() {
    mnuRecent->clear();
    const QList<TRecentDisc> discs = RecentDiscs();
    for (const TRecentDisc& disc : discs) {
        const QString caption = disc.ShownName();
        QAction* action = mnuRecent->addAction(QStringLiteral("%1  (%2)").arg(caption, disc.Path));
        // A disc whose path is missing now, such as one on an unplugged drive, stays listed but
        // cannot be chosen.
        action->setEnabled(QFileInfo::exists(disc.Path));
        // The path is copied into the handler, because the list that disc refers to is gone by the
        // time the entry is clicked.
        connect(action, &QAction::triggered, this, [this, path = disc.Path] { Guard([&] { OpenDiscPath(path); }); });
    }
    if (discs.isEmpty()) mnuRecent->addAction(QStringLiteral("No discs yet"))->setEnabled(false);
}

void TMainForm::OpenDiscClick() {
    // The dialog starts in the folder that holds the current disc, so its neighbours are in view.
    // Cleaning the path matters: "/discs/12/" becomes "/discs/12", whose absolutePath() is
    // "/discs"; with the slash left on, it would be the disc's own folder.
    const QString here = DiscPathOf(Variables().ReleaseFolder);
    const std::optional<QString> chosen = Dialogs().OpenDisc(
        this, QStringLiteral("Open a disc or disc image"), QFileInfo(here).absolutePath(), [](const QString& folder) {
            // A disc, or a library of discs: Open takes the folder rather than entering it.
            return HoldsCatalogue(folder + QLatin1Char('/')) || LooksLikeLibrary(folder);
        });
    if (chosen) OpenDiscPath(*chosen);
}

// Tells whether the disc shown may be replaced, asking only when there are unsaved edits. Save and
// Discard both give true; Cancel, or any other answer, gives false.
bool TMainForm::MayLeaveDisc(const QString& whereTo) {
    if (!catalogue_.HasUnsavedEdits()) return true;
    const int answer = Dialogs().Ask(
        this, ApplicationTitle(),
        QStringLiteral("The catalogue \"%1\" has changes that are not saved. Save them before opening %2?")
            .arg(FromCatalogue(catalogue_.Caption), whereTo),
        {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")});
    if (answer == 0) mnuFileSaveClick();  // a save refused or failed raises, and the disc stays
    return answer == 0 || answer == 1;
}

// The dialog, the recent discs, a drop and the start panel all come through here, so each of them
// asks about unsaved edits before the disc is replaced. Without a handler in OnOpenDisc nothing is
// opened.
void TMainForm::OpenDiscPath(const QString& path) {
    if (MayLeaveDisc(path) && OnOpenDisc) OnOpenDisc(path);
}

// A drag left unaccepted here is refused by Qt, so the pointer shows it and no drop follows.
void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedPath(event->mimeData()).isEmpty()) return;
    event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QString path = DroppedPath(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    Guard([&] { OpenDiscPath(path); });
}

// A folder with a catalogue is remembered, if the program remembers discs at all; one without gets
// the start panel. The name remembered is the caption in catalogue_, so the catalogue must be
// loaded before this runs.
void TMainForm::ShowStartOrRemember() {
    const QString folder = Variables().ReleaseFolder;
    if (HoldsCatalogue(folder)) {
        if (Variables().RemembersDiscs) RememberDisc(DiscPathOf(folder), FromCatalogue(catalogue_.Caption));
        return;
    }
    startPanel = new TStartPanel(this, DiscPathOf(folder));
    startPanel->OnOpen = [this] { OpenDiscClick(); };
    startPanel->OnOpenRecent = [this](const QString& path) { OpenDiscPath(path); };
    startPanel->OnNewCatalogue = [this] { NewCatalogueClick(); };
    startPanel->OnOpenSeries = [this] { SeriesClick(); };
    // Covers everything below the banner, which stays visible; raise() then puts the panel above
    // the other children of the window.
    startPanel->setGeometry(0, bannerPanel->height(), ClientWidth, ClientHeight - bannerPanel->height());
    startPanel->show();
    startPanel->raise();
    startPanel->TakeFocus();
}

void TMainForm::NewCatalogueClick() {
    if (startPanel) startPanel->hide();
    // A catalogue starts with its groups.
    OpenGroupEditor();
}

// Only hides the panel and does not bring it back. One group, one banner or a caption other than
// the default is enough, so setting the title alone already closes it.
void TMainForm::UpdateStartPanel() {
    if (!startPanel || startPanel->isHidden()) return;
    const bool holdsAnything = catalogue_.Groups.Count() > 0 || catalogue_.Banners.Count() > 0 ||
                               catalogue_.Caption != TCatalogue::kDefaultCaption;
    if (holdsAnything) startPanel->hide();
}

void TMainForm::EditingBegins() { catalogue_.NoteEditingBegins(); }

// The editors and the title command call this after their change, which is the moment an empty
// catalogue may have gained its first content.
void TMainForm::EditingEnded() { UpdateStartPanel(); }
