/*
 * Checks that a banner owns its picture and how the list's cursor behaves as banners are walked,
 * added, moved and removed. The cursor is a plain index: removing or moving banners does not make
 * it follow the one it was on. Fill and Hints turn a list into a string of one-letter hints and
 * back, so one comparison covers both content and order.
 */
#include "ListErrors.h"
#include "model/Banners.h"

#include <gtest/gtest.h>

namespace {

std::string Hints(const TBanners& banners) {
    std::string hints;
    for (int i = 0; i < banners.Count(); ++i) hints += banners.Items(i)->Hint;
    return hints;
}

// Each AddNew moves the cursor to the new banner, so filling an empty list with "abcd" leaves it
// at 3.
void Fill(TBanners& banners, const std::string& hints) {
    for (char hint : hints) banners.AddNew()->Hint = std::string(1, hint);
}

}  // namespace

TEST(Banner, DefaultsAndOwningSetPicture) {
    TBanner banner;
    EXPECT_EQ(banner.Hint, "");
    EXPECT_EQ(banner.Action, "");
    EXPECT_EQ(banner.Duration, 0);
    EXPECT_EQ(banner.Picture(), nullptr);
    auto first = std::make_unique<TBitmap>(4, 4);
    // The address is kept because the move below empties the unique_ptr.
    TBitmap* raw = first.get();
    banner.SetPicture(std::move(first));
    EXPECT_EQ(banner.Picture(), raw) << "the banner keeps the bitmap itself";
    banner.SetPicture(std::make_unique<TBitmap>(1, 1));  // frees the first: the leak check knows
    EXPECT_EQ(banner.Picture()->Width(), 1);
    banner.SetPicture(nullptr);
    EXPECT_EQ(banner.Picture(), nullptr);
}

TEST(Banners, WalkingTheCursorWithoutWrapping) {
    TBanners banners;
    EXPECT_EQ(banners.First(), nullptr);
    // On an empty list the index is 0, not -1, so only a null Current tells that there is no
    // banner.
    EXPECT_EQ(banners.CurrentIndex(), 0);
    EXPECT_EQ(banners.Next(), nullptr);
    EXPECT_EQ(banners.Current(), nullptr);

    Fill(banners, "a");
    EXPECT_EQ(banners.First()->Hint, "a");
    // Next on the last banner returns null and leaves the cursor there.
    EXPECT_EQ(banners.Next(), nullptr);
    EXPECT_EQ(banners.CurrentIndex(), 0);

    Fill(banners, "bc");
    EXPECT_EQ(banners.CurrentIndex(), 2) << "Add puts the cursor on the new banner";
    EXPECT_EQ(banners.Next(), nullptr);
    EXPECT_EQ(banners.CurrentIndex(), 2);
    EXPECT_EQ(banners.First()->Hint, "a");
    EXPECT_EQ(banners.Next()->Hint, "b");
    EXPECT_EQ(banners.Current()->Hint, "b");
}

// Every case starts from a new "abcd" with the cursor at 3, and some then place it elsewhere. The
// expected cursor may lie past the end: after Clear it is still 3, and Current is null.
TEST(Banners, CursorAfterEachListOperation) {
    struct Case {
        const char* what;
        std::function<void(TBanners&)> operation;
        std::string hints;
        int cursor;
        const char* current;  // null: none
    } cases[] = {
        {"Add on four", [](TBanners& b) { b.AddNew()->Hint = "e"; }, "abcde", 4, "e"},
        {"Insert at 0", [](TBanners& b) { b.InsertNew(0)->Hint = "x"; }, "xabcd", 0, "x"},
        {"Delete the last, under the cursor",
         [](TBanners& b) {
             b.SetCurrentIndex(3);
             b.Delete(3);
         },
         "abc", 3, nullptr},
        {"Delete before the cursor",
         [](TBanners& b) {
             // The cursor stays at 2, which was "c" and is "d" once "a" has gone.
             b.SetCurrentIndex(2);
             b.Delete(0);
         },
         "bcd", 2, "d"},
        {"Clear", [](TBanners& b) { b.Clear(); }, "", 3, nullptr},
        {"Move 2 to 0",
         [](TBanners& b) {
             // "c" goes to the front and pushes "a" to index 1, where the cursor stays, so the
             // current banner changes from "b" to "a".
             b.SetCurrentIndex(1);
             b.Move(2, 0);
         },
         "cabd", 1, "a"},
        {"Move to Count is ignored",
         [](TBanners& b) {
             // A destination outside 0 to 3 is ignored without an error, unlike a negative source,
             // which raises.
             b.Move(0, 4);
             b.Move(1, -1);
         },
         "abcd", 3, "d"},
        {"SetCurrentIndex outside is ignored",
         [](TBanners& b) {
             b.SetCurrentIndex(1);
             b.SetCurrentIndex(4);
             b.SetCurrentIndex(-1);
         },
         "abcd", 1, "b"},
    };
    for (const Case& c : cases) {
        TBanners banners;
        Fill(banners, "abcd");
        c.operation(banners);
        EXPECT_EQ(Hints(banners), c.hints) << c.what;
        EXPECT_EQ(banners.CurrentIndex(), c.cursor) << c.what;
        TBanner* current = banners.Current();
        // A null on either side becomes "(none)", so no string is built from a null pointer.
        EXPECT_EQ(current ? current->Hint : "(none)", c.current ? c.current : "(none)") << c.what;
    }
}

TEST(Banners, BadPositionsRaiseAndLeaveListAndCursor) {
    TBanners banners;
    Fill(banners, "abcd");
    banners.SetCurrentIndex(1);
    auto mine = std::make_unique<TBanner>();
    ExpectListError([&] { banners.Items(-1); }, -1, "Items(-1)");
    // The failed Insert must leave the banner with the caller, as the check of mine below
    // confirms.
    ExpectListError([&] { banners.Insert(5, std::move(mine)); }, 5, "Insert(5)");
    ExpectListError([&] { banners.InsertNew(-1); }, -1, "InsertNew(-1)");
    ExpectListError([&] { banners.Delete(4); }, 4, "Delete(4)");
    ExpectListError([&] { banners.Move(-1, 0); }, -1, "Move(-1, 0)");
    EXPECT_TRUE(mine);
    EXPECT_EQ(Hints(banners), "abcd");
    EXPECT_EQ(banners.CurrentIndex(), 1);
    // The index equal to Count gives null instead of raising, unlike -1.
    EXPECT_EQ(banners.Items(4), nullptr);
}
