// The index view: its filter boxes, its search through the controls, its list and scroller.

#include "ViewFixture.h"
#include "common/TestSupport.h"
#include "platform/SpeedButton.h"
#include "views/IndexLayout.h"
#include "views/SortedComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {

const QColor kList(224, 227, 255);

// The values follow the order of the columns set in Load(), which takes row[0] as the disc and
// row[1] as the category; the tests read row[2] as the title.
TIndexRow Row(const std::string& cd, const std::string& category, const std::string& title) {
    return {cd, category, title, "opis", "10 kn", "no", "no", "no", "yes"};
}

}  // namespace

// Tests call Load() before ShowIndexGroup(), because showing the index pane already runs a search
// over the loaded rows.
class IndexView : public ViewFixture {
protected:
    TIndexPresenter& Index() { return TIndexPresenter::Instance(); }
    // Rows are added to whatever the current table holds, so a test that loads repeatedly needs
    // FreshCatalogue() before each load.
    void Load(const std::vector<TIndexRow>& rows) {
        TIndexTable& table = Index().Index;
        table.Columns = {"cd", "category", "title", "description", "price", "demo", "shareware", "freeware", "ostalo"};
        // The empty value becomes entry 0 of the filter box, the choice that filters nothing.
        table.Discs.Add({});
        table.Categories.Add({});
        for (const TIndexRow& row : rows) {
            table.Rows.push_back(row);
            // Each row's value is added, repeats included; the filter test below relies on the
            // list to keep one of each.
            table.Discs.Add(row[0]);
            table.Categories.Add(row[1]);
        }
        // This has to follow the loop, since the boxes are filled from the values gathered there.
        Index().FillFilterBoxes();
    }
    void ShowIndexGroup() {
        Groups().AddNew()->GroupType = kIndexGroup;
        Attach();
        // Index 0 is the group just added only while the catalogue had no groups before.
        TGroupsPresenter::Instance().SelectGroup(0);
    }
    // Coordinates are those of the painted picture, where the rows and the thumb are drawn.
    QColor At(int x, int y) { return repository.imgIndBack->Picture().Canvas().Pixel(x, y); }
    static QStringList Items(QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }
};

TEST_F(IndexView, FilterBoxesHoldEachDistinctValueOnceInSortedOrder) {
    // "igre" differs from "Igre" only in case and joins it under the first spelling. Discs sort as
    // text, so "12" comes before "5".
    Load({Row("5", "Igre", "a"), Row("12", "igre", "b"), Row("5", "Alati", "c")});
    EXPECT_EQ(Items(repository.cbCDBr), (QStringList{"", "12", "5"}));
    EXPECT_EQ(Items(repository.cbGrupa), (QStringList{"", "Alati", "Igre"}));
}

TEST_F(IndexView, ShowResetsTheChoicesKeepsTheKeywordAndSearches) {
    std::vector<TIndexRow> rows;
    // The discs run from 3 to 9. Disc 9 falls to i = 6 and i = 13, which with the extra row below
    // makes the 3 results expected at the end.
    for (int i = 0; i < 20; ++i) rows.push_back(Row(std::to_string(i % 7 + 3), "Igre", "Program " + std::to_string(i)));
    rows.push_back(Row("9", "Alati", "Posebni alat"));
    Load(rows);
    repository.edKljuc->setText("posebni");
    // A choice other than the first is set beforehand, so that the reset on showing can be seen.
    repository.cbLicenca->setCurrentIndex(2);
    ShowIndexGroup();
    EXPECT_EQ(repository.cbOrderby->currentText(), "CD Br");
    EXPECT_EQ(repository.cbLicenca->currentText(), "SVE");
    EXPECT_EQ(repository.cbCDBr->currentIndex(), 0);
    ASSERT_EQ(Index().Results.size(), 1u) << "the kept keyword still filters";
    // A result holds a row number into the table, not the row's text.
    EXPECT_EQ(Index().Index.Rows[Index().Results[0].Row][2], "Posebni alat");

    repository.edKljuc->clear();
    repository.cbOrderby->setCurrentIndex(2);  // "Naziv"
    repository.btnSearch->click();
    // All 20 programs and the extra row; by title "Posebni" precedes "Program" because o sorts
    // before r.
    ASSERT_EQ(Index().Results.size(), 21u);
    EXPECT_EQ(ValueAt(Index().Index.Rows[Index().Results[0].Row], ColumnIndex(Index().Index.Columns, "title")),
              "Posebni alat");
    // Choosing an entry alone does nothing until the search button is pressed.
    repository.cbCDBr->setCurrentIndex(repository.cbCDBr->findText("9"));
    EXPECT_EQ(Index().Results.size(), 21u);
    repository.btnSearch->click();
    EXPECT_EQ(Index().Results.size(), 3u);
}

