/*
 * Paints a group's category tabs, the scrolling program list and the selected program's details
 * into the repository's background picture, and turns mouse, wheel and key input into a new
 * selection. The selection is CategoryIndex plus the list's top index and SelectedRow. Changes of
 * it go through DrawTabs or DrawList, which take a position, select what lies under it and
 * repaint; DrawTabs goes on to DrawList, and that to the scroller and the details. Show binds the
 * handlers and draws the first tab; while Group is null the drawing methods return at once.
 */
#include "views/CategoryPresenter.h"

#include "model/Groups.h"
#include "platform/ClickBinding.h"
#include "platform/Codepage.h"
#include "platform/DiscPath.h"
#include "platform/Exceptions.h"
#include "platform/FocusStop.h"
#include "platform/ImageControl.h"
#include "platform/Shell.h"
#include "platform/SpeedButton.h"
#include "platform/Variables.h"
#include "views/CategoryLayout.h"
#include "views/DesignedControls.h"
#include "views/ShellFailure.h"
#include "views/ViewRepository.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Holds the one instance and stays empty until Instance fills it. After FreeInstance, references
// from earlier Instance calls dangle, and the next call builds a new view.
std::unique_ptr<TCategoryPresenter>& Slot() {
    static std::unique_ptr<TCategoryPresenter> instance;
    return instance;
}

TfrmRepository& Repository() { return *frmRepository(); }

TBitmap& Background() { return Repository().imgCatBack->Picture(); }

QString Text(const std::string& catalogue) { return FromCatalogue(catalogue); }

void SetFont(TCanvas& canvas, int pixels) {
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = pixels;
    canvas.Font.Bold = true;
}

// A program's title in a row of the list, on the given background.
TBitmap Row(const TBitmap& base, const QColor& background, const QString& title) {
    // Painted on a copy because DrawList uses the base again: the same blank serves each row, and
    // the highlight picture belongs to the repository.
    TBitmap row(base);
    TCanvas& canvas = row.Canvas();
    SetFont(canvas, kTitlePixels);
    canvas.Font.Color = Qt::black;
    canvas.Brush.Color = background;
    canvas.TextOut(2, 5, title);
    return row;
}

// The left edge of a group's tab in the strip as it is laid out.
int TabLeft(TGroup* group, int index) {
    // The text width plus 12 leads to the next tab, as in DrawTabs, and the two must stay alike.
    // With names 40 and 60 pixels wide the tabs start at 2, 54 and 126.
    TBitmap measure(1, 1);
    SetFont(measure.Canvas(), kTabPixels);
    int left = kFirstTabLeft;
    for (int i = 0; i < index; ++i) left += measure.Canvas().TextWidth(Text(group->Categories(i)->Name)) + 12;
    return left;
}

int TabWidth(TGroup* group, int index) {
    TBitmap measure(1, 1);
    SetFont(measure.Canvas(), kTabPixels);
    return measure.Canvas().TextWidth(Text(group->Categories(index)->Name)) + 10;
}

void Mark(QLabel* label, bool marked) {
    QFont font = label->font();
    font.setBold(marked);
    label->setFont(font);
    SetLabelColor(label, marked ? kMarkedColor : kDimmedColor);
}

// Screen readers hear the values that colour and the marker show, with their captions.
void NameMarkedValues(TfrmRepository& r, const TProgram& p) {
    // The first flag that is set wins, in the same order as in ShowDetails; if the orders
    // differed, a program both demo and shareware would be read out as one licence and shown as
    // another.
    const QLabel* licence = p.Demo()        ? r.lblDemo
                            : p.Shareware() ? r.lblShareware
                            : p.Freeware()  ? r.lblFreeware
                                            : r.lblOstalo;
    r.Label2->setAccessibleName(QStringLiteral("licenca: ") + licence->text());
    QStringList systems;
    const std::pair<bool, QLabel*> shown[] = {{p.Win9x(), r.lblWin9x},
                                              {p.WinNt(), r.lblWinNt},
                                              {p.Win2k(), r.lblWin2k},
                                              {p.WinMe(), r.lblWinMe},
                                              {p.WinXp(), r.lblWinXp}};
    for (const auto& [marked, label] : shown)
        if (marked) systems << label->text();
    r.lblOS->setAccessibleName(QStringLiteral("OS: ") +
                               (systems.isEmpty() ? QStringLiteral("-") : systems.join(QStringLiteral(", "))));
    r.Label4->setAccessibleName(QStringLiteral("deinstalacija: ") +
                                (p.Uninstall() ? QStringLiteral("da") : QStringLiteral("ne")));
}

}  // namespace

