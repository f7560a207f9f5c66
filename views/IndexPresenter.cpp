/*
 * Runs the index search and paints its results into the background picture. Criteria gathers the
 * filter boxes and the keyword, SearchIndex fills Results, and DrawResults paints the page that
 * starts at the list's top index. Mouse, wheel and keys work on shared state, the top index in
 * list_ and KeyboardResult, and repaint when the page changes. The methods pass around positions
 * in Results, and each entry there leads to its record through a row number in Index.Rows. The
 * controls belong to the repository form, so Show binds the handlers to them and the form must
 * exist by then.
 */
#include "views/IndexPresenter.h"

#include "model/Catalogue.h"
#include "platform/Codepage.h"
#include "platform/ErrorReport.h"
#include "platform/FocusStop.h"
#include "platform/ImageControl.h"
#include "platform/SpeedButton.h"
#include "storage/Library.h"
#include "views/CatalogueViews.h"
#include "views/CategoryLayout.h"
#include "views/IndexLayout.h"
#include "views/SortedComboBox.h"
#include "views/ViewRepository.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace {

// The one view lives in a function-local static, empty until Instance fills it and again after
// FreeInstance.
std::unique_ptr<TIndexPresenter>& Slot() {
    static std::unique_ptr<TIndexPresenter> instance;
    return instance;
}

// Dereferences without a check, so it may be called only while the form exists. The destructor and
// HideKeyboardTip test frmRepository() first for that reason.
TfrmRepository& Repository() { return *frmRepository(); }

// The sort column of each entry of the sort box, in its order; no entry sorts by title.
const char* const kSortColumns[] = {"cd", "category", "title", "price"};

// The licence fields of a record, named as the licence box names them.
const char* const kLicenceColumns[] = {"demo", "shareware", "freeware", "ostalo"};

// Enter in a watched box runs the search, as the search button does.
class TReturnKeySearch : public QObject {
public:
    explicit TReturnKeySearch(std::function<void()> search) : search_(std::move(search)) {}

protected:
    // Returning false lets the key go on to the box, and returning true keeps it from the box.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // An open drop-down takes Enter itself, to choose its entry.
        if (auto* box = qobject_cast<QComboBox*>(watched); box && box->view()->isVisible()) return false;
        Guard(search_);
        return true;
    }

private:
    std::function<void()> search_;
};

// The results list's name with the number found, in the window's language.
QString ResultsName(int count) {
    // The singular goes with numbers ending in 1, except those ending in 11: 1, 21 and 101 give
    // "program", while 11, 12 and 111 give "programa".
    const bool one = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("Rezultati: %1 %2")
        .arg(count)
        .arg(one ? QStringLiteral("program") : QStringLiteral("programa"));
}

// The record's value in the column; empty where the index lacks the column or the record is too
// short for it. What a tip or a note shows is no error, unlike what the search needs.
std::string_view ValueOrEmpty(const TIndexTable& index, const TIndexRow& record, const char* column) {
    const int position = ColumnIndex(index.Columns, column);
    return position >= 0 && static_cast<size_t>(position) < record.size() ? record[static_cast<size_t>(position)]
                                                                          : std::string_view();
}

// The mark of a result whose disc is in the library: a small arrow at the row's right end,
// pointing where Enter takes it.
void DrawLibraryMark(TCanvas& canvas) {
    // The caller paints the next row on the same canvas and clears it with this brush, so its
    // colour is put back at the end.
    const QColor brush = canvas.Brush.Color;
    canvas.Brush.Color = kLibraryMark;
    const int middle = kResultRowHeight / 2;
    // One-pixel columns that shrink towards the right. With a row height of 26 the middle is 13:
    // the column at x 412 covers y 9 to 17, the next 10 to 16, and the one at 416 only y 13.
    for (int column = 0; column <= kLibraryMarkReach; ++column) {
        const int reach = kLibraryMarkReach - column;
        canvas.FillRect(QRect(kLibraryMarkX + column, middle - reach, 1, 2 * reach + 1));
    }
    canvas.Brush.Color = brush;
}

}  // namespace

TIndexPresenter& TIndexPresenter::Instance() {
    // The searched index is taken only when the view is created, so another index is picked up
    // only after FreeInstance.
    if (!Slot()) Slot() = std::make_unique<TIndexPresenter>(TCatalogueViews::SearchedIndex());
    return *Slot();
}

