#include "app/DiscWindows.h"

#include "app/MainForm.h"
#include "authoring/BannerDialog.h"
#include "authoring/CategoryDialog.h"
#include "authoring/CategoryListDialog.h"
#include "authoring/GroupsDialog.h"
#include "authoring/IndexDialog.h"
#include "platform/ErrorReport.h"
#include "platform/Variables.h"
#include "views/ViewRepository.h"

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

TDiscWindows::TDiscWindows(TOpenedDisc disc) : disc_(std::move(disc)) { MakeForms(); }

TDiscWindows::~TDiscWindows() = default;

TMainForm& TDiscWindows::Main() { return forms_->mainForm; }

void TDiscWindows::MakeForms() {
    Variables().NamedFolder = disc_.ReleaseFolder;
    forms_ = std::make_unique<Forms>();
    forms_->mainForm.OnOpenDisc = [this](const QString& path) { Replace(path); };
}

void TDiscWindows::Replace(const QString& path) {
    auto opened = std::make_shared<TOpenedDisc>(OpenDisc(path));
    // The main window's own handler asked: it goes once that handler is over.
    QTimer::singleShot(0, this, [this, opened] { Guard([&] { Swap(std::move(*opened)); }); });
}

void TDiscWindows::Swap(TOpenedDisc disc) {
    const QPoint place = Main().pos();
    const bool shown = Main().isVisible();
    forms_.reset();
    disc_ = std::move(disc);
    MakeForms();
    Main().move(place);
    if (!shown) return;
    Main().show();
    Main().activateWindow();
}
