// Two copies of the program on one folder, as two real processes: a copy that starts, or saves,
// while another is part-way through its Save touches nothing of that save and says so; a copy
// opened before the other saved refuses to write over what it saved. And the lock itself under
// attack: a link or a FIFO in its place, a folder where it cannot be made.

#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "model/Catalogue.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueCheck.h"
#include "storage/FolderLock.h"
#include "storage/ReleaseFolderLoad.h"
#include "storage/SaveCatalogue.h"
#include "storage/SaveRecovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void MakeDisc(const CatalogueFolder& folder) { MakeSmallDisc(folder, 2); }

// What the second copy changed.
void Change(TCatalogue& catalogue, const std::string& caption) {
    catalogue.Caption = caption;
    catalogue.Groups.Move(1, 0);
    catalogue.Groups.Items(0)->Categories(0)->ItemAt(0)->Title("renamed by " + caption);
}

// Every entry of the folder with its bytes, hidden ones included.
std::map<QString, QByteArray> FolderState(const QString& folder) {
    std::map<QString, QByteArray> state;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Only regular files are opened: a FIFO would wait for a writer.
        if (entry.isSymLink() || !entry.isFile()) {
            state[entry.fileName()] = "(not a regular file)";
            continue;
        }
        QFile file(entry.filePath());
        state[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return state;
}

// The folder's catalogue files after `caption`'s change was saved, made in a folder of its own.
std::map<QString, QByteArray> SavedState(const std::string& caption) {
    CatalogueFolder reference;
    MakeDisc(reference);
    TCatalogue catalogue;
    LoadCatalogue(reference.Path(), catalogue);
    Change(catalogue, caption);
    SaveCatalogue(reference.Path(), catalogue);
    return FolderState(reference.Path());
}

QString SaveMessage(const QString& folder, TCatalogue& catalogue) {
    try {
        SaveCatalogue(folder, catalogue);
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

// A copy of the program in a child process that loads, changes and saves the folder, and stops
// before its first system call that `pauseAt` picks until it is told to go on.
class PausedSave {
public:
    PausedSave(const QString& folder, std::function<bool(TSystemCall, const QByteArray&)> pauseAt) {
        if (::pipe(paused_) != 0 || ::pipe(resume_) != 0) ADD_FAILURE() << "no pipe";
        std::fflush(nullptr);
        child_ = ::fork();
        if (child_ != 0) return;
        TCatalogue catalogue;
        LoadCatalogue(folder, catalogue);
        Change(catalogue, "Second copy");
        bool stopped = false;
        SetSystemCallHook([&](TSystemCall call, const QByteArray& path) {
            if (!stopped && pauseAt(call, path)) {
                stopped = true;
                char byte = 'p';
                if (::write(paused_[1], &byte, 1) != 1 || ::read(resume_[0], &byte, 1) != 1) ::_exit(4);
            }
            return 0;
        });
        try {
            SaveCatalogue(folder, catalogue);
        } catch (const Exception& e) {
            std::fprintf(stderr, "the child's save failed: %s\n", e.Message().toLocal8Bit().constData());
            ::_exit(3);
        }
        ::_exit(stopped ? 0 : 5);
    }
    // Whether the child reached its pause within a few seconds.
    bool Paused() {
        pollfd ready{paused_[0], POLLIN, 0};
        char byte = 0;
        return ::poll(&ready, 1, 10000) == 1 && ::read(paused_[0], &byte, 1) == 1;
    }
    // Lets the child go on and answers its exit status.
    int Finish() {
        char byte = 'g';
        if (::write(resume_[1], &byte, 1) != 1) ADD_FAILURE() << "the child cannot be told";
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        for (int fd : {paused_[0], paused_[1], resume_[0], resume_[1]}) ::close(fd);
        return status;
    }

private:
    pid_t child_ = -1;
    int paused_[2]{-1, -1};
    int resume_[2]{-1, -1};
};

struct PausePoint {
    const char* Name;
    std::function<bool(TSystemCall, const QByteArray&)> At;
};

void PrintTo(const PausePoint& point, std::ostream* os) { *os << point.Name; }

const PausePoint kPausePoints[] = {
    // Its temporaries are written, not yet named by a record: a start must not clear them.
    {"WritingTheTemporaries",
     [](TSystemCall call, const QByteArray& path) {
         return call == TSystemCall::Fsync && path.contains("/.groups.tbl.") && path.endsWith(".saving");
     }},
    // Its record is in place, the renames under way: a start must not finish them for it.
    {"RenamingAfterTheRecord",
     [](TSystemCall call, const QByteArray& path) { return call == TSystemCall::Rename && path.endsWith("/1.tbl"); }},
};

class SecondCopy : public ::testing::TestWithParam<PausePoint> {};

}  // namespace

TEST_P(SecondCopy, StartingOrSavingDuringAnothersSaveTouchesNothingOfIt) {
    const std::map<QString, QByteArray> expected = SavedState("Second copy");
    CatalogueFolder folder;
    MakeDisc(folder);
    // This copy opened the folder before the other saved.
    TCatalogue early;
    LoadCatalogue(folder.Path(), early);
    early.Caption = "First copy";

    PausedSave other(folder.Path(), GetParam().At);
    ASSERT_TRUE(other.Paused());
    const std::map<QString, QByteArray> during = FolderState(folder.Path());
    ASSERT_TRUE(during.count(".catalogue.lock")) << "the saving copy holds the folder's lock";

    // A copy starting now waits a little, then leaves the other's save alone and says why.
    const TRecovery recovery = RecoverInterruptedSave(folder.Path(), std::chrono::milliseconds(300));
    EXPECT_TRUE(recovery.Whole) << "the folder is the other copy's to finish";
    EXPECT_TRUE(recovery.Message.startsWith("Another copy of the program is saving this catalogue"))
        << recovery.Message.toStdString();
    EXPECT_EQ(QFileInfo(recovery.File).fileName(), ".catalogue.lock");
    EXPECT_TRUE(FolderState(folder.Path()) == during) << "the start touched the other copy's save";
    // A copy saving now is refused, having written nothing.
    EXPECT_EQ(SaveMessage(folder.Path(), early).toStdString(),
              "The catalogue was not saved: another copy of the program is saving this catalogue, for longer than this "
              "one waited. Try again once it is done.");
    EXPECT_TRUE(FolderState(folder.Path()) == during) << "the refused save touched the folder";

    const int status = other.Finish();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's save ended with status " << status;
    EXPECT_TRUE(FolderState(folder.Path()) == expected) << "the folder is not wholly the other copy's save";

    // Its catalogue, loaded before that save, would revert it: refused, naming the files.
    EXPECT_EQ(SaveMessage(folder.Path(), early).toStdString(),
              "The catalogue was not saved: caption.txt, banners.tbl, banners.img, groups.tbl, groups.img, 0.tbl, "
              "0.img, 1.tbl, 1.img changed on "
              "disk since the catalogue was loaded (another copy of the program may have saved it). Saving would write "
              "over those changes; open the catalogue again to see them.");
    EXPECT_TRUE(FolderState(folder.Path()) == expected);
}

INSTANTIATE_TEST_SUITE_P(Pauses, SecondCopy, ::testing::ValuesIn(kPausePoints),
                         [](const ::testing::TestParamInfo<PausePoint>& info) { return std::string(info.param.Name); });

// What counts as changed: a file written in place (same size, new time) or one that appeared;
// not a file that is gone, nor this copy's own earlier save.
TEST(SaveLock, ChangedFilesAreThoseWrittenOrAddedSinceTheLoad) {
    CatalogueFolder folder;
    MakeDisc(folder);
    TCatalogue catalogue;
    LoadCatalogue(folder.Path(), catalogue);
    catalogue.Caption = "Mine";
    SaveCatalogue(folder.Path(), catalogue);
    catalogue.Caption = "Mine again";
    EXPECT_EQ(SaveMessage(folder.Path(), catalogue), "") << "its own save is no one else's change";

    // Same size, written in place a moment later.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.Path() + "banners.tbl").constData(), &before), 0);
    const QByteArray banners = FolderState(folder.Path())["banners.tbl"];
    {
        QFile file(folder.Path() + "banners.tbl");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(banners).replace("http://a", "http://b"));
    }
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder.Path() + "banners.tbl").constData(), later, 0), 0);
    // A group's files that were not there at the load, and the caption gone.
    catalogue.Groups.Add(std::make_unique<TGroup>());
    folder.Write("2.tbl", "someone else's\r\n");
    QFile::remove(folder.Path() + "caption.txt");
    EXPECT_EQ(SaveMessage(folder.Path(), catalogue).toStdString(),
              "The catalogue was not saved: banners.tbl, 2.tbl changed on disk since the catalogue was loaded (another "
              "copy of the program may have saved it). Saving would write over those changes; open the catalogue "
              "again to see them.");
    EXPECT_EQ(FolderState(folder.Path())["2.tbl"], "someone else's\r\n");
    EXPECT_FALSE(QFile::exists(folder.Path() + ".catalogue.lock")) << "the lock file goes with the lock";
}