void TIndexPresenter::FreeInstance() { Slot().reset(); }

TIndexPresenter::TIndexPresenter(TIndexTable& index) : Index(index), list_(kResultListPane) {}

TIndexPresenter::~TIndexPresenter() {
    // The repository's controls outlive this view: nothing of it may stay bound to them.
    TfrmRepository* repository = frmRepository();
    // If the form is already gone, so are its controls, and there is nothing to unbind.
    if (!repository) return;
    repository->imgIndBack->SetOnMouseMove(nullptr);
    repository->imgIndBack->SetOnWheel(nullptr);
    repository->imgIndBack->SetOnDblClick(nullptr);
    repository->stopResults->Unbind();
}

void TIndexPresenter::FillFilterBoxes() {
    TfrmRepository& r = Repository();
    // A long value's entry carries its number among the index's values, never a copy of it.
    auto fill = [](QComboBox* box, const std::vector<std::string_view>& values) {
        const TNumberedValues valueOf = [&values](int number) {
            return number >= 0 && static_cast<size_t>(number) < values.size() ? values[static_cast<size_t>(number)]
                                                                              : std::string_view();
        };
        // The number stored with an entry is an int, so the loop ends before a position could
        // overflow it.
        for (size_t n = 0; n < values.size() && n <= static_cast<size_t>(std::numeric_limits<int>::max()); ++n)
            AddSorted(box, values[n], static_cast<int>(n), valueOf);
    };
    fill(r.cbCDBr, Index.Discs.Values());
    fill(r.cbGrupa, Index.Categories.Values());
}

void TIndexPresenter::Show() {
    TfrmRepository& r = Repository();
    r.imgIndBack->SetOnMouseDown(
        [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) { BackgroundMouseDown(s, b, sh, x, y); });
    r.btnSearch->SetOnClick([this](QObject* s) { Search(s); });
    BindKeyboard();
    // Each showing starts from the first entry of the filled boxes. The keyword is left as it was,
    // so text typed earlier still takes part in the search below.
    for (QComboBox* box : {r.cbOrderby, r.cbLicenca, r.cbCDBr, r.cbGrupa})
        if (box->count() > 0) box->setCurrentIndex(0);
    Search(nullptr);
}

void TIndexPresenter::Hide() {
    HideKeyboardTip();
    TfrmRepository& r = Repository();
    r.imgIndBack->SetOnMouseDown(nullptr);
    r.imgIndBack->SetOnMouseMove(nullptr);
    r.imgIndBack->SetOnWheel(nullptr);
    r.imgIndBack->SetOnDblClick(nullptr);
}

