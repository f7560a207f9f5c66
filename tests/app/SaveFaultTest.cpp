// Save on the sample disc when the folder will not take the new files: a read-only folder, a
// temporary that cannot be made or synced, a catalogue file replaced by a folder, the file size
// limit reached part-way, a rename refused part-way and a commit record that cannot be written. Each time the old
// catalogue stays byte for byte, no temporary is left, the one message names the file, and a later Save (once the fault
// is gone) still writes the whole catalogue.

#include "MainWindowSupport.h"
#include "app/MainForm.h"
#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "common/TestSupport.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QThreadPool>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include <csignal>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kSample = QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/");

// Every entry of the folder (files with their bytes, folders marked), hidden ones included.
std::map<QString, QByteArray> FolderState(const QString& folder) {
    std::map<QString, QByteArray> state;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        state[entry.fileName()] = entry.isDir() ? QByteArray("(folder)") : ReadFile(entry.filePath());
    return state;
}

// The exit status of a child that could not set up its fault.
constexpr int kCannotPrepare = 77;

// Runs the Save in a child process that first calls `prepare` (false: the fault cannot be set
// up here), and returns the messages it reported; nullopt when the fault could not be set up.
std::optional<QStringList> SaveInChild(TMainForm& form, const std::function<bool()>& prepare) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return QStringList();
    }
    // The child of a process with threads inherits only this one: a lock another thread held
    // at the fork stays held for good. With the pool idle no worker holds one.
    QThreadPool::globalInstance()->waitForDone();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (!prepare()) ::_exit(kCannotPrepare);
        QStringList messages;
        SetErrorSink([&messages](const QString& message) { messages << message; });
        form.mnuFileSave->trigger();
        const QByteArray report = messages.join('\n').toUtf8();
        qsizetype written = 0;
        while (written < report.size()) {
            const ssize_t n = ::write(pipeEnds[1], report.constData() + written, size_t(report.size() - written));
            if (n <= 0) ::_exit(2);
            written += n;
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray report;
    char buffer[4096];
    for (;;) {
        // A child that never ends would hang the whole run: it fails this test instead.
        pollfd ready{pipeEnds[0], POLLIN, 0};
        constexpr int kChildTimeoutMs = 120 * 1000;
        if (::poll(&ready, 1, kChildTimeoutMs) == 0) {
            ::kill(child, SIGKILL);
            ADD_FAILURE() << "the saving child did not end within two minutes";
            break;
        }
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        report.append(buffer, n);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotPrepare) return std::nullopt;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the saving child ended with status " << status << " (a crash or a sanitizer report)";
    return report.isEmpty() ? QStringList() : QString::fromUtf8(report).split('\n');
}

// Permission bits do not stop root: the child gives up root first, so that they do.
bool BecomeUnprivileged() {
    if (::geteuid() != 0) return true;
    constexpr gid_t kNobodyGroup = 65534;
    constexpr uid_t kNobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobodyGroup) == 0 && ::setuid(kNobody) == 0 &&
           ::geteuid() == kNobody;
}

bool LimitFileSize(rlim_t bytes) {
    // Past the limit a write fails with EFBIG instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool Inject(TSystemCallHook hook) {
    SetSystemCallHook(std::move(hook));
    return true;
}

// Fails the call on the temporary of the named file ("NAME.XXXXXX.saving").
TSystemCallHook FailTemporary(QByteArray name, int error, TSystemCall call = TSystemCall::Open) {
    return [=](TSystemCall made, const QByteArray& path) {
        return made == call && path.contains("/" + name) && path.endsWith(".saving") ? error : 0;
    };
}

struct Fault {
    const char* Name;
    // Breaks the loaded disc's folder before the Save.
    std::function<void(const QString& folder)> Break;
    // Set up in the child process that runs the Save; the Save runs here when there is none.
    std::function<bool()> InChild;
    // The message: "Cannot create file" or the write error, with the file's path.
    QString Message;
    const char* File;
    // Takes the fault away again.
    std::function<void(const QString& folder)> Mend;
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.Name; }

void MakeReadOnly(const QString& folder) { ::chmod(QFile::encodeName(folder).constData(), 0555); }
void MakeWritable(const QString& folder) { ::chmod(QFile::encodeName(folder).constData(), 0700); }

// Where a file waits, beside the folder, while a folder stands in its place.
QString Aside(const QString& folder, const QString& name) { return QDir(folder).absolutePath() + ".aside." + name; }

// The file replaced by a folder, with something in it so that nothing can remove it quietly.
// The file itself is moved aside and back, so that it is still the file the window loaded: a
// file written anew since is another program's work, which Save refuses to write over.
std::function<void(const QString&)> FolderInPlaceOf(const QString& name) {
    return [name](const QString& folder) {
        QFile::rename(folder + name, Aside(folder, name));
        QDir().mkpath(folder + name + "/inside");
    };
}
std::function<void(const QString&)> FileBack(const QString& name) {
    return [name](const QString& folder) {
        QDir(folder + name).removeRecursively();
        QFile::rename(Aside(folder, name), folder + name);
    };
}

