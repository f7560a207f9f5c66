// A save stopped at every step of its commit, as a crash or a power cut would stop it: a child
// process saves and is killed before its nth system call, for every n, and the next opening of
// the folder must read wholly the old catalogue or wholly the new one, pictures included, with
// nothing of the save left behind. Also what a save keeps: permission bits, a catalogue file
// that is a link, and a planted link where a temporary might go.

#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "model/Banners.h"
#include "model/Groups.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/SaveCatalogue.h"
#include "storage/SaveJournal.h"
#include "storage/SaveRecovery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Three groups of two programs each, two banners: every picture a different colour.
void MakeDisc(const CatalogueFolder& folder) {
    folder.Write("caption.txt", "Old caption\r\n");
    folder.Table("banners.tbl", {{"hint", "action", "duration"}, {"a", "http://a", "1000"}, {"b", "", "2000"}});
    folder.Strip("banners.img", 2, Qt::green);
    folder.Table("groups.tbl", {{"type", "name"}, {"0", "Igre"}, {"0", "Alati"}, {"1", "Indeks"}});
    folder.Strip("groups.img", 3, Qt::yellow);
    const QColor colours[] = {Qt::red, Qt::blue, Qt::cyan};
    for (int g = 0; g < 3; ++g) {
        const std::string group = std::to_string(g);
        folder.Table(QString::number(g) + ".tbl",
                     {Columns(), Program("K" + group, "p" + group + "a"), Program("K" + group, "p" + group + "b")});
        folder.Strip(QString::number(g) + ".img", 2, colours[g]);
    }
}

struct Catalogue {
    std::string caption;
    TBanners banners;
    TGroups groups;
};

void Load(const QString& folder, Catalogue& catalogue) {
    catalogue.caption = ReadCaption(folder).value_or("");
    LoadBannerList(folder, catalogue.banners);
    LoadGroupList(folder, catalogue.groups);
    for (int g = 0; g < catalogue.groups.Count(); ++g) LoadGroupCategories(folder, *catalogue.groups.Items(g), g);
}

// What the author changed: the caption, a group moved (its files change their numbers), a
// program renamed and a new banner picture.
void Change(Catalogue& catalogue) {
    catalogue.caption = "New caption";
    catalogue.groups.Move(1, 0);
    catalogue.groups.Items(2)->Categories(0)->ItemAt(1)->Title("renamed");
    catalogue.banners.Items(1)->SetPicture(std::make_unique<TBitmap>(CatalogueFolder::Solid(5, 4, Qt::magenta)));
}

std::string Pixels(const TBitmap* picture) {
    if (!picture || picture->Empty()) return "none";
    const QImage& image = picture->Image();
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    return std::to_string(image.width()) + "x" + std::to_string(image.height()) + ":" +
           hash.result().toHex().toStdString();
}

// Everything a load gives, as one text to compare.
std::string Shot(Catalogue& catalogue) {
    std::string shot = "caption " + catalogue.caption + "\n";
    for (int b = 0; b < catalogue.banners.Count(); ++b) {
        const TBanner* banner = catalogue.banners.Items(b);
        shot += "banner " + banner->Hint + "|" + banner->Action + "|" + std::to_string(banner->Duration) + "|" +
                Pixels(banner->Picture()) + "\n";
    }
    for (int g = 0; g < catalogue.groups.Count(); ++g) {
        TGroup* group = catalogue.groups.Items(g);
        shot +=
            "group " + std::to_string(group->GroupType) + "|" + group->Name() + "|" + Pixels(&group->Picture()) + "\n";
        for (int c = 0; c < group->CategoryCount(); ++c) {
            TCategory* category = group->Categories(c);
            shot += " category " + category->Name + "\n";
            for (int p = 0; p < category->Count(); ++p) {
                const TProgram* program = category->ItemAt(p);
                shot += "  program";
                for (const std::string_view value : program->Values) shot.append("|").append(value);
                shot += "|" + Pixels(&program->Picture()) + "\n";
            }
        }
    }
    return shot;
}

