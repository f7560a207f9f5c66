// A disc of more groups than the system lets a process hold files open: loading, drawing every
// picture and saving keep the open files bounded, and after a save every picture is read from
// the strip that replaced its old one.

#include "common/CatalogueFolder.h"
#include "model/Banners.h"
#include "model/Groups.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/SaveCatalogue.h"
#include "storage/StripFile.h"

#include <QBuffer>
#include <QDir>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

constexpr int kGroups = 300;

int OpenFiles() {
    return static_cast<int>(
        QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

// Each group's one picture is as wide as its number, so a picture read from the wrong strip or
// place shows.
// With `decode`, from the pixels read from the strip; otherwise from the entry's header alone.
std::vector<int> Widths(const TGroups& groups, bool decode) {
    std::vector<int> widths;
    for (int g = 0; g < groups.Count(); ++g) {
        const TBitmap& picture = groups.Items(g)->Categories(0)->ItemAt(0)->Picture();
        widths.push_back(decode ? picture.Image().width() : picture.Width());
    }
    return widths;
}

void LoadAll(const QString& folder, TGroups& groups) {
    LoadGroupList(folder, groups);
    for (int g = 0; g < groups.Count(); ++g) LoadGroupCategories(folder, *groups.Items(g), g);
}

}  // namespace

TEST(ManyGroups, OpenFilesStayBoundedAndPicturesFollowTheSave) {
    CatalogueFolder folder;
    std::vector<std::vector<std::string>> list{{"type", "name"}};
    for (int g = 0; g < kGroups; ++g) {
        list.push_back({"0", "g" + std::to_string(g)});
        folder.Table(QString::number(g) + ".tbl", {Columns(), Program("K", "")});
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CatalogueFolder::Solid(g + 1, 1, Qt::red).SaveToStream(buffer);
        folder.Write(QString::number(g) + ".img", buffer.data());
    }
    folder.Table("groups.tbl", list);
    folder.Strip("groups.img", kGroups);

    const int before = OpenFiles();
    TGroups groups;
    LoadAll(folder.Path(), groups);
    std::vector<int> expected;
    for (int g = 0; g < kGroups; ++g) expected.push_back(g + 1);
    EXPECT_EQ(Widths(groups, false), expected);
    EXPECT_LE(OpenFiles(), before + TStripFile::kOpenFileLimit + 2);

    // Saved, the pictures still undecoded, with the first group moved last: every strip is replaced and renumbered.
    groups.Move(0, kGroups - 1);
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    WriteCatalogue(folder.Path(), "caption", TBanners(), groups);
    EXPECT_LE(OpenFiles(), before + TStripFile::kOpenFileLimit + 2);
    EXPECT_EQ(Widths(groups, true), expected) << "the pictures in memory, read from the new strips";
    EXPECT_LE(OpenFiles(), before + TStripFile::kOpenFileLimit + 2);
    TGroups back;
    LoadAll(folder.Path(), back);
    EXPECT_EQ(Widths(back, true), expected);
}

// Strips read on two threads at once, more of them than keep their file open: a file closed to
// make room is never one another thread is reading, so every read gives its own strip's bytes.
TEST(ManyGroups, StripsReadOnTwoThreadsReadTheirOwnBytes) {
    CatalogueFolder folder;
    constexpr int kStrips = 3 * TStripFile::kOpenFileLimit;
    std::vector<std::shared_ptr<TStripFile>> strips;
    for (int s = 0; s < kStrips; ++s) {
        folder.Write(QString::number(s) + ".img", QByteArray(4096, static_cast<char>(s)));
        strips.push_back(TStripFile::Open(folder.Path() + QString::number(s) + ".img", 1 << 20));
    }
    std::atomic<int> wrong{0}, failed{0};
    auto reader = [&](unsigned seed) {
        std::mt19937 random(seed);
        for (int i = 0; i < 20000; ++i) {
            const int s = static_cast<int>(random() % kStrips);
            try {
                const QByteArray bytes = strips[static_cast<size_t>(s)]->ReadAt(random() % 4000, 64);
                if (bytes.size() != 64 || bytes.count(static_cast<char>(s)) != 64) ++wrong;
            } catch (const std::exception&) {
                ++failed;
            }
        }
    };
    std::thread other(reader, 1u);
    reader(2u);
    other.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(failed.load(), 0);
    EXPECT_LE(TStripFile::OpenFiles(), TStripFile::kOpenFileLimit);
}