// The lock file is the folder's, and so open to whoever can write the folder: what is found in
// its place is never followed, waited on or written, and reading the disc still works.
TEST(SaveLock, ALinkOrAFifoInPlaceOfTheLockIsNeverFollowed) {
    struct Case {
        const char* name;
        std::function<void(const QString& lock, const QString& victim)> plant;
    } cases[] = {
        {"symbolic link",
         [](const QString& lock, const QString& victim) {
             ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(lock).constData()), 0);
         }},
        {"FIFO", [](const QString& lock,
                    const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueFolder folder;
        MakeDisc(folder);
        QTemporaryDir outside;
        const QString victim = outside.filePath("victim");
        {
            QFile file(victim);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep me");
        }
        const QString lock = folder.Path() + ".catalogue.lock";
        c.plant(lock, victim);
        // A leftover temporary, which a start would clear if it held the folder.
        folder.Write(".caption.txt.AbCdEf.saving", "left");

        const TRecovery recovery = RecoverInterruptedSave(folder.Path(), std::chrono::milliseconds(100));
        EXPECT_TRUE(recovery.Whole);
        EXPECT_TRUE(recovery.Message.isEmpty()) << recovery.Message.toStdString();
        EXPECT_TRUE(QFile::exists(folder.Path() + ".caption.txt.AbCdEf.saving")) << "cleared without the lock";

        TCatalogue catalogue;
        LoadCatalogue(folder.Path(), catalogue);
        EXPECT_TRUE(catalogue.LoadedWhole());
        EXPECT_EQ(catalogue.Caption, "Old caption");
        catalogue.Caption = "New";
        const QString message = SaveMessage(folder.Path(), catalogue);
        EXPECT_TRUE(message.startsWith("The catalogue was not saved: the folder cannot be locked"))
            << message.toStdString();
        EXPECT_TRUE(message.contains(".catalogue.lock is ")) << message.toStdString();
        EXPECT_EQ(FolderState(folder.Path())["caption.txt"], "Old caption\r\n");
        EXPECT_EQ(FolderState(outside.path())["victim"], "keep me");
        EXPECT_TRUE(QFileInfo(lock).isSymLink() || QFileInfo(lock).exists())
            << "what was planted is not ours to remove";

        const std::vector<TFinding> findings = CheckCatalogue(folder.Path());
        const auto lockFinding = std::find_if(findings.begin(), findings.end(),
                                              [](const TFinding& f) { return f.File == ".catalogue.lock"; });
        ASSERT_NE(lockFinding, findings.end());
        EXPECT_EQ(lockFinding->Severity, TFinding::TSeverity::Error);
    }
}