// Binds the wheel, the pointer and the results' focus stop. The lambdas read Results and the top
// index at the time of the call, so they need no new binding after a search or a scroll.
void TIndexPresenter::BindKeyboard() {
    TfrmRepository& r = Repository();
    // Show calls this each time, but the filter is made and installed only once, because it stays
    // on the boxes after Hide. Qt drops an event filter from the watched objects when the filter
    // is destroyed.
    if (!returnKeys_) {
        returnKeys_ = std::make_unique<TReturnKeySearch>([this] { Search(Repository().btnSearch); });
        for (QWidget* box : std::initializer_list<QWidget*>{r.cbCDBr, r.cbGrupa, r.edKljuc, r.cbLicenca, r.cbOrderby})
            box->installEventFilter(returnKeys_.get());
    }
    r.imgIndBack->SetOnWheel([this](QObject*, int rows, int x, int y) {
        if (kResultList.contains(x, y) || InIndexScroller(x, y)) ScrollBy(rows);
    });
    r.imgIndBack->SetOnMouseMove([this](QObject*, TShiftState, int x, int y) {
        const int index = ResultAt(x, y);
        // Moves within one row end here, so the tooltip is asked for once per result and not at
        // each pixel. Off the results the index is -1, which hides it.
        if (index == tipResult_) return;
        tipResult_ = index;
        if (index < 0) {
            QToolTip::hideText();
            return;
        }
        ShowResultDetails(index, true);
    });
    // A double click on a result whose disc the library holds opens it there.
    r.imgIndBack->SetOnDblClick([this](QObject*) { OpenResult(pressedResult_); });
    TFocusStop* stop = r.stopResults;
    stop->OnKey = [this](QKeyEvent* e) { return ResultListKey(e); };
    stop->OnFocusOut = [this] { HideKeyboardTip(); };
    stop->ItemCount = [this] { return static_cast<int>(Results.size()); };
    stop->ItemName = [this](int i) {
        QString name = QStringLiteral("%1, %2, %3")
                           .arg(ShownText(ResultValue(i, "title")), ShownText(ResultValue(i, "category")),
                                ShownText(ResultValue(i, "cd")));
        if (const QString note = LibraryNote(i); !note.isEmpty()) name += QStringLiteral(", ") + note;
        return name;
    };
    // KeyboardResult is 0 even when nothing was found, so the empty list has to be told apart
    // here.
    stop->CurrentItem = [this] { return Results.empty() ? -1 : KeyboardResult; };
    // Row positions count from the top of the picture and the mark from the top of the stop, hence
    // the subtraction: row 2 lies at 25 + 2 * 26 = 77, which for a stop at y 25 gives 52. A
    // current result scrolled off the page has an empty rectangle.
    stop->MarkRect = [this, stop]() -> QRect {
        const int row = KeyboardResult - TopIndex();
        if (Results.empty() || row < 0 || row >= kResultRows) return {};
        return QRect(0, ResultRowTop(row) - stop->y(), kResultWidth, kResultRowHeight);
    };
    stop->ItemRect = [this, stop](int i) -> QRect {
        const int row = i - TopIndex();
        if (row < 0 || row >= kResultRows) return {};
        return QRect(0, ResultRowTop(row) - stop->y(), kResultWidth, kResultRowHeight);
    };
}

// Takes any number and clamps it to the results, which lets the key handler pass -1 from the first
// result or the largest int for End. The order matters: the list scrolls first, because the
// painting, the mark and the tip all work out their row from the new top index.
void TIndexPresenter::SelectResult(int index) {
    const int count = static_cast<int>(Results.size());
    if (count == 0) return;
    KeyboardResult = std::clamp(index, 0, count - 1);
    list_.ScrollIntoView(KeyboardResult, count);
    DrawResults();
    Repository().stopResults->CurrentChanged();
    ShowResultDetails(KeyboardResult);
}

// Moves the page but not KeyboardResult, which may therefore leave the page; the next arrow key
// brings the list back to it through SelectResult. When the list did not move, the tip stays and
// nothing is repainted.
void TIndexPresenter::ScrollBy(int rows) {
    if (list_.ScrollBy(rows, static_cast<int>(Results.size())) == 0) return;
    HideKeyboardTip();
    DrawResults();
}

bool TIndexPresenter::ResultListKey(QKeyEvent* event) {
    // Keys of the numeric pad carry the keypad modifier and are accepted; with Ctrl, Shift or Alt
    // the key is left unhandled.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // The step is 12 on a page of 13 rows: Page Down from result 0 selects result 12, the last row
    // of the first page.
    const int page = kResultListPane.PageStep;
    switch (event->key()) {
        case Qt::Key_Up: SelectResult(KeyboardResult - 1); return true;
        case Qt::Key_Down: SelectResult(KeyboardResult + 1); return true;
        case Qt::Key_PageUp: SelectResult(KeyboardResult - page); return true;
        case Qt::Key_PageDown: SelectResult(KeyboardResult + page); return true;
        case Qt::Key_Home: SelectResult(0); return true;
        case Qt::Key_End: SelectResult(std::numeric_limits<int>::max()); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter counts as handled only when there is a disc to open.
            if (!ResultInLibrary(KeyboardResult)) return false;
            OpenResult(KeyboardResult);
            return true;
        default: return false;
    }
}

QString TIndexPresenter::ResultDetails(int index) const {
    if (index < 0 || index >= static_cast<int>(Results.size())) return {};
    const TIndexRow& record = Index.Rows[Results[static_cast<size_t>(index)].Row];
    auto value = [&](const char* column) { return ValueOrEmpty(Index, record, column); };
    QStringList licences;
    // A licence is listed under its column name, so a record with "yes" in demo and freeware gives
    // "demo, freeware".
    for (const char* licence : kLicenceColumns)
        // Exactly "yes", as the licence filter takes it: the tip names the licences it finds.
        if (value(licence) == "yes") licences << QString::fromLatin1(licence);
    QString details =
        QStringLiteral("%1\ncijena: %2\nlicenca: %3")
            .arg(ShownText(value("description"), 4096), ShownText(value("price")), licences.join(QStringLiteral(", ")));
    if (const QString note = LibraryNote(index); !note.isEmpty()) details += QLatin1Char('\n') + note;
    return details;
}

