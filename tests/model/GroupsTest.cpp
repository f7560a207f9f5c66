/*
 * Checks the two nested lists of the catalogue: a group with its categories, and the list of
 * groups. The Names overloads join the names in list order, so each change is compared as one
 * short string. The two lists treat bad indexes differently, which callers must know: Categories
 * raises at the count where Items returns null, and MoveCategory raises for a target outside the
 * list where Move ignores it.
 */
#include "ListErrors.h"
#include "model/Groups.h"

#include <gtest/gtest.h>

namespace {

std::string Names(const TGroup& group) {
    std::string names;
    // The loop has to stop before CategoryCount, because Categories raises there instead of
    // returning null.
    for (int i = 0; i < group.CategoryCount(); ++i) names += group.Categories(i)->Name;
    return names;
}

std::string Names(const TGroups& groups) {
    std::string names;
    for (int i = 0; i < groups.Count(); ++i) names += groups.Items(i)->Name();
    return names;
}

}  // namespace

TEST(Group, NewGroupAndItsCategories) {
    TGroup group;
    EXPECT_EQ(group.GroupType, kCategoryGroup);
    EXPECT_EQ(group.Name(), "");
    EXPECT_TRUE(group.Picture().Empty());
    EXPECT_EQ(group.CategoryCount(), 0);
    // Both ways of adding return the new category's index, which is why the calls below can pass
    // it straight to Categories.
    EXPECT_EQ(group.AddNewCategory(), 0);
    auto category = std::make_unique<TCategory>();
    category->Name = "b";
    EXPECT_EQ(group.AddCategory(std::move(category)), 1);
    group.Categories(0)->Name = "a";
    group.Categories(1)->AddNew();
    EXPECT_EQ(Names(group), "ab");
    ExpectListError([&] { group.Categories(2); }, 2, "Categories(CategoryCount)");
    ExpectListError([&] { group.Categories(-1); }, -1, "Categories(-1)");
}

TEST(Group, MoveAndDeleteCategoryRaiseForEveryBadIndex) {
    struct Case {
        int from, to;
        const char* names;
        // Read only when names is null. The source is reported if it is bad (3 to 0 gives 3),
        // otherwise the target (0 to 3 gives 3, 0 to -1 gives -1). Equal indexes count as no move
        // even outside the list, so 7 to 7 passes with three categories.
        int errorIndex;
    } cases[] = {
        {2, 0, "cab", 0},   {0, 2, "bca", 0},     {1, 1, "abc", 0},   {7, 7, "abc", 0},
        {0, 3, nullptr, 3}, {0, -1, nullptr, -1}, {3, 0, nullptr, 3},
    };
    for (const Case& c : cases) {
        TGroup group;
        for (const char* name : {"a", "b", "c"}) group.Categories(group.AddNewCategory())->Name = name;
        if (c.names) {
            group.MoveCategory(c.from, c.to);
            EXPECT_EQ(Names(group), c.names) << c.from << "->" << c.to;
        } else {
            ExpectListError([&] { group.MoveCategory(c.from, c.to); }, c.errorIndex, "MoveCategory");
            EXPECT_EQ(Names(group), "abc");
        }
    }
    TGroup group;
    for (const char* name : {"a", "b", "c"}) group.Categories(group.AddNewCategory())->Name = name;
    // The category to be deleted gets a program first, so the deletion covers one that still owns
    // records.
    group.Categories(1)->AddNew();
    group.DeleteCategory(1);
    EXPECT_EQ(Names(group), "ac");
    ExpectListError([&] { group.DeleteCategory(2); }, 2, "DeleteCategory");
    group.ClearCategories();
    EXPECT_EQ(group.CategoryCount(), 0);
}

TEST(Group, SetPictureCopies) {
    TGroup group;
    TBitmap mine(3, 1);
    group.SetPicture(mine);
    // The change comes after SetPicture, so a group that shared the bitmap's pixels would show red
    // instead of the white it was given.
    mine.Canvas().SetPixel(0, 0, Qt::red);
    EXPECT_EQ(group.Picture().Canvas().Pixel(0, 0), QColor(Qt::white));
}

TEST(Groups, ItemsInsertDeleteAndMoveAtTheirEdges) {
    TGroups groups;
    EXPECT_EQ(groups.Items(0), nullptr);
    for (const char* name : {"a", "b", "c"}) groups.AddNew()->Name(name);
    groups.InsertNew(0)->Name("x");
    groups.Insert(4, std::make_unique<TGroup>());
    groups.Items(4)->Name("y");
    EXPECT_EQ(Names(groups), "xabcy");
    EXPECT_EQ(groups.Items(5), nullptr);
    ExpectListError([&] { groups.Items(-1); }, -1, "Items(-1)");
    auto mine = std::make_unique<TGroup>();
    // With five groups in the list, 7 is refused, and the failed call must leave the group with
    // the caller.
    ExpectListError([&] { groups.Insert(7, std::move(mine)); }, 7, "Insert(7)");
    EXPECT_TRUE(mine);

    groups.Move(0, 5);  // a target outside the list is ignored
    groups.Move(0, -1);
    EXPECT_EQ(Names(groups), "xabcy");
    groups.Move(3, 0);
    EXPECT_EQ(Names(groups), "cxaby");
    // A source equal to Count raises, although a target equal to Count was ignored above.
    ExpectListError([&] { groups.Move(5, 0); }, 5, "Move(Count, 0)");

    // Group 1 is "x"; it is given a category holding a program, so Delete has to remove a whole
    // subtree.
    groups.Items(1)->Categories(groups.Items(1)->AddNewCategory())->AddNew();
    groups.Delete(1);
    EXPECT_EQ(Names(groups), "caby");
    ExpectListError([&] { groups.Delete(4); }, 4, "Delete(Count)");
    ExpectListError([&] { groups.Delete(-1); }, -1, "Delete(-1)");
    while (groups.Count() > 0) groups.Delete(groups.Count() - 1);
    EXPECT_EQ(groups.Items(0), nullptr);
}

TEST(Groups, OtherGroupTypesStayInTheList) {
    TGroups groups;
    // The type does not affect membership: the group is still counted at index 0 and Items returns
    // it with the value 2 unchanged.
    groups.AddNew()->GroupType = 2;
    EXPECT_EQ(groups.Items(0)->GroupType, 2);
}
