#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "model/Catalogue.h"
#include "model/Groups.h"
#include "storage/CatalogueLoad.h"
#include "storage/ReleaseFolderLoad.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

const QByteArray kNotABitmap = "XXnot a bitmap at all, but long enough to be read as one";

// Everything a load leaves that the window shows or a save writes: the caption, the banners'
// pictures, each group's name, picture and programs with where their pictures lie, the index's
// records, and the failures.
std::string Summary(const TCatalogue& catalogue) {
    std::string summary = catalogue.Caption + "\n";
    for (int b = 0; b < catalogue.Banners.Count(); ++b) {
        const TBitmap* picture = catalogue.Banners.Items(b)->Picture();
        summary += "banner " + std::to_string(picture ? picture->Width() : -1) + "\n";
    }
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
    summary += "index " + std::to_string(catalogue.Index.Rows.size()) + "\n";
    // In the order read: parts asked for first are read first.
    std::vector<std::string> failures;
    for (const TLoadFailure& failure : catalogue.LoadFailures())
        failures.push_back("failed " + QFileInfo(failure.Path).fileName().toStdString() + ": " +
                           failure.Message.toStdString());
    std::sort(failures.begin(), failures.end());
    for (const std::string& failure : failures) summary += failure + "\n";
    return summary;
}

std::string WholeLoadSummary(const QString& folder) {
    TCatalogue whole;
    LoadCatalogue(folder, whole);
    return Summary(whole);
}

// The first window's reading, as the window does it.
void LoadFirstWindow(TCatalogueLoad& load, TCatalogue& catalogue) {
    try {
        load.LoadBanners();
    } catch (const std::exception&) {
        // Recorded.
    }
    load.LoadCaption();
    load.LoadGroupList();
    if (catalogue.Groups.Count() > 0 && catalogue.Groups.Items(0)->GroupType == kCategoryGroup) load.LoadFirstGroup(0);
}

// A strip of `count` pictures of one size: its entries can be told from the first.
QByteArray EvenStrip(int count, int width = 6, int height = 4) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    for (int i = 0; i < count; ++i) CatalogueFolder::Solid(width, height, Qt::blue).SaveToStream(buffer);
    return buffer.data();
}

QByteArray Entry(int width, int height) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CatalogueFolder::Solid(width, height, Qt::green).SaveToStream(buffer);
    return buffer.data();
}

// `groups` category groups of `programs` programs each, with strips of one picture size, three
// banners, a caption and an index of two records.
void WriteDisc(const CatalogueFolder& folder, int groups, int programs) {
    folder.Write("caption.txt", "Disk\r\n");
    folder.Table("banners.tbl",
                 {{"hint", "action", "duration"}, {"a", "", "1000"}, {"b", "", "1000"}, {"c", "", "1000"}});
    folder.Strip("banners.img", 3);
    std::vector<std::vector<std::string>> list = {{"type", "name"}};
    for (int g = 0; g < groups; ++g) list.push_back({"0", "G" + std::to_string(g)});
    folder.Table("groups.tbl", list);
    folder.Strip("groups.img", groups);
    for (int g = 0; g < groups; ++g) {
        std::vector<std::vector<std::string>> rows = {Columns()};
        for (int p = 0; p < programs; ++p) rows.push_back(Program("K" + std::to_string(g), std::to_string(p)));
        folder.Table(QString("%1.tbl").arg(g), rows);
        folder.Write(QString("%1.img").arg(g), EvenStrip(programs));
    }
    folder.Table("index.tbl", {{"cd", "title", "category"}, {"5", "a", "Igre"}, {"6", "b", "Igre"}});
}

}  // namespace

