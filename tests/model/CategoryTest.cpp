/*
 * Checks how a category keeps its programs in order while they are added, inserted, deleted, moved
 * and sorted, and which indexes raise the list error. Numbered builds a list whose vendors hold
 * the starting positions, and Order joins those vendors, so a string such as "20134" shows where
 * each record went even when titles are equal. The collation locale outlives a single call, so the
 * test that sets it also puts the default back.
 */
#include "ListErrors.h"
#include "model/Category.h"
#include "platform/Collation.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A category whose records carry their original position in "vendor".
std::unique_ptr<TCategory> Numbered(const std::vector<std::string>& titles) {
    auto category = std::make_unique<TCategory>();
    for (size_t i = 0; i < titles.size(); ++i) {
        TProgram* p = category->AddNew();
        p->Title(titles[i]);
        p->Vendor(std::to_string(i));
    }
    return category;
}

std::string Order(TCategory& category) {
    std::string order;
    // The vendors are joined without a separator, so the string can be read back only while each
    // is one character long, which limits numbered lists to ten records.
    for (int i = 0; i < category.Count(); ++i) order += category.Items(i)->Vendor();
    return order;
}

}  // namespace

TEST(Category, ItemsStampsTheNameAndAnswersNullPastTheEnd) {
    TCategory category;
    category.Name = "Igre";
    TProgram* p = category.AddNew();
    EXPECT_EQ(p->Category(), "Igre");
    category.Name = "Alati";
    EXPECT_EQ(p->Category(), "Igre") << "a rename changes no record at once";
    // The name is stamped when Items hands a record out, so this call is what replaces "Igre"; a
    // pointer kept from earlier shows the old name until then.
    EXPECT_EQ(category.Items(0)->Category(), "Alati");
    EXPECT_EQ(category.Items(1), nullptr);
    ExpectListError([&] { category.Items(-1); }, -1, "Items(-1)");
}

// Adding grows the list's room geometrically: a category of n programs is loaded in time
// linear in n, with a number of regrowths that grows with log n only.
TEST(Category, AddAndInsertGrowTheRoomGeometrically) {
    TCategory category;
    int regrowths = 0;
    size_t capacity = category.Capacity();
    for (int i = 0; i < 50000; ++i) {
        // AddNew and Insert at Count take turns, so a fixed-step growth in either one would show
        // up in the count of regrowths.
        if (i % 2) {
            category.Insert(category.Count(), std::make_unique<TProgram>());
        } else {
            category.AddNew();
        }
        ASSERT_GE(category.Capacity(), static_cast<size_t>(category.Count()));
        if (category.Capacity() != capacity) ++regrowths;
        capacity = category.Capacity();
    }
    // Doubling from one passes 50,000 in about 17 steps and growth by half needs just under 30, so
    // either policy fits, while growing by a fixed step would not.
    EXPECT_LE(regrowths, 30);
    EXPECT_LE(category.Capacity(), static_cast<size_t>(category.Count()) * 2);
}

TEST(Category, InsertDeleteAndTheirErrors) {
    auto category = Numbered({"a", "b", "c"});
    category->InsertNew(0)->Vendor("x");
    category->Insert(4, std::make_unique<TProgram>());
    category->Items(4)->Vendor("y");
    EXPECT_EQ(Order(*category), "x012y");

    auto mine = std::make_unique<TProgram>();
    // The list holds five records here, so 6 is the first index past an append. Insert has to
    // check the index before it takes the pointer over, or mine would come back empty.
    ExpectListError([&] { category->Insert(6, std::move(mine)); }, 6, "Insert past Count");
    ASSERT_TRUE(mine) << "after a failed Insert the record still belongs to the caller";
    ExpectListError([&] { category->InsertNew(-1); }, -1, "InsertNew(-1)");

    category->Delete(1);
    EXPECT_EQ(Order(*category), "x12y") << "the following records move one lower";
    ExpectListError([&] { category->Delete(4); }, 4, "Delete(Count)");
    ExpectListError([&] { category->Delete(-2); }, -2, "Delete(-2)");
    EXPECT_EQ(Order(*category), "x12y");
}

TEST(Category, MoveRules) {
    struct Case {
        // The target counts positions after the record is taken out: 1 to 3 turns 01234 into 0234
        // and then into 02314. A bad source raises with its own index, while a target outside the
        // list leaves the order alone.
        int from, to;
        const char* order;  // null: the list index error
    } cases[] = {
        {2, 0, "20134"}, {0, 4, "12340"}, {0, 5, "01234"}, {0, -1, "01234"},
        {3, 3, "01234"}, {1, 3, "02314"}, {5, 0, nullptr}, {-1, 2, nullptr},
    };
    for (const Case& c : cases) {
        auto category = Numbered({"a", "b", "c", "d", "e"});
        if (c.order) {
            category->Move(c.from, c.to);
            EXPECT_EQ(Order(*category), c.order) << c.from << "->" << c.to;
        } else {
            ExpectListError([&] { category->Move(c.from, c.to); }, c.from, "Move");
            EXPECT_EQ(Order(*category), "01234");
        }
    }
}

// The sort is not stable, and the places of equal titles are part of the expected result: B, a, A,
// b must give 2130, where a stable sort would give 1203.
TEST(Category, SortByTitleIsTheQuicksortWithItsOrderOfEqualTitles) {
    struct Case {
        std::vector<std::string> titles;
        const char* order;
    } cases[] = {
        {{}, ""},
        {{"only"}, "0"},
        {{"x", "X"}, "10"},  // equal but for case: swapped
        {{"B", "a", "A", "b"}, "2130"},
        {{"c", "b", "a"}, "210"},
        {{"a", "b", "c", "d"}, "0123"},
        {{"same", "same", "same"}, "210"},
    };
    for (const Case& c : cases) {
        auto category = Numbered(c.titles);
        category->SortByTitle();
        EXPECT_EQ(Order(*category), c.order);
    }
}

TEST(Category, SortByTitleOrdersByTheLocaleNotByBytes) {
    SetCollationLocale("hr_HR");
    // "ž" is 0x9E in the code page: before every other letter in bytes, last in Croatian.
    std::vector<std::string> titles = {
        "\x9E"
        "aba",
        "Zima",
        "\xE8"
        "aj",
        "cijena",
        "Dan",
        "\xD0"
        "ak"};
    // The fixed seed repeats the same picks on each run. An added title is one of the first six
    // plus a digit, so the ends of the sorted list still start with "cijena" and "žaba".
    std::mt19937 random(7);
    for (int i = 0; i < 50; ++i) titles.push_back(titles[random() % 6] + std::to_string(random() % 10));
    auto category = Numbered(titles);
    category->SortByTitle();
    for (int i = 0; i + 1 < category->Count(); ++i)
        EXPECT_LE(CompareText(category->Items(i)->Title(), category->Items(i + 1)->Title()), 0) << i;
    EXPECT_EQ(category->Items(0)->Title().substr(0, 6), "cijena");
    // The literal is split because a hex escape takes in every hex digit after it, and the a and b
    // of "aba" would be read as part of the number.
    EXPECT_EQ(category->Items(category->Count() - 1)->Title().substr(0, 4),
              "\x9E"
              "aba");
    SetCollationLocale({});
}

TEST(Category, ClearAndDestructionFreeEveryRecord) {
    auto category = Numbered({"a", "b"});
    category->Clear();
    EXPECT_EQ(category->Count(), 0);
    EXPECT_EQ(category->Items(0), nullptr);
    Numbered({"c", "d", "e"});  // freed at once; the leak check catches a record left behind
}