TCategoryPresenter& TCategoryPresenter::Instance() {
    if (!Slot()) Slot() = std::make_unique<TCategoryPresenter>();
    return *Slot();
}

void TCategoryPresenter::FreeInstance() { Slot().reset(); }

TCategoryPresenter::TCategoryPresenter() : list_(kProgramListPane) {}

TCategoryPresenter::~TCategoryPresenter() {
    // The repository's controls outlive this view: nothing of it may stay bound to them.
    TfrmRepository* repository = frmRepository();
    if (!repository) return;
    repository->imgCatBack->SetOnWheel(nullptr);
    repository->stopTabs->Unbind();
    repository->stopPrograms->Unbind();
}

// Checks nothing: callers must make sure that Group is set and has a category at CategoryIndex.
TCategory* TCategoryPresenter::CurrentCategory() const { return Group->Categories(CategoryIndex); }

TProgram* TCategoryPresenter::SelectedProgram() const { return CurrentCategory()->Items(TopIndex() + SelectedRow); }

void TCategoryPresenter::Show() {
    if (Group) {
        if (Group->CategoryCount() == 0) Group->Categories(Group->AddNewCategory())->Name = "kategorija1";
        CategoryIndex = 0;
    }
    // Another group's tabs take the places of the last one's: readers hear their names again.
    BindStops();
    Repository().stopTabs->ItemsChanged();
    // Comes after BindStops: drawing notifies both focus stops, and their callbacks must be this
    // view's by then.
    SelectFirstTab();
    TfrmRepository& repository = Repository();
    repository.imgCatBack->SetOnMouseDown(
        [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) { BackgroundMouseDown(s, b, sh, x, y); });
    repository.imgCatBack->SetOnDblClick([this](QObject* s) { BackgroundDblClick(s); });
    repository.imgCatBack->SetOnMouseMove(
        [this](QObject* s, TShiftState sh, int x, int y) { BackgroundMouseMove(s, sh, x, y); });
    BindClick(repository.lblURL, [this](QObject* s) { UrlClick(s); });
    repository.btnInstall->SetOnClick([this](QObject* s) { InstallClick(s); });
    repository.imgCatBack->SetOnWheel([this](QObject*, int rows, int x, int y) {
        if (InProgramList(x, y) || InScroller(x, y)) ScrollBy(rows);
    });
}

void TCategoryPresenter::Hide() {
    Repository().imgCatBack->SetOnMouseDown(nullptr);
    Repository().imgCatBack->SetOnWheel(nullptr);
}

// The callbacks read the group, tab and page when they are called, so a change of selection needs
// no new binding. They capture this view and must be unbound before it goes. Subtracting the
// stop's x or y turns picture coordinates into the stop's own.
void TCategoryPresenter::BindStops() {
    TFocusStop* tabs = Repository().stopTabs;
    tabs->OnKey = [this](QKeyEvent* e) { return TabStripKey(e); };
    tabs->ItemCount = [this] { return Group ? Group->CategoryCount() : 0; };
    tabs->ItemName = [this](int i) { return Text(Group->Categories(i)->Name); };
    tabs->CurrentItem = [this] { return Group ? CategoryIndex : -1; };
    tabs->MarkRect = [this, tabs]() -> QRect {
        if (!Group || Group->CategoryCount() == 0) return {};
        return QRect(SelectedTabLeft - tabs->x(), 0, TabWidth(Group, CategoryIndex), kTabHeight);
    };
    tabs->ItemRect = [this, tabs](int i) -> QRect {
        if (!Group || i < 0 || i >= Group->CategoryCount()) return {};
        return QRect(TabLeft(Group, i) - tabs->x(), 0, TabWidth(Group, i), kTabHeight);
    };
    TFocusStop* programs = Repository().stopPrograms;
    programs->OnKey = [this](QKeyEvent* e) { return ProgramListKey(e); };
    programs->ItemCount = [this] { return Group && Group->CategoryCount() > 0 ? CurrentCategory()->Count() : 0; };
    programs->ItemName = [this](int i) { return Text(CurrentCategory()->ItemAt(i)->Title()); };
    programs->CurrentItem = [this] {
        return Group && Group->CategoryCount() > 0 && CurrentCategory()->Count() > 0 ? SelectedIndex() : -1;
    };
    programs->MarkRect = [this, programs]() -> QRect {
        if (!Group || Group->CategoryCount() == 0 || CurrentCategory()->Count() == 0) return {};
        return QRect(0, RowTop(SelectedRow) - programs->y(), kListWidth, kRowHeight);
    };
    programs->ItemRect = [this, programs](int i) -> QRect {
        // Items off the page get an empty rectangle. With top index 5, item 7 is row 2, which
        // starts at 23 + 2 * 26 = 75.
        const int row = i - TopIndex();
        if (row < 0 || row >= kVisibleRows) return {};
        return QRect(0, RowTop(row) - programs->y(), kListWidth, kRowHeight);
    };
}

