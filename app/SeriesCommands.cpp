// The series library from the main window: a result of the index opens its disc at its program,
// Back (Alt+Left, the mouse's back button) returns to the search it came from, and Series...
// opens a library.

#include "app/MainForm.h"
#include "model/Groups.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/FocusStop.h"
#include "storage/Library.h"
#include "storage/RecentDiscs.h"
#include "storage/SeriesIndex.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <cstdio>

namespace {

// The mouse's back button anywhere over the window goes back, as Alt+Left does.
class TBackButton : public QObject {
public:
    // Installed on the application, the filter sees a press before the widget under the mouse
    // does. The form owns it.
    TBackButton(TMainForm* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Events for objects that are not widgets pass on, and so do presses in other top-level
        // windows: a form's filter answers for its own window.
        if (!widget || widget->window() != form_ || static_cast<QMouseEvent*>(event)->button() != Qt::BackButton)
            return false;
        Guard([this] { form_->GoBack(); });
        // Swallowed even when the history is empty, so the widget under the mouse does not see a
        // back press.
        return true;
    }

private:
    TMainForm* form_;
};

}  // namespace

void TMainForm::CreateSeriesCommands() {
    auto* back = new QAction(QStringLiteral("Back to the search"), this);
    back->setObjectName(QStringLiteral("actBack"));
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    back->setShortcutContext(Qt::WindowShortcut);
    addAction(back);
    connect(back, &QAction::triggered, this, [this] { Guard([this] { GoBack(); }); });
    new TBackButton(this);

    auto* series = new QAction(QStringLiteral("Series..."), this);
    series->setObjectName(QStringLiteral("actSeries"));
    connect(series, &QAction::triggered, this, [this] { Guard([this] { SeriesClick(); }); });
    mnuAuthoring->insertAction(mnuRecent->menuAction(), series);
}

// The failures go to standard error whether or not an index came back; without one, the present
// search stays as it is.
void TMainForm::SearchSeries() {
    if (!Library) return;
    TSeriesIndex series = LoadSeriesIndex(*Library, Library->At(DiscPath), catalogue_.Index);
    for (const QString& failure : series.Failures)
        std::fprintf(stderr, "discbrowser: %s\n", failure.toLocal8Bit().constData());
    std::fflush(stderr);
    if (!series.Index) return;
    seriesIndex_ = std::move(series.Index);
    views_.SearchSeries(seriesIndex_.get());
}

void TMainForm::LinkIndexToSeries() {
    if (!Library || !frmRepository()) return;
    TIndexPresenter& index = TIndexPresenter::Instance();
    index.Library = Library.get();
    index.OnOpenResult = [this](int result) { Guard([&] { OpenIndexResult(result); }); };
}

// Finds the disc by the result's "cd" value, notes the present place, then goes to the program:
// directly when that disc is shown, otherwise through OnOpenLibraryDisc, which is handed arrive
// with the path.
void TMainForm::OpenIndexResult(int result) {
    TIndexPresenter& index = TIndexPresenter::Instance();
    const TLibraryDisc* disc = Library ? Library->Numbered(DiscNumberOf(index.ResultValue(result, "cd"))) : nullptr;
    if (!disc) return;
    // Taken before any move, because ShowProgramNamed selects another group and ShownGroup would
    // then no longer tell where the search stood.
    const TSeriesPlace here{DiscPath, TGroupsPresenter::Instance().ShownGroup(), index.Place()};
    // The title and category are copied into strings of their own, so arrive does not depend on
    // this index still being there when it runs.
    auto arrive = [title = std::string(index.ResultValue(result, "title")),
                   category = std::string(index.ResultValue(result, "category"))](TMainForm& form) {
        form.ShowProgramNamed(title, category);
    };
    if (SameDiscPath(disc->Path, DiscPath)) {
        if (History) History->push_back(here);
        arrive(*this);
        return;
    }
    if (!MayLeaveDisc(disc->Path) || !OnOpenLibraryDisc) return;
    OnOpenLibraryDisc(disc->Path, arrive);  // raises when the disc cannot be opened: nothing to go back to
    if (History) History->push_back(here);
}

