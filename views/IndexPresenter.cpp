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
#include <algorithm>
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
    TopIndex = 0;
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
    const int last = std::min(static_cast<int>(Results.size()) - 1 - TopIndex, kResultRows - 1);
    TBitmap row(kResultWidth, kResultRowHeight);
    TCanvas& canvas = row.Canvas();
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = kTitlePixels;
    canvas.Font.Bold = true;
    canvas.Font.Color = Qt::black;
    canvas.Brush.Color = kListBackground;
    for (int r = 0; r <= last; ++r) {
        const TIndexRow& record = *Results[static_cast<size_t>(TopIndex + r)].Row;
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
    const int count = static_cast<int>(Results.size());
    const int offset =
        count >= 2 ? static_cast<int>(static_cast<long long>(kIndexThumbTravel) * TopIndex / (count - 1)) : 0;
    TBitmap& back = Repository().imgIndBack->Picture();
    back.Canvas().Draw(kIndexThumbLeft, kIndexThumbRestTop + ThumbOffset, Repository().imgScrollerBg->Picture());
    back.Canvas().Draw(kIndexThumbLeft, kIndexThumbRestTop + offset, Repository().imgScroller->Picture());
    ThumbOffset = offset;
}

void TIndexPresenter::ScrollerClick(int, int y) {
    const int offset = ThumbOffset;
    const int count = static_cast<int>(Results.size());
    if (y < kIndexThumbRestTop + offset) {
        const int step = y < kIndexThumbRestTop ? 1 : kIndexPageStep;
        TopIndex = std::max(TopIndex - step, 0);
        DrawResults();
    }
    if (y > kIndexThumbBottomRest + offset) {
        const int step = y > kIndexLowerArrowTop ? 1 : kIndexPageStep;
        TopIndex = TopIndex + step <= count - 1 ? TopIndex + step : std::max(count - 1, 0);
        DrawResults();
    }
}