// However the first window, the load's thread and the window's waiting meet, the catalogue ends
// as a whole load leaves it: on good discs, on discs whose strips, group list, banners or index
// fail, and on a first group whose strip's entries are not what its first entry tells.
TEST(CatalogueLoad, EndsAsTheWholeLoadHoweverTheThreadsMeet) {
    struct Case {
        const char* what;
        std::function<void(const CatalogueFolder&)> make;
    };
    const std::vector<Case> cases = {
        {"a good disc", [](const CatalogueFolder& f) { WriteDisc(f, 5, 4); }},
        {"strips of pictures of many sizes",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 3, 4);
             for (int g = 0; g < 3; ++g) f.Strip(QString("%1.img").arg(g), 4);
         }},
        {"bad strips",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 4, 2);
             f.Write("0.img", kNotABitmap);
             f.Write("2.img", kNotABitmap);
         }},
        {"a first strip of the right size whose entries differ",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 2, 3);
             // 4 by 4, 2 by 2 and 5 by 5: three entries of the first's length in all.
             f.Write("0.img", Entry(4, 4) + Entry(2, 2) + Entry(5, 5));
         }},
        {"a first strip that breaks after its first entry",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 2, 3);
             const QByteArray first = Entry(4, 4);
             f.Write("0.img", first + QByteArray(first.size() * 2, 'x'));
         }},
        {"a first strip with bytes after its pictures",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 2, 2);
             f.Write("0.img", EvenStrip(3));
         }},
        {"a broken group list",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 3, 2);
             f.Write("groups.img", kNotABitmap);
         }},
        {"a bad later banner",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 2, 2);
             f.Write("banners.img", Entry(3, 3) + kNotABitmap);
         }},
        {"a bad first banner",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 2, 2);
             f.Write("banners.img", kNotABitmap);
         }},
        {"banner pictures past the list",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 2, 2);
             f.Strip("banners.img", 5);
         }},
        {"a broken index",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 2, 2);
             f.Table("index.tbl", {{"cd", "title", "category"}, {"5", "a", "Igre"}, {"6"}});
         }},
        {"an index group first",
         [](const CatalogueFolder& f) {
             WriteDisc(f, 2, 2);
             f.Table("groups.tbl", {{"type", "name"}, {"1", "Index"}, {"0", "G1"}});
         }},
        {"nothing at all", [](const CatalogueFolder&) {}},
    };
    enum class TMeeting { WindowAlone, BothThreads, ThreadFirst };
    for (const Case& c : cases) {
        CatalogueFolder folder;
        c.make(folder);
        const std::string expected = WholeLoadSummary(folder.Path());
        for (TMeeting meeting : {TMeeting::WindowAlone, TMeeting::BothThreads, TMeeting::ThreadFirst}) {
            SCOPED_TRACE(std::string(c.what) + ", meeting " + std::to_string(static_cast<int>(meeting)));
            TCatalogue catalogue;
            std::mutex lock;
            std::condition_variable changed;
            int ready = 0;
            {
                TCatalogueLoad load(folder.Path(), catalogue);
                LoadFirstWindow(load, catalogue);
                if (meeting == TMeeting::ThreadFirst) {
                    load.Start([&] {
                        std::lock_guard guard(lock);
                        ++ready;
                        changed.notify_all();
                    });
                    // Most parts, or all, told ready before any is taken.
                    std::unique_lock guard(lock);
                    changed.wait_for(guard, 300ms, [&] { return ready > catalogue.Groups.Count(); });
                } else if (meeting == TMeeting::BothThreads) {
                    load.Start();
                }
                load.WaitForAll();
                EXPECT_TRUE(load.Whole());
            }
            EXPECT_EQ(Summary(catalogue), expected);
        }
    }
}

// The first window reads the banner list with the first picture, the caption, the group list and
// the first group: no other group's file and not the index. Its first group shows its programs,
// with the pictures the whole load gives them when its strip holds pictures of one size.
TEST(CatalogueLoad, TheFirstWindowReadsOnlyWhatItShows) {
    CatalogueFolder folder;
    WriteDisc(folder, 4, 30);
    std::mutex lock;
    std::set<std::string> opened;
    ScopedSystemCallHook hook([&](TSystemCall call, const QByteArray& path) -> int {
        if (call == TSystemCall::Open) {
            std::lock_guard guard(lock);
            opened.insert(QFileInfo(QString::fromUtf8(path)).fileName().toStdString());
        }
        return 0;
    });
    TCatalogue catalogue;
    TCatalogueLoad load(folder.Path(), catalogue);
    LoadFirstWindow(load, catalogue);
    {
        std::lock_guard guard(lock);
        EXPECT_EQ(opened, (std::set<std::string>{"banners.tbl", "banners.img", "caption.txt", "groups.tbl",
                                                 "groups.img", "0.tbl", "0.img"}));
    }
    EXPECT_TRUE(load.Shows(0));
    EXPECT_FALSE(load.HasGroup(0)) << "its pictures are not proved yet";
    EXPECT_FALSE(load.Shows(1));
    EXPECT_FALSE(load.HasIndex());
    ASSERT_EQ(catalogue.Groups.Items(0)->CategoryCount(), 1);
    EXPECT_EQ(catalogue.Groups.Items(0)->Categories(0)->Count(), 30);
    EXPECT_EQ(catalogue.Groups.Items(0)->Categories(0)->ItemAt(29)->Picture().Width(), 6);
    EXPECT_EQ(catalogue.Groups.Items(1)->CategoryCount(), 0);
    EXPECT_EQ(catalogue.Banners.Items(0)->Picture()->Width(), 1);
    EXPECT_EQ(catalogue.Banners.Items(1)->Picture(), nullptr);
    EXPECT_TRUE(catalogue.Index.Rows.empty());

    // A part asked for is read and taken alone.
    const TCatalogueLoad::TTaken banners = load.WaitForBanners();
    EXPECT_TRUE(banners.Banners);
    EXPECT_EQ(catalogue.Banners.Items(2)->Picture()->Width(), 3);
    const TCatalogueLoad::TTaken third = load.WaitForGroup(3);
    EXPECT_EQ(third.Groups, std::vector<int>{3});
    EXPECT_EQ(catalogue.Groups.Items(3)->Categories(0)->Count(), 30);
    EXPECT_EQ(catalogue.Groups.Items(2)->CategoryCount(), 0) << "group 2 was not asked for";
    {
        std::lock_guard guard(lock);
        EXPECT_EQ(opened.count("2.tbl"), 0u);
        EXPECT_EQ(opened.count("index.tbl"), 0u);
    }
    load.WaitForAll();
    EXPECT_EQ(Summary(catalogue), WholeLoadSummary(folder.Path()));
}