void TCategoryPresenter::SelectProgram(int index) {
    if (!Group || Group->CategoryCount() == 0) return;
    const int count = CurrentCategory()->Count();
    if (count == 0) return;
    // Callers may pass any number: page up from program 3 gives -9 and lands on 0, and End passes
    // the largest int and lands on the last program.
    index = std::clamp(index, 0, count - 1);
    list_.ScrollIntoView(index, count);
    // Computed after the scrolling, which may have changed the top index: if index 13 brings the
    // top to 1, the row is 12.
    SelectedRow = index - TopIndex();
    DrawList(3, RowTop(SelectedRow) + 1);
}

void TCategoryPresenter::StepTab(int delta, bool wrap) {
    if (!Group || Group->CategoryCount() == 0) return;
    const int count = Group->CategoryCount();
    // C++ gives a negative remainder for a negative number, so count is added before the second
    // one: from tab 0 of 4, a step of -1 gives -1, then 3. Without wrap the step stops at the
    // first or last tab.
    const int next =
        wrap ? ((CategoryIndex + delta) % count + count) % count : std::clamp(CategoryIndex + delta, 0, count - 1);
    // When the tab stays the same nothing is redrawn, so the list keeps its scroll position, which
    // DrawTabs would send to the top.
    if (next == CategoryIndex) return;
    CategoryIndex = next;
    Redraw();
}

void TCategoryPresenter::ScrollBy(int rows) {
    if (!Group || Group->CategoryCount() == 0) return;
    // The rows really moved, not those asked for, shift the highlight. From row 4, a move of 3
    // gives row 1 with the same program; a move of 6 gives -2, held at row 0 on another program.
    const int moved = list_.ScrollBy(rows, CurrentCategory()->Count());
    if (moved == 0) return;
    // As a step of the arrows: the highlight stays on its program while that is on the page.
    SelectedRow = std::clamp(SelectedRow - moved, 0, kVisibleRows - 1);
    // A y of 3 lies above the first row at 23, so no row is hit and the selected row stays.
    DrawList(3, 3);
}

bool TCategoryPresenter::ProgramListKey(QKeyEvent* event) {
    // The keypad flag is masked out so that the keypad's arrows and Enter work too; with Shift,
    // Ctrl or Alt the key is reported as not handled.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int page = kProgramListPane.PageStep;
    switch (event->key()) {
        case Qt::Key_Up: SelectProgram(SelectedIndex() - 1); return true;
        case Qt::Key_Down: SelectProgram(SelectedIndex() + 1); return true;
        case Qt::Key_PageUp: SelectProgram(SelectedIndex() - page); return true;
        case Qt::Key_PageDown: SelectProgram(SelectedIndex() + page); return true;
        case Qt::Key_Home: SelectProgram(0); return true;
        case Qt::Key_End: SelectProgram(std::numeric_limits<int>::max()); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // As a double click on the selected row.
            if (Group && Group->CategoryCount() > 0 && CurrentCategory()->Count() > 0)
                InstallClick(Repository().stopPrograms);
            return true;
        case Qt::Key_Left: StepTab(-1, false); return true;
        case Qt::Key_Right: StepTab(1, false); return true;
        default: return false;
    }
}

