#include "app/DiscWindows.h"

#include "app/LibraryOpening.h"
#include "authoring/BannerDialog.h"
#include "authoring/CategoryDialog.h"
#include "authoring/CategoryListDialog.h"
#include "authoring/GroupsDialog.h"
#include "authoring/IndexDialog.h"
#include "platform/ErrorReport.h"
#include "platform/Variables.h"
#include "storage/CatalogueFiles.h"
#include "storage/Library.h"
#include "storage/RecentDiscs.h"
#include "views/ViewRepository.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

// In the order the program makes them; they go in the reverse order.
struct TDiscWindows::Forms {
    TMainForm mainForm;
    TbannerDialog bannerEditor;
    TcategoryDialog categoryEditor;
    TfrmRepository repository;
    TindexDialog indexEditor;
    TgroupsDialog groupsEditor;
    TForm1 categoryList;
};

TDiscWindows::TDiscWindows(TOpenedDisc disc, std::shared_ptr<const TLibrary> library, QString discPath)
    : disc_(std::move(disc)), library_(std::move(library)), discPath_(std::move(discPath)) {
    MakeForms();
}

TDiscWindows::~TDiscWindows() { LetGoOfFocus(); }

void TDiscWindows::LetGoOfFocus() {
    // The focus leaves while every form and view is whole: a view's focus handlers must not run
    // after it is gone, as they would when the focused widget went down with its window.
    if (QWidget* focused = QApplication::focusWidget(); focused && forms_ && focused->window() == &forms_->mainForm)
        focused->clearFocus();
}

TMainForm& TDiscWindows::Main() { return forms_->mainForm; }

void TDiscWindows::MakeForms() {
    Variables().NamedFolder = disc_.ReleaseFolder;
    forms_ = std::make_unique<Forms>();
    TMainForm& main = forms_->mainForm;
    main.OnOpenDisc = [this](const QString& path) { Replace(path); };
    main.OnOpenLibrary = [this](const QString& folder) { ReplaceByLibrary(folder); };
    main.OnOpenLibraryDisc = [this](const QString& path, TArrival arrival) {
        Open(path, library_, std::move(arrival));
    };
    main.Library = library_;
    main.DiscPath = discPath_;
    main.History = &history_;
}

void TDiscWindows::Replace(const QString& path) {
    const QFileInfo named(path);
    if (named.isDir() && !HoldsCatalogue(named.absoluteFilePath() + QLatin1Char('/')) && LooksLikeLibrary(path)) {
        ReplaceByLibrary(path);
        return;
    }
    // A disc of the library shown stays in it; any other leaves it.
    Open(path, library_ && library_->At(path) ? library_ : nullptr, {});
}

void TDiscWindows::ReplaceByLibrary(const QString& folder) {
    TLibraryOpening opening = OpenLibraryAt(folder);
    history_.clear();
    Open(opening.DiscPath, std::move(opening.Library), {});
    if (Variables().RemembersDiscs) RememberLibrary(folder);
}

void TDiscWindows::Open(const QString& path, std::shared_ptr<const TLibrary> library, TArrival arrival) {
    auto opened = std::make_shared<TOpenedDisc>(OpenDisc(path));
    if (!library) history_.clear();
    // The main window's own handler asked: it goes once that handler is over.
    QTimer::singleShot(0, this, [this, opened, library = std::move(library), path, arrival = std::move(arrival)] {
        library_ = library;
        discPath_ = library ? path : QString();
        Guard([&] { Swap(std::move(*opened), arrival); });
    });
}

void TDiscWindows::Swap(TOpenedDisc disc, TArrival arrival) {
    const QPoint place = Main().pos();
    const bool shown = Main().isVisible();
    LetGoOfFocus();
    forms_.reset();
    disc_ = std::move(disc);
    MakeForms();
    Main().move(place);
    if (shown) {
        Main().show();
        Main().activateWindow();
    }
    if (!arrival) return;
    // The place to arrive at is in the catalogue the activation loads.
    Main().ActivateOnce();
    arrival(Main());
}
