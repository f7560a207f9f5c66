// A series library found and numbered: disc folders and images up to four levels down, each
// numbered by the first rule that finds a number, and what was learned kept in the scan cache.

#include "common/CatalogueFolder.h"
#include "common/DiscImageMaker.h"
#include "common/SystemCallFaults.h"
#include "platform/Codepage.h"
#include "platform/Exceptions.h"
#include "storage/IndexDigest.h"
#include "storage/Library.h"
#include "storage/LibraryScanCache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TIndexRecords = std::vector<std::pair<std::string, std::string>>;  // "cd", "title"

// A disc's catalogue: its caption, its one group's program titles and its index's records.
struct DiscSpec {
    QString Caption;
    std::vector<std::string> Titles;
    TIndexRecords Index;
};

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

void WriteCatalogue(const QString& folder, const DiscSpec& disc) {
    WriteFile(folder + "/caption.txt", QByteArray::fromStdString(ToCatalogue(disc.Caption)) + "\r\n");
    WriteFile(folder + "/groups.tbl", TableFileBytes({{"type", "name"}, {"0", "Igre"}}));
    std::vector<std::vector<std::string>> programs{Columns()};
    for (const std::string& title : disc.Titles) programs.push_back(Program("K", title));
    WriteFile(folder + "/0.tbl", TableFileBytes(programs));
    if (disc.Index.empty()) return;
    std::vector<std::vector<std::string>> index{{"cd", "category", "title"}};
    for (const auto& [cd, title] : disc.Index) index.push_back({cd, "K", title});
    WriteFile(folder + "/index.tbl", TableFileBytes(index));
}

void WriteImage(const QString& image, const DiscSpec& disc) {
    QTemporaryDir folder;
    WriteCatalogue(folder.path(), disc);
    QDir().mkpath(QFileInfo(image).absolutePath());
    ASSERT_TRUE(MakeDiscImage(folder.path(), image));
}

struct ExpectedDisc {
    QString RelativePath;
    int Number;
    TDiscNumberSource Source;
    QString Caption;
    bool SharesNumber = false;
};

void ExpectDiscs(const TLibrary& library, const std::vector<ExpectedDisc>& expected) {
    ASSERT_EQ(library.Discs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TLibraryDisc& disc = library.Discs[i];
        const ExpectedDisc& want = expected[i];
        SCOPED_TRACE(want.RelativePath.toStdString());
        EXPECT_EQ(disc.RelativePath, want.RelativePath);
        EXPECT_EQ(disc.Path, library.Folder + "/" + want.RelativePath);
        EXPECT_EQ(disc.Number, want.Number);
        EXPECT_EQ(DiscNumberSourceName(disc.Source), DiscNumberSourceName(want.Source));
        EXPECT_EQ(disc.Caption, want.Caption);
        EXPECT_EQ(disc.SharesNumber, want.SharesNumber);
    }
}

void SetModificationTime(const QString& path, const struct timespec& when) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

struct timespec ModificationTime(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mtim;
}

// Rewrites bytes of the file in place, its size and modification time kept, as a cache that
// trusted them would not notice.
void ReplaceKeepingStamp(const QString& path, const QByteArray& from, const QByteArray& to) {
    ASSERT_EQ(from.size(), to.size());
    const struct timespec mtime = ModificationTime(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 at = file.readAll().indexOf(from);
    ASSERT_GE(at, 0);
    file.seek(at);
    file.write(to);
    file.close();
    SetModificationTime(path, mtime);
}

}  // namespace