bool TCategoryPresenter::TabStripKey(QKeyEvent* event) {
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    switch (event->key()) {
        case Qt::Key_Left: StepTab(-1, false); return true;
        case Qt::Key_Right: StepTab(1, false); return true;
        case Qt::Key_Home: StepTab(-CategoryIndex, false); return true;
        case Qt::Key_End: StepTab(Group ? Group->CategoryCount() - 1 - CategoryIndex : 0, false); return true;
        default: return false;
    }
}

void TCategoryPresenter::SelectFirstTab() {
    SelectedTabLeft = kFirstTabLeft;
    DrawTabs(kFirstTabLeft);
}

void TCategoryPresenter::Redraw() {
    if (!Group || Group->CategoryCount() == 0) return;
    CategoryIndex = std::clamp(CategoryIndex, 0, Group->CategoryCount() - 1);
    // The current tab's left edge as the strip will lay it out now: names may have changed.
    const int left = TabLeft(Group, CategoryIndex);
    SelectedTabLeft = left;
    // Passing the tab's own left edge makes DrawTabs find the same tab again, even one with an
    // empty name, whose hit zone is a single pixel column.
    DrawTabs(left);
}

void TCategoryPresenter::BackgroundMouseDown(QObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != TMouseButton::mbLeft) return;
    // A click on the tabs or the list gives it the keys too, as in any list of the desktop.
    if (InTabStrip(X, Y)) {
        DrawTabs(X);
        Repository().stopTabs->setFocus(Qt::MouseFocusReason);
    }
    if (InProgramList(X, Y)) {
        DrawList(X, Y);
        Repository().stopPrograms->setFocus(Qt::MouseFocusReason);
    }
    if (InScroller(X, Y)) ScrollerClick(X, Y);
}

// The double click handler gets no coordinates, so the last pointer position is kept for it here.
void TCategoryPresenter::BackgroundMouseMove(QObject*, TShiftState, int X, int Y) {
    LastMouseX = X;
    LastMouseY = Y;
}

void TCategoryPresenter::BackgroundDblClick(QObject* Sender) {
    if (!InProgramList(LastMouseX, LastMouseY)) return;
    DrawList(LastMouseX, LastMouseY);
    // DrawList leaves HighlightTop alone when no row is hit. With HighlightTop at 75, a double
    // click at 200 in the empty space is 125 away and starts nothing, while one at 80 goes on to
    // InstallClick.
    if (LastMouseY - HighlightTop < kRowHeight) InstallClick(Sender);
}

// Selects the tab under x and repaints the strip, then the list and the details. An x on no tab,
// such as one in a gap, keeps the current tab but still sends the list to the top.
void TCategoryPresenter::DrawTabs(int x) {
    if (!Group) return;  // the group was deleted: nothing to show
    TBitmap& back = Background();
    back.Canvas().Brush.Color = Qt::white;
    back.Canvas().FillRect(kTabStrip);
    int left = kFirstTabLeft;
    int hit = 0;
    for (int i = 0; i < Group->CategoryCount(); ++i) {
        const QString name = Text(Group->Categories(i)->Name);
        // The bitmap starts at 1 x 1 because its size depends on the measured name; the text drawn
        // below relies on this font outlasting SetSize.
        TBitmap tab(1, 1);
        SetFont(tab.Canvas(), kTabPixels);
        const int w = tab.Canvas().TextWidth(name);
        tab.SetSize(w + 10, kTabHeight);
        TCanvas& canvas = tab.Canvas();
        canvas.Brush.Color = Qt::white;
        if (left <= x && x <= left + w) {
            CategoryIndex = i;
            hit = left;
            canvas.Font.Color = kWindowText;
        } else {
            canvas.Font.Color = kDimTabText;
        }
        canvas.FillRect(QRect(0, 0, tab.Width(), tab.Height()));
        canvas.TextOut(3, 2, name);
        back.Canvas().Draw(left, kTabStrip.top(), tab);
        left += w + 12;
    }
    if (Group->CategoryCount() == 0) return;
    const QString current = Text(CurrentCategory()->Name);
    TBitmap pill(1, 1);
    SetFont(pill.Canvas(), kTabPixels);
    pill.SetSize(pill.Canvas().TextWidth(current) + 6, kPillHeight);
    TCanvas& canvas = pill.Canvas();
    canvas.Brush.Color = kPillBackground;
    canvas.Font.Color = Qt::white;
    canvas.FillRect(QRect(0, 0, pill.Width(), pill.Height()));
    canvas.TextOut(2, 0, current);
    // 0 can stand for no hit because the first tab starts at 2.
    if (hit != 0) SelectedTabLeft = hit;
    // The pill repeats the name in white exactly over the tab's own text: the tab puts it 3 right
    // of its left edge at y 2 + 2, the pill 1 + 2 right at y 4 + 0.
    back.Canvas().Draw(SelectedTabLeft + 1, kPillTop, pill);
    list_.ScrollToTop();
    Repository().stopTabs->CurrentChanged();
    Repository().stopPrograms->ItemsChanged();
    // The row number carries over to the new list, and DrawList lowers it if that list is shorter.
    DrawList(3, 3);
}