// Gives an empty value for a position outside the results, so callers may pass one unchecked.
std::string_view TIndexPresenter::ResultValue(int index, const char* column) const {
    if (index < 0 || index >= static_cast<int>(Results.size())) return {};
    return ValueOrEmpty(Index, Index.Rows[Results[static_cast<size_t>(index)].Row], column);
}

// Without a library, or for a position outside the results such as -1, the answer is false. The
// range is tested before the record is read.
bool TIndexPresenter::ResultInLibrary(int index) const {
    return Library && index >= 0 && index < static_cast<int>(Results.size()) &&
           Library->Numbered(DiscNumberOf(ResultValue(index, "cd"))) != nullptr;
}

// Empty without a library, so that names and tips then say nothing about discs instead of calling
// each one absent.
QString TIndexPresenter::LibraryNote(int index) const {
    if (!Library || index < 0 || index >= static_cast<int>(Results.size())) return {};
    const QString disc = ShownText(ResultValue(index, "cd"), 64).trimmed();
    return ResultInLibrary(index) ? QStringLiteral("disk %1 je u vašoj zbirci: Enter ga otvara").arg(disc)
                                  : QStringLiteral("disk %1 nije u vašoj zbirci").arg(disc);
}

// Tests the result again, because a double click passes whatever the last left press hit, and that
// is -1 when it was off the results.
void TIndexPresenter::OpenResult(int index) {
    if (ResultInLibrary(index) && OnOpenResult) OnOpenResult(index);
}

// The values are matched by position, so their order must follow the members of TIndexPlace.
TIndexPlace TIndexPresenter::Place() const {
    const TfrmRepository& r = Repository();
    return {r.cbOrderby->currentIndex(),
            r.cbLicenca->currentIndex(),
            r.cbCDBr->currentIndex(),
            r.cbGrupa->currentIndex(),
            r.edKljuc->text(),
            TopIndex(),
            KeyboardResult};
}

// The boxes and the keyword come first, since Search reads them. Search also sets the top index
// and KeyboardResult back to the start, so the saved ones can be applied only after it.
void TIndexPresenter::RestorePlace(const TIndexPlace& place) {
    TfrmRepository& r = Repository();
    const std::pair<QComboBox*, int> choices[] = {{r.cbOrderby, place.OrderBy},
                                                  {r.cbLicenca, place.Licence},
                                                  {r.cbCDBr, place.Disc},
                                                  {r.cbGrupa, place.Category}};
    // A saved choice past the end of its box is skipped and the box keeps its present entry. A
    // saved -1 passes the test and clears the selection.
    for (const auto& [box, choice] : choices)
        if (choice < box->count()) box->setCurrentIndex(choice);
    r.edKljuc->setText(place.Keyword);
    Search(nullptr);
    const int count = static_cast<int>(Results.size());
    if (count == 0) return;
    list_.SetTopIndex(place.TopIndex, count);
    // The search may now find fewer results than when the place was saved: a saved result 40 among
    // 10 results becomes 9.
    KeyboardResult = std::clamp(place.Result, 0, count - 1);
    // Search has already painted the list from the top, so the restored page is painted over it.
    DrawResults();
    r.stopResults->CurrentChanged();
}