TEST(LibraryScan, FindsFoldersAndImagesAndNumbersEachByTheFirstRuleThatFindsOne) {
    QTemporaryDir root;
    const QString library = root.path() + "/series";
    // The index's rule comes first: most of the disc's own titles carry 7, though its caption
    // ends in 99 and its index lists an earlier disc too.
    WriteCatalogue(
        library + "/a/index-first",
        {"Lumora 99", {"A1", "A2", "A3"}, {{"7", "A1"}, {"7", "A2"}, {" 3 ", "A3"}, {"3", "Old"}, {"x", "A1"}}});
    // A disc's own folders are its programs': a catalogue there is no disc of the library.
    WriteCatalogue(library + "/a/index-first/setup/disk-90", {"Nested", {"S1"}, {}});
    // Two values carried by as many titles: the caption decides.
    WriteCatalogue(library + "/tie", {"Lumora 12.", {"T1", "T2"}, {{"4", "T1"}, {"5", "T2"}}});
    // None of its titles in its index: the caption, in code page 1250, after its blanks and marks.
    WriteImage(library + "/images/carobni.iso", {"Čarobni disk 5 !", {"C1"}, {{"9", "Other"}}});
    // Nothing in the caption: the last digits of the name, the image's extension left out.
    WriteImage(library + "/images/disk-17.iso", {"Lumora", {"N1"}, {}});
    // Two discs of one number are both listed and flagged.
    WriteCatalogue(library + "/x/disk-21", {"Lumora", {"D1"}, {}});
    WriteCatalogue(library + "/x/other", {"Lumora 21", {"D2"}, {}});
    // Four levels down is in the library; five is not.
    WriteCatalogue(library + "/deep/a/b/disk-40", {"Deep", {"E1"}, {}});
    WriteCatalogue(library + "/deeper/a/b/c/disk-50", {"Deeper", {"F1"}, {}});
    // No rule finds a number.
    WriteCatalogue(library + "/extras", {"Lumora extras", {"G1"}, {}});
    // An image that cannot be read is listed without a number; one without a catalogue is no disc.
    WriteFile(library + "/broken-30.iso", "caption.txt\r\n");
    QTemporaryDir notes;
    WriteFile(notes.path() + "/readme.txt", "hello\r\n");
    ASSERT_TRUE(MakeDiscImage(notes.path(), library + "/linux-60.iso"));
    // A FIFO named as an image is never opened (the scan would hang), a link back to the library
    // is not followed round, and a folder that cannot be read is passed by.
    ASSERT_EQ(::mkfifo(QFile::encodeName(library + "/pipe-70.iso").constData(), 0600), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(library).constData(), QFile::encodeName(library + "/x/loop").constData()), 0);
    WriteCatalogue(library + "/locked/disk-80", {"Locked", {"H1"}, {}});
    const ScopedSystemCallHook locked(FailNth(TSystemCall::Open, "/locked", 1, EACCES, true));

    const TLibrary scanned = ScanLibrary(library);
    EXPECT_EQ(scanned.Folder, library);
    ExpectDiscs(scanned, {
                             {"images/carobni.iso", 5, TDiscNumberSource::Caption, "Čarobni disk 5 !"},
                             {"a/index-first", 7, TDiscNumberSource::Index, "Lumora 99"},
                             {"tie", 12, TDiscNumberSource::Caption, "Lumora 12."},
                             {"images/disk-17.iso", 17, TDiscNumberSource::Name, "Lumora"},
                             {"x/disk-21", 21, TDiscNumberSource::Name, "Lumora", true},
                             {"x/other", 21, TDiscNumberSource::Caption, "Lumora 21", true},
                             {"deep/a/b/disk-40", 40, TDiscNumberSource::Name, "Deep"},
                             {"broken-30.iso", 0, TDiscNumberSource::None, ""},
                             {"extras", 0, TDiscNumberSource::None, "Lumora extras"},
                         });

    // The digest of every record of the index, the disc's own and the others'.
    const TLibraryDisc* seven = scanned.Numbered(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->IndexDigest, (std::vector<TIndexDigest>{{" 3 ", 1, TitleHash("A3")},
                                                             {"3", 1, TitleHash("Old")},
                                                             {"7", 2, TitleHash("A1") + TitleHash("A2")},
                                                             {"x", 1, TitleHash("A1")}}));
    EXPECT_EQ(scanned.Newest()->RelativePath, "deep/a/b/disk-40");
}