TEST_F(IndexView, RowsShowTitleCategoryAndDiscOnTheListColour) {
    Load({Row("34", "Igre", "Ime")});
    ShowIndexGroup();
    // The middle of the first row, right of its disc number: rows start at y 25 and are 26 high.
    EXPECT_EQ(At(420, 25 + 13), kList);
    EXPECT_EQ(At(200, 362), kList);
    // Counts dark pixels inside the first row, between x0 and x1. The list colour's lightness is
    // about 239, far above the limit of 120, so only the text is counted.
    auto inked = [&](int x0, int x1) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 27; y < 43; ++y)
                if (At(x, y).lightness() < 120) ++count;
        return count;
    };
    EXPECT_GT(inked(2, 40), 10) << "title at x 2";
    EXPECT_GT(inked(240, 280), 10) << "category at x 240";
    EXPECT_GT(inked(380, 400), 5) << "disc at x 380";
    EXPECT_EQ(inked(100, 230), 0);
    // The second point, y 64, is the middle of where a second row would be.
    EXPECT_EQ(inked(2, 420) > 0 && At(10, 25 + 26 + 13) == kList, true) << "one row only";
}

TEST_F(IndexView, ScrollerArithmetic) {
    struct Case {
        int results;
        std::vector<int> clicks;  // y of each click at x 430
        // The offset is 231 * topIndex / (results - 1), rounded down: 231 * 11 / 99 gives 25. A
        // page is 12 rows, so one click in the trough takes 13 results to their last, index 12,
        // and the arrow clicks after it change nothing.
        int topIndex;
        int thumbOffset;
    } cases[] = {
        {14, {355}, 1, 17},              // the lower arrow: 231 div 13
        {100, {200}, 12, 28},            // a page: thumb top at y 67
        {13, {200, 355, 355}, 12, 231},  // 13 results still scroll to the last one alone
        {100, {200, 30}, 11, 25},        // the upper arrow
        {100, {200, 60}, 0, 0},          // a page up from 12 stops at 0
        {0, {355, 200, 30}, 0, 0},
    };
    for (const Case& c : cases) {
        // Without a new catalogue the rows of the earlier cases would still be in the table and
        // change the count.
        FreshCatalogue();
        std::vector<TIndexRow> rows;
        for (int i = 0; i < c.results; ++i) rows.push_back(Row("1", "Igre", "P" + std::to_string(100 + i)));
        Load(rows);
        ShowIndexGroup();
        // Order matters: whether a click pages up or down depends on where the one before left the
        // thumb. After a page the thumb's top is at 39 + 28 = 67, so y 60 pages up.
        for (int y : c.clicks) Press(repository.imgIndBack, {430, y});
        EXPECT_EQ(Index().TopIndex(), c.topIndex) << c.results << " results";
        EXPECT_EQ(Index().ThumbOffset(), c.thumbOffset) << c.results << " results";
        const TBitmap& thumb = repository.imgScroller->Picture();
        // Finds the thumb's top pixel row in the painted list, at its resting top of 39 plus the
        // offset.
        EXPECT_EQ(At(423 + 5, 39 + c.thumbOffset), thumb.Canvas().Pixel(5, 0));
    }
}