std::string ShotOf(const QString& folder) {
    Catalogue catalogue;
    Load(folder, catalogue);
    return Shot(catalogue);
}

// What a save may leave behind: its temporaries, the old contents' second names, its record.
QStringList Leftovers(const QString& folder) {
    QStringList left;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.endsWith(".saving") || name.endsWith(".old") || name == kSaveJournalName) left << name;
    return left;
}

// Loads, changes and saves the disc in a child killed before its nth system call of the save.
// True when the save ran to its end before that call.
bool SaveKilledAt(const QString& folder, int nth) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        Catalogue catalogue;
        Load(folder, catalogue);
        Change(catalogue);
        auto calls = std::make_shared<int>(0);
        SetSystemCallHook([calls, nth](TSystemCall, const QByteArray&) {
            if (++*calls == nth) ::raise(SIGKILL);
            return 0;
        });
        try {
            WriteCatalogue(folder, catalogue.caption, catalogue.banners, catalogue.groups);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saving child ended with status " << status;
    return true;
}

}  // namespace

TEST(SaveCrash, EveryStepLeavesTheOldCatalogueOrTheNew) {
    CatalogueFolder pristine;
    MakeDisc(pristine);
    const std::string before = ShotOf(pristine.Path());
    std::string after;
    {
        Catalogue changed;
        Load(pristine.Path(), changed);
        Change(changed);
        after = Shot(changed);
    }
    ASSERT_NE(before, after);

    int olds = 0;
    int news = 0;
    for (int nth = 1;; ++nth) {
        ASSERT_LT(nth, 1000) << "the save never ended";
        SCOPED_TRACE("killed before system call " + std::to_string(nth));
        CatalogueFolder folder;
        MakeDisc(folder);
        const bool finished = SaveKilledAt(folder.Path(), nth);
        const TRecovery recovery = RecoverInterruptedSave(folder.Path());
        EXPECT_TRUE(recovery.Whole) << recovery.Message.toStdString();
        const std::string shot = ShotOf(folder.Path());
        EXPECT_TRUE(shot == before || shot == after) << shot;
        EXPECT_EQ(Leftovers(folder.Path()).join(" ").toStdString(), "");
        olds += shot == before;
        news += shot == after;
        if (finished) {
            EXPECT_EQ(shot, after);
            EXPECT_TRUE(recovery.Message.isEmpty());
            break;
        }
    }
    // Both sides of the commit point were reached.
    EXPECT_GT(olds, 10);
    EXPECT_GT(news, 5);
}