TEST(LibraryScan, ALibraryThatCannotBeReadRaisesNamingIt) {
    QTemporaryDir root;
    const QString file = root.path() + "/notes.txt";
    WriteFile(file, "x");
    const QString locked = root.path() + "/locked";
    QDir().mkpath(locked);
    const struct {
        QString folder;
        QString message;
    } cases[] = {
        {root.path() + "/missing", root.path() + "/missing: No such file or directory"},
        {file, file + ": not a folder"},
        {locked, locked + ": Permission denied"},
    };
    const ScopedSystemCallHook hook(FailNth(TSystemCall::Open, "/locked", 1, EACCES, true));
    for (const auto& c : cases) {
        try {
            ScanLibrary(c.folder);
            ADD_FAILURE() << "no exception for " << c.folder.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_FALSE(LooksLikeLibrary(c.folder));
    }
}

TEST(LibraryScan, LooksLikeALibraryWhenItHoldsNoCatalogueButDiscsBelow) {
    QTemporaryDir root;
    WriteCatalogue(root.path() + "/library/a/disk-1", {"Lumora 1", {"A"}, {}});
    WriteFile(root.path() + "/images/b/disk-2.iso", "not read to tell");
    WriteCatalogue(root.path() + "/deep/a/b/c/d/disk-5", {"Lumora 5", {"A"}, {}});
    QDir().mkpath(root.path() + "/empty");
    const struct {
        QString folder;
        bool library;
    } cases[] = {
        {root.path() + "/library", true},
        {root.path() + "/images", true},
        {root.path() + "/library/a/disk-1", false},  // a disc of its own
        {root.path() + "/deep", false},              // its only disc is too deep
        {root.path() + "/empty", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LooksLikeLibrary(c.folder), c.library) << c.folder.toStdString();
}

class LibraryScanCacheTest : public testing::Test {
protected:
    void SetUp() override {
        library_ = root_.path() + "/series";
        image_ = library_ + "/disk-a.iso";
        folder_ = library_ + "/disk-b";
        WriteImage(image_, {"Lumora 34", {"A"}, {{"34", "A"}, {"33", "Z"}}});
        WriteCatalogue(folder_, {"Lumora 35", {"B"}, {}});
        cacheFile_ = root_.path() + "/cache/series.scan";
    }

    // A scan with a cache read afresh from the file, as a new run of the program does.
    TLibrary Scan(int expectRecalled, int expectLearned) {
        TLibraryScanCache cache(cacheFile_);
        TLibrary library = ScanLibrary(library_, &cache);
        EXPECT_EQ(cache.Recalled(), expectRecalled);
        EXPECT_EQ(cache.Learned(), expectLearned);
        return library;
    }

    static std::vector<int> Numbers(const TLibrary& library) {
        std::vector<int> numbers;
        for (const TLibraryDisc& disc : library.Discs) numbers.push_back(disc.Number);
        return numbers;
    }

    QTemporaryDir root_;
    QString library_, image_, folder_, cacheFile_;
};

TEST_F(LibraryScanCacheTest, AnUnchangedDiscIsNotReadAgainAndAChangedOneIs) {
    const TLibrary first = Scan(0, 2);
    EXPECT_EQ(Numbers(first), (std::vector<int>{34, 35}));
    const TLibrary second = Scan(2, 0);
    ASSERT_EQ(second.Discs.size(), 2u);
    EXPECT_EQ(second.Discs[0].Caption, "Lumora 34");
    EXPECT_EQ(second.Discs[0].Source, TDiscNumberSource::Index);
    EXPECT_EQ(second.Discs[0].IndexDigest, first.Discs[0].IndexDigest);

    // Bytes changed under the same size and time are not seen: the discs were not read.
    ReplaceKeepingStamp(image_, "Lumora 34", "Lumora 36");
    ReplaceKeepingStamp(image_, "34\r\nK\r\nA", "36\r\nK\r\nA");
    ReplaceKeepingStamp(folder_ + "/caption.txt", "Lumora 35", "Lumora 37");
    EXPECT_EQ(Numbers(Scan(2, 0)), (std::vector<int>{34, 35}));

    // A new modification time reads the disc again: the image's own, or any catalogue file's.
    SetModificationTime(image_, {ModificationTime(image_).tv_sec + 10, 0});
    SetModificationTime(folder_ + "/0.tbl", {ModificationTime(folder_ + "/0.tbl").tv_sec + 10, 0});
    const TLibrary changed = Scan(0, 2);
    EXPECT_EQ(Numbers(changed), (std::vector<int>{36, 37}));
    EXPECT_EQ(changed.Discs[0].Caption, "Lumora 36");
    EXPECT_EQ(changed.Discs[0].Source, TDiscNumberSource::Index);
    EXPECT_EQ(changed.Discs[1].Caption, "Lumora 37");

    // A disc gone from the library is gone from the cache.
    QFile::remove(image_);
    Scan(1, 0);
    QFile::rename(folder_, library_ + "/disk-c");
    Scan(0, 1);
}

TEST_F(LibraryScanCacheTest, ADamagedCacheIsIgnoredAndWrittenAnew) {
    Scan(0, 2);
    QFile file(cacheFile_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    ASSERT_GT(good.size(), 40);
    QByteArray flipped = good;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    QByteArray otherVersion = good;
    otherVersion[7] = char(otherVersion[7] + 1);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"cut short", good.left(good.size() - 5)},
        {"header only", good.left(16)},
        {"a byte changed", flipped},
        {"another version", otherVersion},
        {"longer", good + "more"},
        {"not ours", QByteArray(4096, '\xFF')},
        {"huge", QByteArray(17 * 1024 * 1024, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(cacheFile_, c.bytes);
        EXPECT_EQ(Numbers(Scan(0, 2)), (std::vector<int>{34, 35}));
        Scan(2, 0);  // written anew
    }

    // A cache that cannot be read or written costs the scan nothing but its time.
    QFile::remove(cacheFile_);
    QDir().mkpath(cacheFile_);
    EXPECT_EQ(Numbers(Scan(0, 2)), (std::vector<int>{34, 35}));
}

TEST_F(LibraryScanCacheTest, TheUsersCacheIsInTheirCacheFolderOneFilePerLibrary) {
    const ScopedCache cache;
    const QString file = TLibraryScanCache::UserFileFor(library_);
    EXPECT_TRUE(file.startsWith(cache.Path() + "/discbrowser/libraries/series-")) << file.toStdString();
    EXPECT_EQ(TLibraryScanCache::UserFileFor(library_ + "/"), file);
    EXPECT_NE(TLibraryScanCache::UserFileFor(root_.path() + "/other/series"), file);
    {
        TLibraryScanCache scans(file);
        ScanLibrary(library_, &scans);
    }
    EXPECT_TRUE(QFile::exists(file));
    TLibraryScanCache again(file);
    ScanLibrary(library_, &again);
    EXPECT_EQ(again.Recalled(), 2);
}