TEST_F(IndexView, ClicksOutsideTheScrollerDoNothing) {
    std::vector<TIndexRow> rows;
    for (int i = 0; i < 40; ++i) rows.push_back(Row("1", "Igre", "P" + std::to_string(i)));
    Load(rows);
    ShowIndexGroup();
    // With 40 results a click that reached the trough at y 300 would page down by 12, so a top
    // index of 0 shows that each one missed.
    const QPoint misses[] = {{421, 300}, {437, 300}, {430, 25}, {200, 300}};
    for (QPoint p : misses) Press(repository.imgIndBack, p);
    Press(repository.imgIndBack, {430, 300}, Qt::RightButton);
    EXPECT_EQ(Index().TopIndex(), 0);
}

// The filter and order boxes open their lists below themselves, with rows 13 pixels high.
TEST_F(IndexView, DropDownListsOpenBelowWithRowsThirteenHigh) {
    Load({Row("5", "Igre", "a"), Row("12", "igre", "b"), Row("7", "Alati", "c")});
    ShowIndexGroup();
    // The lists are checked for visibility and screen position, which needs the window shown.
    window.show();
    for (QComboBox* box : {repository.cbCDBr, repository.cbGrupa, repository.cbLicenca, repository.cbOrderby}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setCurrentIndex(box->count() - 1);  // a style may open the list over the current row
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).height(), 13);
        // The list lies in a popup window of its own, so both edges are compared in screen
        // coordinates.
        EXPECT_EQ(list->window()->geometry().top(), box->mapToGlobal(QPoint(0, box->height())).y());
        box->hidePopup();
    }
}

// A value of megabytes (a damaged disc) is shown by its beginning, in the filter box, the rows
// and the details, and still filters exactly: two such categories that differ in their last
// byte are two entries, each finding its own records.
TEST_F(IndexView, LongValuesAreShownShortenedAndFilterExactly) {
    const std::string longA = std::string(size_t{1} << 20, 'k') + "a";
    const std::string longB = std::string(size_t{1} << 20, 'k') + "b";
    const std::string longDescription(size_t{1} << 20, 'o');
    const TIndexRow described{"2", longA, "Beta", longDescription, "10 kn", "no", "no", "no", "yes"};
    Load({Row("1", "Alati", "Alfa"), described, Row("3", longB, "Gama"), Row("4", longA, "Delta")});

    const QStringList items = Items(repository.cbGrupa);
    // The blank entry, "Alati" and the two long categories; longA occurs in two rows but gives one
    // entry.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items.mid(0, 2), (QStringList{"", "Alati"}));
    for (const QString& item : items.mid(2)) {
        // At most 256 characters of the value and the ellipsis.
        EXPECT_LE(item.size(), 257);
        EXPECT_TRUE(item.startsWith("kkkk") && item.endsWith(QChar(0x2026))) << item.left(10).toStdString();
    }

    ShowIndexGroup();
    for (size_t i = 0; i < Index().Results.size(); ++i)
        EXPECT_LE(Index().ResultDetails(static_cast<int>(i)).size(), 4200) << "the details shortened too";
    repository.cbOrderby->setCurrentIndex(2);  // by title
    for (const auto& [entry, titles] :
         std::vector<std::pair<int, std::vector<std::string>>>{{2, {"Beta", "Delta"}}, {3, {"Gama"}}}) {
        // Chosen by position, because the two shortened entries read the same; longA sorts before
        // longB by its last byte. Ordering by title fixes Beta before Delta in the comparison.
        repository.cbGrupa->setCurrentIndex(entry);
        repository.btnSearch->click();
        std::vector<std::string> found;
        for (const TSearchResult& result : Index().Results) found.emplace_back(Index().Index.Rows[result.Row][2]);
        EXPECT_EQ(found, titles) << entry;
    }
}