const Fault kFaults[] = {
    {"ReadOnlyFolder", MakeReadOnly, BecomeUnprivileged, "Cannot create file ", "caption.txt", MakeWritable},
    {"TemporaryOfGroupsTblCannotBeCreated", nullptr, [] { return Inject(FailTemporary(".groups.tbl.", EACCES)); },
     "Cannot create file ", "groups.tbl", nullptr},
    {"SyncOfTheThirdGroupsStripFails", nullptr,
     [] { return Inject(FailTemporary(".2.img.", EIO, TSystemCall::Fsync)); }, "Stream write error: ", "2.img",
     nullptr},
    // A rename refused part-way (a file of another user in a sticky folder): the files replaced
    // before it are put back.
    {"RenameOverTheCaptionRefused", nullptr,
     [] { return Inject(FailNth(TSystemCall::Rename, "/caption.txt", 1, EPERM)); }, "Cannot create file ",
     "caption.txt", nullptr},
    {"RenameOverTheGroupListRefused", nullptr,
     [] { return Inject(FailNth(TSystemCall::Rename, "/groups.tbl", 1, EPERM)); }, "Cannot create file ", "groups.tbl",
     nullptr},
    {"RenameOverTheLastGroupsStripRefused", nullptr,
     [] { return Inject(FailNth(TSystemCall::Rename, "/5.img", 1, EPERM)); }, "Cannot create file ", "5.img", nullptr},
    {"CommitRecordCannotBeWritten", nullptr,
     [] { return Inject(FailNth(TSystemCall::Rename, "/.catalogue.journal", 1, EIO)); }, "Cannot create file ",
     ".catalogue.journal", nullptr},
    {"CaptionIsAFolder", FolderInPlaceOf("caption.txt"), nullptr, "Cannot create file ", "caption.txt",
     FileBack("caption.txt")},
    {"BannersImgIsAFolder", FolderInPlaceOf("banners.img"), nullptr, "Cannot create file ", "banners.img",
     FileBack("banners.img")},
    {"ThirdGroupsStripIsAFolder", FolderInPlaceOf("2.img"), nullptr, "Cannot create file ", "2.img", FileBack("2.img")},
    {"LastGroupsTableIsAFolder", FolderInPlaceOf("5.tbl"), nullptr, "Cannot create file ", "5.tbl", FileBack("5.tbl")},
    // The caption is 11 bytes; the banner strip 337,176; the first group's strip 1,448,128, written
    // after five other files.
    {"FileSizeLimitAtTheCaption", nullptr, [] { return LimitFileSize(5); }, "Stream write error: ", "caption.txt",
     nullptr},
    {"FileSizeLimitAtTheBannerStrip", nullptr, [] { return LimitFileSize(100000); },
     "Stream write error: ", "banners.img", nullptr},
    {"FileSizeLimitAtTheFirstGroupsStrip", nullptr, [] { return LimitFileSize(1000000); },
     "Stream write error: ", "0.img", nullptr},
};

class SaveFault : public ::testing::TestWithParam<Fault> {
protected:
    std::unique_ptr<TMainForm> Start() { return StartMainWindow(folder.Path()); }
    CatalogueFolder folder;
    TfrmRepository repository;
};

}  // namespace

TEST_P(SaveFault, OldCatalogueStaysAndTheMessageNamesTheFile) {
    const Fault& fault = GetParam();
    CopyFolder(kSample, folder.Path());
    auto form = Start();
    ASSERT_TRUE(form->CatalogueLoadedWhole());
    if (fault.Break) fault.Break(folder.Path());
    const std::map<QString, QByteArray> before = FolderState(folder.Path());

    QStringList messages;
    if (fault.InChild) {
        const std::optional<QStringList> reported = SaveInChild(*form, fault.InChild);
        if (!reported) {
            if (fault.Mend) fault.Mend(folder.Path());
            GTEST_SKIP() << "the fault cannot be set up here (running as root, and root cannot be given up)";
        }
        messages = *reported;
    } else {
        RecordingErrorSink errors;
        form->mnuFileSave->trigger();
        messages = errors.Messages;
    }
    const std::map<QString, QByteArray> after = FolderState(folder.Path());
    if (fault.Mend) fault.Mend(folder.Path());

    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[0].toStdString(), (fault.Message + folder.Path() + fault.File).toStdString());
    EXPECT_TRUE(after == before) << "the old catalogue changed, or a temporary was left";
    for (const auto& [name, bytes] : after)
        EXPECT_TRUE(!name.endsWith(".saving") && !name.endsWith(".old") && name != ".catalogue.journal")
            << name.toStdString();

    // The failed Save cost the catalogue in memory nothing: with the fault gone it is written
    // whole, and is the sample disc byte for byte.
    {
        RecordingErrorSink errors;
        form->mnuFileSave->trigger();
        EXPECT_EQ(errors.Messages.join(" | ").toStdString(), "");
    }
    for (const QString& name : QDir(kSample).entryList(QDir::Files))
        EXPECT_TRUE(ReadFile(folder.Path() + name) == ReadFile(kSample + name)) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.Name); });