// Reads the last place but takes it off only after the opening has returned: a refusal from
// MayLeaveDisc or a raise from OnOpenLibraryDisc leaves it there for another try.
void TMainForm::GoBack() {
    if (!History || History->empty()) return;
    const TSeriesPlace place = History->back();
    auto arrive = [place](TMainForm& form) { form.ShowIndexPlace(place); };
    if (SameDiscPath(place.Disc, DiscPath)) {
        History->pop_back();
        arrive(*this);
        return;
    }
    if (!MayLeaveDisc(place.Disc) || !OnOpenLibraryDisc) return;
    OnOpenLibraryDisc(place.Disc, arrive);
    History->pop_back();
}

// Returns false and leaves the selection alone when the title is not found. Say it stands at group
// 0, category 2, program 5 under another category name, and at group 1, category 0, program 3
// under the wanted one: byTitle keeps 0, 2, 5, byBoth becomes 1, 0, 3 and wins.
bool TMainForm::ShowProgramNamed(std::string_view title, std::string_view category) {
    // The program of that title in a category of that name; failing that, of that title anywhere.
    struct TFound {
        int group = -1, category = -1, program = -1;
    };
    TFound byTitle, byBoth;
    for (int g = 0; g < catalogue_.Groups.Count() && byBoth.group < 0; ++g) {
        TGroup* group = catalogue_.Groups.Items(g);
        if (group->GroupType != kCategoryGroup) continue;
        NeedGroup(g);  // read now when the load has not come to it yet
        for (int c = 0; c < group->CategoryCount() && byBoth.group < 0; ++c) {
            TCategory* shown = group->Categories(c);
            for (int p = 0; p < shown->Count(); ++p) {
                if (shown->Items(p)->Title() != title) continue;
                if (byTitle.group < 0) byTitle = {g, c, p};
                if (shown->Name == category) {
                    byBoth = {g, c, p};
                    // Leaves the program loop; the byBoth.group tests in the two outer loops then
                    // end those too, so no further group is read.
                    break;
                }
            }
        }
    }
    const TFound found = byBoth.group >= 0 ? byBoth : byTitle;
    if (found.group < 0) return false;
    TGroupsPresenter::Instance().SelectGroup(found.group);
    TCategoryPresenter& view = TCategoryPresenter::Instance();
    // StepTab is given a distance, not an index: from CategoryIndex 1 to category 4 it is 3. The
    // group is selected first, since the category was counted within it.
    view.StepTab(found.category - view.CategoryIndex, false);
    view.SelectProgram(found.program);
    if (TfrmRepository* repository = frmRepository()) repository->stopPrograms->setFocus(Qt::OtherFocusReason);
    return true;
}

void TMainForm::ShowIndexPlace(const TSeriesPlace& place) {
    TGroupsPresenter::Instance().SelectGroup(place.Group);
    TfrmRepository* repository = frmRepository();
    const TGroup* group = place.Group >= 0 ? catalogue_.Groups.Items(place.Group) : nullptr;
    if (!repository || !group || group->GroupType != kIndexGroup) return;
    TIndexPresenter::Instance().RestorePlace(place.Index);
    repository->stopResults->setFocus(Qt::OtherFocusReason);
}

void TMainForm::SeriesClick() {
    const QList<QString> libraries = RecentLibraries();
    const QString start = libraries.isEmpty() ? QDir::homePath() : libraries.front();
    const std::optional<QString> chosen = Dialogs().OpenFolder(this, QStringLiteral("Open a series library"), start);
    // A cancelled dialog gives no value and stops here, before MayLeaveDisc is asked.
    if (!chosen || !MayLeaveDisc(*chosen) || !OnOpenLibrary) return;
    OnOpenLibrary(*chosen);
}