// Shows the details by the result's row, as a tooltip for the pointer or as the panel's own label
// for the keyboard. Nothing is shown for a result off the page or while the picture is hidden.
void TIndexPresenter::ShowResultDetails(int index, bool forPointer) {
    TImageControl* back = Repository().imgIndBack;
    const int row = index - TopIndex();
    if (row < 0 || row >= kResultRows || index >= static_cast<int>(Results.size()) || !back->isVisible()) return;
    const QRect area(0, ResultRowTop(row), kResultWidth, kResultRowHeight);
    if (forPointer) {
        // The pointer's tooltip goes when the pointer leaves its row.
        QToolTip::showText(back->mapToGlobal(area.bottomLeft() + QPoint(8, 2)), ResultDetails(index), back, area);
        return;
    }
    // The keyboard's is a tip inside the panel: a tooltip window closes when it opens under the
    // pointer, which the window takes for the pointer leaving it.
    QLabel* tip = KeyboardTip();
    tip->setText(ResultDetails(index));
    tip->adjustSize();
    // The tip goes under the row if it ends within the list, otherwise above it. Under row 10 it
    // starts at 25 + 11 * 26 + 2 = 313, so up to 49 pixels of height fit above the list's bottom
    // at 362. Under row 12 it would start at 365, so there it goes above.
    const int below = ResultRowTop(row + 1) + 2;
    const int top = below + tip->height() <= kResultList.bottom() ? below : area.top() - 2 - tip->height();
    tip->move(area.left() + 8, top);
    tip->show();
    tip->raise();
}

// Makes the label at the first call and finds it by its object name afterwards. It is a child of
// the picture control, which deletes it, so the view keeps no pointer to it.
QLabel* TIndexPresenter::KeyboardTip() {
    TImageControl* back = Repository().imgIndBack;
    auto* tip = back->findChild<QLabel*>(QStringLiteral("resultTip"));
    if (tip) return tip;
    tip = new QLabel(back);
    tip->setObjectName(QStringLiteral("resultTip"));
    // The tip lies over the rows, and clicks and moves on it must still reach the picture below.
    tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    tip->setTextFormat(Qt::PlainText);
    tip->setWordWrap(true);
    // The tip starts 8 pixels from the left, so a width of 421 - 16 = 405 leaves 8 pixels on the
    // right too.
    tip->setMaximumWidth(kResultWidth - 16);
    tip->setMargin(3);
    tip->setPalette(QToolTip::palette());
    tip->setAutoFillBackground(true);
    tip->setFrameShape(QFrame::Box);
    tip->setFont(QToolTip::font());
    return tip;
}

void TIndexPresenter::HideKeyboardTip() {
    if (!frmRepository()) return;
    // Looks the label up instead of calling KeyboardTip, which would create one just to hide it.
    if (auto* tip = Repository().imgIndBack->findChild<QLabel*>(QStringLiteral("resultTip"))) tip->hide();
}

// Turns a point of the picture into a position in Results, or -1. With the top index at 5, y 80
// gives row (80 - 25) / 26 = 2 and so result 7, provided there are that many; the blank space
// under a short list gives -1.
int TIndexPresenter::ResultAt(int x, int y) const {
    if (!kResultList.contains(x, y)) return -1;
    const int row = (y - kResultTop) / kResultRowHeight;
    const int index = row >= 0 && row < kResultRows ? TopIndex() + row : -1;
    return index >= 0 && index < static_cast<int>(Results.size()) ? index : -1;
}

void TIndexPresenter::BackgroundMouseDown(QObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != TMouseButton::mbLeft) return;
    if (InIndexScroller(X, Y)) ScrollerClick(X, Y);
    // A click on a result selects nothing, but gives the list the keys from that result on.
    const int clicked = ResultAt(X, Y);
    // Stored before the return below, because the double-click handler gets no position: a press
    // off the results must leave -1 here, or the double click would open an earlier result.
    pressedResult_ = clicked;
    if (clicked < 0) return;
    HideKeyboardTip();
    // Set before the focus moves, since the stop's CurrentItem and MarkRect read it.
    KeyboardResult = clicked;
    TFocusStop* stop = Repository().stopResults;
    stop->setFocus(Qt::MouseFocusReason);
    stop->CurrentChanged();
}

TSearchCriteria TIndexPresenter::Criteria() const {
    const TfrmRepository& r = Repository();
    TSearchCriteria criteria;
    const int order = r.cbOrderby->currentIndex();
    // With no entry chosen the index is -1, and that or an index past the four columns sorts by
    // title.
    criteria.SortColumn = order >= 0 && order < 4 ? kSortColumns[order] : "title";
    // An entry of a long value names it by its number among the index's values.
    auto numbered = [](const TDistinctValues& list) {
        // The lambda outlives this call of numbered, so it holds its own copy of the list of
        // values.
        return [values = list.Values()](int number) {
            return number >= 0 && static_cast<size_t>(number) < values.size() ? values[static_cast<size_t>(number)]
                                                                              : std::string_view();
        };
    };
    criteria.Disc = SelectedValue(r.cbCDBr, numbered(Index.Discs));
    criteria.Category = SelectedValue(r.cbGrupa, numbered(Index.Categories));
    criteria.Licence = SelectedValue(r.cbLicenca);
    // The box's entry SVE is no licence name: it becomes an empty criterion.
    if (criteria.Licence == "SVE") criteria.Licence.clear();
    criteria.Keyword = ToCatalogue(r.edKljuc->text());
    return criteria;
}