// A group the window asks for is read at once, by the window itself, while the load's thread is
// held in another group's file; the index's failure is told where it is taken, with the records
// read before it in place.
TEST(CatalogueLoad, WhatTheWindowAsksForIsReadFirst) {
    CatalogueFolder folder;
    WriteDisc(folder, 4, 2);
    folder.Table("index.tbl", {{"cd", "title", "category"}, {"5", "a", "Igre"}, {"6"}});
    const std::thread::id window = std::this_thread::get_id();
    std::mutex lock;
    std::condition_variable changed;
    bool loadHeld = false, released = false, timedOut = false;
    ScopedSystemCallHook hook([&](TSystemCall call, const QByteArray& path) -> int {
        if (call != TSystemCall::Open || std::this_thread::get_id() == window || !path.endsWith("/1.tbl")) return 0;
        std::unique_lock guard(lock);
        loadHeld = true;
        changed.notify_all();
        timedOut = !changed.wait_for(guard, 10s, [&] { return released; });
        return 0;
    });
    TCatalogue catalogue;
    {
        TCatalogueLoad load(folder.Path(), catalogue);
        LoadFirstWindow(load, catalogue);
        int told = 0;
        load.Start([&] {
            std::lock_guard guard(lock);
            ++told;
        });
        {
            std::unique_lock guard(lock);
            ASSERT_TRUE(changed.wait_for(guard, 10s, [&] { return loadHeld; }));
        }
        load.WaitForGroup(3);
        EXPECT_TRUE(load.HasGroup(3));
        EXPECT_FALSE(load.HasGroup(1));
        const TCatalogueLoad::TTaken index = load.WaitForIndex();
        EXPECT_TRUE(index.Index);
        ASSERT_TRUE(index.IndexFailure.has_value());
        EXPECT_EQ(index.IndexFailure->toStdString(), "List index out of bounds (2)");
        EXPECT_EQ(catalogue.Index.Rows.size(), 2u) << "the failing record stays";
        {
            std::lock_guard guard(lock);
            released = true;
        }
        changed.notify_all();
        load.WaitForAll();
        EXPECT_GE(told, 1);
    }
    EXPECT_FALSE(timedOut) << "the window waited for the group the load's thread was reading";
    EXPECT_EQ(Summary(catalogue), WholeLoadSummary(folder.Path()));
}

// A load let go while its thread reads stops after that file, and tells nothing more.
TEST(CatalogueLoad, LettingGoStopsTheThread) {
    CatalogueFolder folder;
    WriteDisc(folder, 20, 50);
    for (int i = 0; i < 20; ++i) {
        TCatalogue catalogue;
        std::atomic<int> told{0};
        {
            TCatalogueLoad load(folder.Path(), catalogue);
            LoadFirstWindow(load, catalogue);
            load.Start([&] { ++told; });
            if (i % 2) std::this_thread::sleep_for(1ms);
        }
        const int afterDestruction = told;
        std::this_thread::sleep_for(2ms);
        EXPECT_EQ(told, afterDestruction);
    }
}
