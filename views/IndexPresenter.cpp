#include "views/IndexPresenter.h"

#include "model/Catalogue.h"
#include "platform/Codepage.h"
#include "platform/ImageControl.h"
#include "platform/SpeedButton.h"
#include "views/CatalogueViews.h"
#include "views/CategoryLayout.h"
#include "views/IndexLayout.h"
#include "views/SortedComboBox.h"
#include "views/ViewRepository.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace {

std::unique_ptr<TIndexPresenter>& Slot() {
    static std::unique_ptr<TIndexPresenter> instance;
    return instance;
}

TfrmRepository& Repository() { return *frmRepository(); }

// The sort column of each entry of the sort box, in its order; no entry sorts by title.
const char* const kSortColumns[] = {"cd", "category", "title", "price"};

}  // namespace

TIndexPresenter& TIndexPresenter::Instance() {
    if (!Slot()) Slot() = std::make_unique<TIndexPresenter>(TCatalogueViews::Shown().Index);
    return *Slot();
}

void TIndexPresenter::FreeInstance() { Slot().reset(); }

TIndexPresenter::TIndexPresenter(TIndexTable& index) : Index(index), list_(kResultListPane) {}

void TIndexPresenter::FillFilterBoxes() {
    TfrmRepository& r = Repository();
    for (const std::string& disc : Index.Discs.Values()) AddSorted(r.cbCDBr, disc);
    for (const std::string& category : Index.Categories.Values()) AddSorted(r.cbGrupa, category);
}

void TIndexPresenter::Show() {
    TfrmRepository& r = Repository();
    r.imgIndBack->SetOnMouseDown(
        [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) { BackgroundMouseDown(s, b, sh, x, y); });
    r.btnSearch->SetOnClick([this](QObject* s) { Search(s); });
    for (QComboBox* box : {r.cbOrderby, r.cbLicenca, r.cbCDBr, r.cbGrupa})
        if (box->count() > 0) box->setCurrentIndex(0);
    Search(nullptr);
}

void TIndexPresenter::Hide() { Repository().imgIndBack->SetOnMouseDown(nullptr); }

void TIndexPresenter::BackgroundMouseDown(QObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != TMouseButton::mbLeft) return;
    if (InIndexScroller(X, Y)) ScrollerClick(X, Y);
}

TSearchCriteria TIndexPresenter::Criteria() const {
    const TfrmRepository& r = Repository();
    TSearchCriteria criteria;
    const int order = r.cbOrderby->currentIndex();
    criteria.SortColumn = order >= 0 && order < 4 ? kSortColumns[order] : "title";
    criteria.Disc = SelectedValue(r.cbCDBr);
    criteria.Category = SelectedValue(r.cbGrupa);
    criteria.Licence = SelectedValue(r.cbLicenca);
    if (criteria.Licence == "SVE") criteria.Licence.clear();
    criteria.Keyword = ToCatalogue(r.edKljuc->text());
    return criteria;
}

void TIndexPresenter::Search(QObject*) {
    list_.ScrollToTop();
    Results.clear();
    SearchIndex(Index.Columns, Index.Rows, Criteria(), Results, &SearchCache);
    DrawResults();
}

void TIndexPresenter::DrawResults() {
    TBitmap& back = Repository().imgIndBack->Picture();
    back.Canvas().Brush.Color = kListBackground;
    back.Canvas().FillRect(kResultList);
    const int title = ColumnIndex(Index.Columns, "title");
    const int category = ColumnIndex(Index.Columns, "category");
    const int cd = ColumnIndex(Index.Columns, "cd");
    const int last = list_.LastVisibleRow(static_cast<int>(Results.size()));
    TBitmap row(kResultWidth, kResultRowHeight);
    TCanvas& canvas = row.Canvas();
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = kTitlePixels;
    canvas.Font.Bold = true;
    canvas.Font.Color = Qt::black;
    canvas.Brush.Color = kListBackground;
    for (int r = 0; r <= last; ++r) {
        const TIndexRow& record = *Results[static_cast<size_t>(TopIndex() + r)].Row;
        canvas.FillRect(QRect(0, 0, kResultWidth, kResultRowHeight));
        // In this order: a long title is covered where the category begins.
        canvas.TextOut(kTitleX, kResultTextY, FromCatalogue(ValueAt(record, title)));
        canvas.TextOut(kCategoryX, kResultTextY, FromCatalogue(ValueAt(record, category)));
        canvas.TextOut(kDiscX, kResultTextY, FromCatalogue(ValueAt(record, cd)));
        back.Canvas().Draw(0, ResultRowTop(r), row);
    }
    DrawScroller();
}

void TIndexPresenter::DrawScroller() {
    TfrmRepository& r = Repository();
    list_.DrawThumb(r.imgIndBack->Picture(), r.imgScrollerBg->Picture(), r.imgScroller->Picture(),
                    static_cast<int>(Results.size()));
}

void TIndexPresenter::ScrollerClick(int, int y) {
    if (list_.Click(y, static_cast<int>(Results.size())).Hit) DrawResults();
}