// Where the lock file cannot be made (read-only media), reading works, a start writes nothing,
// and Save says what it says for any folder that takes no new file.
TEST(SaveLock, AFolderWhereTheLockCannotBeMadeStillReads) {
    CatalogueFolder folder;
    MakeDisc(folder);
    folder.Write(".caption.txt.AbCdEf.saving", "left");
    ScopedSystemCallHook readOnly([](TSystemCall call, const QByteArray& path) {
        const bool writes = call == TSystemCall::Rename || call == TSystemCall::Unlink || call == TSystemCall::Link ||
                            (call == TSystemCall::Open && (path.endsWith(".lock") || path.endsWith(".saving")));
        return writes ? EROFS : 0;
    });
    const TRecovery recovery = RecoverInterruptedSave(folder.Path(), std::chrono::milliseconds(100));
    EXPECT_TRUE(recovery.Whole);
    EXPECT_TRUE(recovery.Message.isEmpty()) << recovery.Message.toStdString();
    TCatalogue catalogue;
    LoadCatalogue(folder.Path(), catalogue);
    EXPECT_TRUE(catalogue.LoadedWhole());
    EXPECT_EQ(catalogue.Groups.Count(), 2);
    EXPECT_EQ(SaveMessage(folder.Path(), catalogue).toStdString(),
              ("Cannot create file " + folder.Path() + "caption.txt").toStdString());
    EXPECT_FALSE(QFile::exists(folder.Path() + ".catalogue.lock"));
}
