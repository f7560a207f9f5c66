#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "model/Catalogue.h"
#include "model/Groups.h"
#include "storage/GroupsPrefetch.h"
#include "storage/IndexPrefetch.h"
#include "storage/ReleaseFolderLoad.h"

#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

const QByteArray kNotABitmap = "XXnot a bitmap at all, but long enough to be read as one";

// Everything a load leaves that the window shows or a save writes: each group's name, picture
// and programs with their pictures, and the failures in the order they were noted.
std::string Summary(const TCatalogue& catalogue) {
    std::string summary;
    for (int g = 0; g < catalogue.Groups.Count(); ++g) {
        const TGroup& group = *catalogue.Groups.Items(g);
        summary += group.Name() + "[" + std::to_string(group.Picture().Width()) + "]";
        for (int c = 0; c < group.CategoryCount(); ++c) {
            const TCategory* category = group.Categories(c);
            summary += category->Name + "(";
            for (int p = 0; p < category->Count(); ++p)
                summary +=
                    category->ItemAt(p)->Title() + ":" + std::to_string(category->ItemAt(p)->Picture().Width()) + " ";
            summary += ")";
        }
        summary += "\n";
    }
    for (const TLoadFailure& failure : catalogue.LoadFailures())
        summary +=
            "failed " + QFileInfo(failure.Path).fileName().toStdString() + ": " + failure.Message.toStdString() + "\n";
    return summary;
}

std::string DirectSummary(const QString& folder) {
    TCatalogue direct;
    LoadCatalogueGroups(folder, direct);
    return Summary(direct);
}

// `groups` groups of `programs` programs each, with a strip of pictures each; the groups named in
// `badStrips` have a strip that is no bitmap.
void WriteGroups(const CatalogueFolder& folder, int groups, int programs, std::set<int> badStrips = {}) {
    std::vector<std::vector<std::string>> list = {{"type", "name"}};
    for (int g = 0; g < groups; ++g) list.push_back({"1", "G" + std::to_string(g)});
    folder.Table("groups.tbl", list);
    folder.Strip("groups.img", groups);
    for (int g = 0; g < groups; ++g) {
        std::vector<std::vector<std::string>> rows = {Columns()};
        for (int p = 0; p < programs; ++p) rows.push_back(Program("K" + std::to_string(g), std::to_string(p)));
        folder.Table(QString("%1.tbl").arg(g), rows);
        if (badStrips.count(g)) {
            folder.Write(QString("%1.img").arg(g), kNotABitmap);
        } else {
            folder.Strip(QString("%1.img").arg(g), programs);
        }
    }
}

}  // namespace

// However the other thread's share and the window's taking meet, the catalogue holds what a load
// on one thread gives: the same groups, programs and pictures, the same failures in the same order.
TEST(GroupsPrefetch, GivesWhatTheLoaderGivesHoweverTheThreadsMeet) {
    CatalogueFolder good, badStrips, badList, empty;
    WriteGroups(good, 12, 3);
    WriteGroups(badStrips, 6, 2, {1, 4});
    WriteGroups(badList, 4, 2);
    // The list's own strip fails at its third picture: the groups keep their names, none loads.
    badList.Strip("groups.img", 2);
    {
        QFile strip(badList.Path() + "groups.img");
        ASSERT_TRUE(strip.open(QIODevice::Append));
        strip.write(kNotABitmap);
    }

    enum class TMeeting { ShareFirst, TakeFirst, Together };
    for (const CatalogueFolder* folder : {&good, &badStrips, &badList, &empty}) {
        const std::string expected = DirectSummary(folder->Path());
        for (TMeeting meeting : {TMeeting::ShareFirst, TMeeting::TakeFirst, TMeeting::Together}) {
            TGroupsPrefetch prefetch(folder->Path());
            const std::function<void()> share = prefetch.Share();
            TCatalogue catalogue;
            if (meeting == TMeeting::ShareFirst) {
                std::thread(share).join();
                prefetch.LoadInto(folder->Path(), catalogue);
            } else if (meeting == TMeeting::TakeFirst) {
                prefetch.LoadInto(folder->Path(), catalogue);
                std::thread(share).join();  // comes too late: takes nothing, touches nothing
            } else {
                std::thread other(share);
                prefetch.LoadInto(folder->Path(), catalogue);
                other.join();
            }
            EXPECT_EQ(Summary(catalogue), expected)
                << folder->Path().toStdString() << " meeting " << static_cast<int>(meeting);
        }
    }
    EXPECT_NE(DirectSummary(badStrips.Path()).find("failed 1.img"), std::string::npos);
    EXPECT_NE(DirectSummary(badList.Path()).find("failed groups.img"), std::string::npos);
}