// Repaints the visible rows and selects the one under y, then draws the highlight over it. The x
// is ignored, and a y on no row keeps the selected row if the list is long enough.
void TCategoryPresenter::DrawList(int, int y) {
    if (!Group) return;  // the group was deleted: nothing to show
    TBitmap& back = Background();
    back.Canvas().Brush.Color = kListBackground;
    back.Canvas().FillRect(kProgramList);
    TCategory* category = CurrentCategory();
    const int count = category->Count();
    int hitTop = 0;
    const int last = list_.LastVisibleRow(count);
    TBitmap blank(kListWidth, kRowHeight);
    blank.Canvas().Brush.Color = kListBackground;
    blank.Canvas().FillRect(QRect(0, 0, kListWidth, kRowHeight));
    for (int r = 0; r <= last; ++r) {
        const int top = RowTop(r);
        back.Canvas().Draw(0, top, Row(blank, kListBackground, Text(category->Items(TopIndex() + r)->Title())));
        // Rows share their border pixel and the later one wins: y 49 matches row 0 (23 to 49) and
        // row 1 (49 to 75) and selects row 1.
        if (top <= y && y <= top + kRowHeight) {
            SelectedRow = r;
            hitTop = top;
        }
    }
    // A shorter list pulls the highlight up to its last row: with last at 2, row 8 becomes row 2.
    // A negative last gives row 0.
    if (SelectedRow > last) {
        SelectedRow = std::max(last, 0);
        hitTop = RowTop(SelectedRow);
    }
    if (count >= 1) {
        const TBitmap& bar = Repository().imgPrgHi->Picture();
        const QColor barColor = bar.Canvas().Pixel(10, 10);
        // 0 means that no row was hit or corrected, as rows start at 23; HighlightTop then keeps
        // its value for BackgroundDblClick.
        if (hitTop != 0) HighlightTop = hitTop;
        TProgram* selected = SelectedProgram();
        if (selected) back.Canvas().Draw(0, RowTop(SelectedRow), Row(bar, barColor, Text(selected->Title())));
    }
    DrawScroller();
    ShowDetails();
    Repository().stopPrograms->CurrentChanged();
}

void TCategoryPresenter::DrawScroller() {
    if (!Group) return;  // the group was deleted: nothing to show
    TfrmRepository& r = Repository();
    list_.DrawThumb(Background(), r.imgScrollerBg->Picture(), r.imgScroller->Picture(), CurrentCategory()->Count());
}

void TCategoryPresenter::ScrollerClick(int, int y) {
    if (!Group) return;  // the group was deleted: nothing to show
    const TScrollingList::TStep step = list_.Click(y, CurrentCategory()->Count());
    if (!step.Hit) return;
    // A whole step keeps the highlight on its program while that is still on the page; a step
    // cut short at an end leaves the highlight on its row.
    SelectedRow = std::clamp(SelectedRow - step.Rows, 0, kVisibleRows - 1);
    DrawList(3, 3);
}