// The order that makes a power cut harmless: every new file is synced before the record that
// names it, the record and the folder before the first rename, the folder again before the
// record is removed.
TEST(SaveCrash, NewFilesAndTheRecordReachTheDiskBeforeAnyRename) {
    CatalogueFolder folder;
    MakeDisc(folder);
    Catalogue catalogue;
    Load(folder.Path(), catalogue);
    Change(catalogue);
    std::vector<std::pair<TSystemCall, QByteArray>> calls;
    {
        ScopedSystemCallHook record([&](TSystemCall call, const QByteArray& path) {
            calls.emplace_back(call, path);
            return 0;
        });
        WriteCatalogue(folder.Path(), catalogue.caption, catalogue.banners, catalogue.groups);
    }
    auto firstOf = [&](auto&& match) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (match(calls[i].first, calls[i].second)) return i;
        return calls.size();
    };
    auto lastOf = [&](auto&& match) {
        for (size_t i = calls.size(); i-- > 0;)
            if (match(calls[i].first, calls[i].second)) return i;
        return calls.size();
    };
    const QByteArray journal = QByteArray("/") + kSaveJournalName;
    const size_t recordInPlace =
        firstOf([&](TSystemCall c, const QByteArray& p) { return c == TSystemCall::Rename && p.endsWith(journal); });
    const size_t firstRename =
        firstOf([&](TSystemCall c, const QByteArray& p) { return c == TSystemCall::Rename && !p.endsWith(journal); });
    const size_t lastTemporarySync = lastOf([&](TSystemCall c, const QByteArray& p) {
        return c == TSystemCall::Fsync && p.endsWith(".saving") && !p.contains(kSaveJournalName);
    });
    const size_t recordSync = firstOf([&](TSystemCall c, const QByteArray& p) {
        return c == TSystemCall::Fsync && p.contains(QByteArray(kSaveJournalName) + ".");
    });
    const size_t recordRemoved =
        firstOf([&](TSystemCall c, const QByteArray& p) { return c == TSystemCall::Unlink && p.endsWith(journal); });
    ASSERT_LT(recordRemoved, calls.size());
    EXPECT_LT(lastTemporarySync, recordSync);
    EXPECT_LT(recordSync, recordInPlace);
    // A folder is synced between the record's rename and the first rename of a catalogue file,
    // and between the last rename and the record's removal.
    auto folderSyncBetween = [&](size_t from, size_t to) {
        for (size_t i = from + 1; i < to; ++i)
            if (calls[i].first == TSystemCall::Fsync && !calls[i].second.endsWith(".saving") &&
                !calls[i].second.endsWith(".old"))
                return true;
        return false;
    };
    EXPECT_TRUE(folderSyncBetween(recordInPlace, firstRename));
    const size_t lastRename =
        lastOf([&](TSystemCall c, const QByteArray& p) { return c == TSystemCall::Rename && !p.endsWith(journal); });
    EXPECT_TRUE(folderSyncBetween(lastRename, recordRemoved));
    EXPECT_LT(recordInPlace, firstRename);
}

TEST(SaveCrash, KeepsPermissionsAndLinksAndFollowsNoPlantedLink) {
    CatalogueFolder folder;
    MakeDisc(folder);
    QTemporaryDir outside;
    // The caption lives in a folder of the disc, linked from its place; the group list is
    // read-only to others.
    ASSERT_TRUE(QDir(folder.Path()).mkdir("sources"));
    const QString realCaption = folder.Path() + "sources/caption-real.txt";
    ASSERT_TRUE(QFile::rename(folder.Path() + "caption.txt", realCaption));
    ASSERT_EQ(::symlink(QFile::encodeName(realCaption).constData(),
                        QFile::encodeName(folder.Path() + "caption.txt").constData()),
              0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.Path() + "groups.tbl").constData(), 0640), 0);
    // A link where an old save's temporary of 1.tbl would have been, pointing outside.
    const QString victim = outside.filePath("victim");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                        QFile::encodeName(folder.Path() + ".1.tbl.saving").constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(),
                        QFile::encodeName(folder.Path() + ".1.tbl.AAAAAA.saving").constData()),
              0);

    EXPECT_TRUE(RecoverInterruptedSave(folder.Path()).Message.isEmpty());
    Catalogue catalogue;
    Load(folder.Path(), catalogue);
    Change(catalogue);
    WriteCatalogue(folder.Path(), catalogue.caption, catalogue.banners, catalogue.groups);

    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder.Path() + "caption.txt").constData(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link stays a link";
    QFile real(realCaption);
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    EXPECT_EQ(real.readAll(), "New caption\r\n");
    ASSERT_EQ(::stat(QFile::encodeName(folder.Path() + "groups.tbl").constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");
    ASSERT_EQ(::lstat(QFile::encodeName(folder.Path() + "1.tbl").constData(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // The planted link of our own kind was cleared at the start; the other is not ours to judge.
    EXPECT_FALSE(QFileInfo::exists(folder.Path() + ".1.tbl.AAAAAA.saving") ||
                 QFileInfo(folder.Path() + ".1.tbl.AAAAAA.saving").isSymLink());
    EXPECT_EQ(ShotOf(folder.Path()), Shot(catalogue));
}