// The window does not wait for a group another thread is still loading before it takes the rest.
TEST(GroupsPrefetch, TheWindowTakesTheGroupsLeftWhileAnotherIsLoading) {
    CatalogueFolder folder;
    WriteGroups(folder, 4, 2);
    const std::string expected = DirectSummary(folder.Path());

    const std::thread::id window = std::this_thread::get_id();
    std::mutex lock;
    std::condition_variable changed;
    bool shareHeld = false;
    bool lastTaken = false;
    bool timedOut = false;
    // The other thread is held at the opening of the first group's table until the window has
    // opened the last group's.
    ScopedSystemCallHook hook([&](TSystemCall call, const QByteArray& path) -> int {
        if (call != TSystemCall::Open) return 0;
        std::unique_lock guard(lock);
        if (path.endsWith("/0.tbl") && std::this_thread::get_id() != window) {
            shareHeld = true;
            changed.notify_all();
            timedOut = !changed.wait_for(guard, 10s, [&] { return lastTaken; });
        } else if (path.endsWith("/3.tbl") && std::this_thread::get_id() == window) {
            lastTaken = true;
            changed.notify_all();
        }
        return 0;
    });
    TGroupsPrefetch prefetch(folder.Path());
    std::thread other(prefetch.Share());
    {
        std::unique_lock guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, 10s, [&] { return shareHeld; }));
    }
    TCatalogue catalogue;
    prefetch.LoadInto(folder.Path(), catalogue);
    other.join();
    EXPECT_FALSE(timedOut) << "the window waited for the group being loaded";
    EXPECT_EQ(Summary(catalogue), expected);
}

// A prefetch made for another folder, or a catalogue that already has groups, is loaded as the
// loader loads it, directly.
TEST(GroupsPrefetch, AnotherFolderOrGroupsAlreadyThereLoadDirectly) {
    CatalogueFolder first, second;
    WriteGroups(first, 2, 1);
    WriteGroups(second, 3, 2);
    {
        TGroupsPrefetch prefetch(first.Path());
        std::thread(prefetch.Share()).join();
        TCatalogue catalogue;
        prefetch.LoadInto(second.Path(), catalogue);
        EXPECT_EQ(Summary(catalogue), DirectSummary(second.Path()));
    }
    {
        TGroupsPrefetch prefetch(first.Path());
        std::thread other(prefetch.Share());
        TCatalogue catalogue, direct;
        LoadCatalogueGroups(second.Path(), catalogue);
        LoadCatalogueGroups(second.Path(), direct);
        prefetch.LoadInto(first.Path(), catalogue);
        LoadCatalogueGroups(first.Path(), direct);
        other.join();
        EXPECT_EQ(catalogue.Groups.Count(), 5);
        EXPECT_EQ(Summary(catalogue), Summary(direct));
    }
}

// What runs after the index on its thread never holds up the taking of the index.
TEST(IndexPrefetch, WhatRunsAfterTheIndexDoesNotHoldItUp) {
    CatalogueFolder folder;
    folder.Table("index.tbl", {{"cd", "category"}, {"5", "Igre"}});
    std::mutex lock;
    std::condition_variable changed;
    bool indexTaken = false;
    bool afterSawIt = false;
    TIndexPrefetch prefetch = TIndexPrefetch::Start(folder.Path(), [&] {
        std::unique_lock guard(lock);
        afterSawIt = changed.wait_for(guard, 10s, [&] { return indexTaken; });
    });
    TIndexTable index;
    prefetch.LoadInto(folder.Path(), index);
    {
        std::lock_guard guard(lock);
        indexTaken = true;
    }
    changed.notify_all();
    prefetch = TIndexPrefetch();  // joins the thread
    EXPECT_TRUE(afterSawIt);
    ASSERT_EQ(index.Rows.size(), 1u);
    EXPECT_EQ(index.Rows[0][1], "Igre");
}