void TCategoryPresenter::ShowDetails() {
    TfrmRepository& r = Repository();
    // Install is set once, to its final state: switched off and on again, it would lose the focus.
    TProgram* p = nullptr;
    if (Group && Group->CategoryCount() > 0 && CurrentCategory()->Count() > 0) {
        try {
            // If the lookup raises an error, Install is disabled before the error goes on, so the
            // button does not stay enabled from the program shown before.
            p = SelectedProgram();
        } catch (...) {
            EnableInstall(false);
            throw;
        }
    }
    // This governs the button only: a double click or Enter in the list calls InstallClick
    // directly, whatever the button's state.
    EnableInstall(p && !p->Path().empty());
    if (!p) return;
    TBitmap& back = Background();
    back.Canvas().Draw(kPictureLeft, kPictureTop, p->Picture());
    SetLabelColor(r.lblTitle, kMarkedColor);
    r.lblTitle->setText(Text(p->Title()));
    r.lblVendor->setText(Text(p->Vendor()));
    const QString url = Text(p->Url());
    r.lblURL->setText(url);
    r.lblURL->adjustSize();
    if (url.isEmpty()) {
        r.lblURL->unsetCursor();
    } else {
        r.lblURL->setCursor(Qt::PointingHandCursor);
    }
    const TBitmap& marker = (p->Uninstall() ? r.imgUninstallOn : r.imgUninstallOff)->Picture();
    back.Canvas().Draw(kMarkerLeft, kMarkerTop, marker);
    // Exactly one licence label is marked, whichever flags are set: demo goes before shareware,
    // shareware before freeware, and with none set lblOstalo is taken. The systems below are
    // marked independently of each other.
    QLabel* licence = p->Demo()        ? r.lblDemo
                      : p->Shareware() ? r.lblShareware
                      : p->Freeware()  ? r.lblFreeware
                                       : r.lblOstalo;
    for (QLabel* label : {r.lblDemo, r.lblShareware, r.lblFreeware, r.lblOstalo}) Mark(label, label == licence);
    Mark(r.lblWin9x, p->Win9x());
    Mark(r.lblWinNt, p->WinNt());
    Mark(r.lblWin2k, p->Win2k());
    Mark(r.lblWinMe, p->WinMe());
    Mark(r.lblWinXp, p->WinXp());
    NameMarkedValues(r, *p);
    SetLabelColor(r.lblCijena, kMarkedColor);
    r.lblCijena->setText(Text(p->Price()));
    r.lblCijena->adjustSize();
    r.lblDescription->setText(Text(p->Description()));
}

void TCategoryPresenter::EnableInstall(bool enabled) {
    TfrmRepository& r = Repository();
    // A focused button that is disabled passes the focus on along the chain, to Exit, where the
    // next Enter would end the program: the program list takes it instead.
    if (!enabled && r.btnInstall->hasFocus()) r.stopPrograms->setFocus(Qt::OtherFocusReason);
    r.btnInstall->setEnabled(enabled);
}

void TCategoryPresenter::InstallClick(QObject*) {
    if (!Group) return;  // the group was deleted: nothing to show
    if (CurrentCategory()->Count() == 0) return;
    TProgram* p = SelectedProgram();
    if (!p) return;
    // The path is the catalogue's, relative to the release folder; an empty one opens the folder.
    const QString path = Text(p->Path());
    const TDiscPath installer = ResolveDiscPath(Variables().ReleaseFolder, path);
    // Raised before the shell is called, so a path leading out of the release folder starts
    // nothing.
    if (!installer.Inside)
        throw Exception(QStringLiteral("The installer \"%1\" was not started: its path leads outside "
                                       "the disc's folder %2.")
                            .arg(path, Variables().ReleaseFolder));
    ReportShellFailure(ShellOpen(installer.Path, {}, {}, SW_SHOWNORMAL), installer.Path,
                       QStringLiteral("The installer \"%1\" was not started").arg(installer.Path));
}

void TCategoryPresenter::UrlClick(QObject*) {
    if (!Group) return;  // the group was deleted: nothing to show
    if (CurrentCategory()->Count() == 0) return;
    TProgram* p = SelectedProgram();
    // An empty address is dropped here, matching the plain cursor that ShowDetails gives its
    // label.
    if (!p || p->Url().empty()) return;
    const QString url = Text(p->Url());
    ReportShellFailure(ShellOpen(url, {}, {}, SW_SHOWNORMAL), url,
                       QStringLiteral("The address \"%1\" was not opened").arg(url));
}