// Starts a new list from the top. The positions are reset together with Results, because they
// would otherwise point into the previous results. Show and RestorePlace call it with a null
// sender, which is never looked at.
void TIndexPresenter::Search(QObject*) {
    list_.ScrollToTop();
    KeyboardResult = 0;
    tipResult_ = -1;
    HideKeyboardTip();
    Results.clear();
    SearchIndex(Index, Criteria(), Results, &SearchCache);
    DrawResults();
    // The list's name carries the count, for a reader that looks at the list; the focus stays
    // where the search was started, so the count is also told as a notification, which readers
    // speak as it shows.
    const QString count = ResultsName(static_cast<int>(Results.size()));
    Repository().stopResults->setAccessibleName(count);
    Repository().stopResults->ItemsChanged();
    QLabel* status = Repository().lblSearchStatus;
    // Showing a label that is already visible produces no show event, so it is hidden first, and
    // it gets its new name before it appears.
    status->hide();
    status->setAccessibleName(count);
    status->show();
}

void TIndexPresenter::DrawResults() {
    TBitmap& back = Repository().imgIndBack->Picture();
    back.Canvas().Brush.Color = kListBackground;
    // The whole list area is cleared, not only the rows painted below, so that nothing of a longer
    // earlier list remains under a short one.
    back.Canvas().FillRect(kResultList);
    const int title = ColumnIndex(Index.Columns, "title");
    const int category = ColumnIndex(Index.Columns, "category");
    const int cd = ColumnIndex(Index.Columns, "cd");
    const int last = list_.LastVisibleRow(static_cast<int>(Results.size()));
    // One off-screen bitmap serves all rows in turn. Its edges cut text that is too long, which
    // therefore cannot run into the scroller or the next row.
    TBitmap row(kResultWidth, kResultRowHeight);
    TCanvas& canvas = row.Canvas();
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = kTitlePixels;
    canvas.Font.Bold = true;
    canvas.Font.Color = Qt::black;
    canvas.Brush.Color = kListBackground;
    for (int r = 0; r <= last; ++r) {
        const TIndexRow& record = Index.Rows[Results[static_cast<size_t>(TopIndex() + r)].Row];
        // The bitmap still holds the previous row, so it is cleared first.
        canvas.FillRect(QRect(0, 0, kResultWidth, kResultRowHeight));
        // In this order: a long title is covered where the category begins.
        // A row shows a hundred characters at most: a longer value is not decoded whole.
        canvas.TextOut(kTitleX, kResultTextY, ShownText(ValueAt(record, title), 256));
        canvas.TextOut(kCategoryX, kResultTextY, ShownText(ValueAt(record, category), 256));
        canvas.TextOut(kDiscX, kResultTextY, ShownText(ValueAt(record, cd), 256));
        // Painted after the texts, so that a long disc value does not cover the arrow.
        if (ResultInLibrary(TopIndex() + r)) DrawLibraryMark(canvas);
        back.Canvas().Draw(0, ResultRowTop(r), row);
    }
    // The thumb depends on the top index and the number of results, so it is painted along with
    // each new page.
    DrawScroller();
}

void TIndexPresenter::DrawScroller() {
    TfrmRepository& r = Repository();
    list_.DrawThumb(r.imgIndBack->Picture(), r.imgScrollerBg->Picture(), r.imgScroller->Picture(),
                    static_cast<int>(Results.size()));
}

// The caller has already tested the point against the scroller, so only the height matters here.
// Click moves the list itself; what remains is to hide the tip, whose row may have moved, and to
// repaint.
void TIndexPresenter::ScrollerClick(int, int y) {
    if (!list_.Click(y, static_cast<int>(Results.size())).Hit) return;
    HideKeyboardTip();
    DrawResults();
}
