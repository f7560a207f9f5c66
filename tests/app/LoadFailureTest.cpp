// A catalogue file that exists but cannot be read whole: one nobody may read, an input/output
// error, memory running out while it loads, a FIFO, a device or a link loop in its place. The
// window shows what could be read, the failure names the file and the system's reason, and Save
// refuses: writing the catalogue back would erase what the file holds.

#include "MainWindowSupport.h"
#include "app/MainForm.h"
#include "common/CatalogueFolder.h"
#include "common/SystemCallFaults.h"
#include "common/TestSupport.h"
#include "model/Groups.h"
#include "platform/SpeedButton.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSample = QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/");

// Every entry of the folder: a regular file by its bytes, anything else (a FIFO, a link) by
// its kind, without opening it.
std::map<QString, QByteArray> FolderBytes(const QString& folder) {
    std::map<QString, QByteArray> state;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat status {};
        ::lstat(QFile::encodeName(folder + name).constData(), &status);
        state[name] = S_ISREG(status.st_mode) ? ReadFile(folder + name) : QByteArray::number(status.st_mode);
    }
    return state;
}

struct Fault {
    const char* Name;
    // Puts a thing in the file's place, or nothing when the fault is injected at the calls.
    std::function<void(const QString& path)> Replace;
    // The fault injected at the system calls on the file, when it is one.
    std::function<TSystemCallHook(const QByteArray& suffix)> Inject;
    QString Reason;
};

void ReplaceBy(const QString& path, const std::function<int(const QByteArray&)>& make) {
    QFile::remove(path);
    ASSERT_EQ(make(QFile::encodeName(path)), 0) << path.toStdString();
}

const Fault kFaults[] = {
    {"PermissionDenied", nullptr, [](const QByteArray& f) { return FailNth(TSystemCall::Open, f, 1, EACCES, true); },
     "Permission denied"},
    {"ReadErrorAtTheFirstRead", nullptr,
     [](const QByteArray& f) { return FailNth(TSystemCall::Read, f, 1, EIO, true); }, "Input/output error"},
    {"TooManyOpenFiles", nullptr, [](const QByteArray& f) { return FailNth(TSystemCall::Open, f, 1, EMFILE, true); },
     "Too many open files"},
    {"OutOfMemoryWhileReading", nullptr, [](const QByteArray& f) { return FailNth(TSystemCall::Read, f, 1, -1, true); },
     "Out of memory"},
    {"Fifo", [](const QString& p) { ReplaceBy(p, [](const QByteArray& e) { return ::mkfifo(e.constData(), 0600); }); },
     nullptr, "Not a regular file"},
    {"LinkToADevice",
     [](const QString& p) { ReplaceBy(p, [](const QByteArray& e) { return ::symlink("/dev/zero", e.constData()); }); },
     nullptr, "Not a regular file"},
    {"LinkToItself",
     [](const QString& p) {
         ReplaceBy(p, [](const QByteArray& e) { return ::symlink(e.constData(), e.constData()); });
     },
     nullptr, "Too many levels of symbolic links"},
};

struct Case {
    Fault fault;
    const char* file;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Fault& fault : kFaults)
        for (const char* file : {"caption.txt", "groups.tbl", "banners.tbl", "2.tbl", "index.tbl"})
            cases.push_back({fault, file});
    return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.fault.Name << " " << c.file; }

class LoadFailure : public ::testing::TestWithParam<Case> {
protected:
    CatalogueFolder folder;
    TfrmRepository repository;
};

}  // namespace

TEST_P(LoadFailure, IsNamedAndSaveRefuses) {
    const Case& c = GetParam();
    CopyFolder(kSample, folder.Path());
    const QString path = folder.Path() + c.file;
    if (c.fault.Replace) c.fault.Replace(path);
    const std::map<QString, QByteArray> before = FolderBytes(folder.Path());

    std::unique_ptr<TMainForm> form;
    QStringList messages;
    {
        std::optional<ScopedSystemCallHook> fault;
        if (c.fault.Inject) fault.emplace(c.fault.Inject(QByteArray("/") + c.file));
        RecordingErrorSink errors;
        form = StartMainWindow(folder.Path());
        messages = errors.Messages;
    }
    const QString failure = "Cannot read file " + path + ": " + c.fault.Reason;
    const QString file = c.file;

    // The rest of the catalogue is shown: every group's button, and the groups after a failed
    // group with their programs.
    TGroups& groups = TGroupsPresenter::Instance().Groups;
    EXPECT_EQ(form->coolPanel->findChildren<TSpeedButton*>().size(), groups.Count());
    if (file != "groups.tbl") {
        ASSERT_EQ(groups.Count(), 6);
        for (int g : {0, 3, 4}) EXPECT_GT(groups.Items(g)->CategoryCount(), 0) << g;
    }

    // The banner files and the index report their failures; the others fail silently.
    if (file == "banners.tbl" || file == "index.tbl") {
        EXPECT_EQ(messages.join(" | ").toStdString(), failure.toStdString());
    } else {
        EXPECT_EQ(messages.join(" | ").toStdString(), "");
    }

    // The index is never written: its failure costs Save nothing.
    if (file == "index.tbl") {
        EXPECT_TRUE(form->CatalogueLoadedWhole());
        return;
    }
    EXPECT_FALSE(form->CatalogueLoadedWhole());
    RecordingErrorSink errors;
    form->mnuFileSave->trigger();
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].startsWith("The catalogue was not saved: it did not load whole"))
        << errors.Messages[0].toStdString();
    EXPECT_TRUE(errors.Messages[0].contains(file)) << errors.Messages[0].toStdString();
    EXPECT_TRUE(FolderBytes(folder.Path()) == before) << "a refused save changed the folder";
}

INSTANTIATE_TEST_SUITE_P(Files, LoadFailure, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             QString file = info.param.file;
                             return std::string(info.param.fault.Name) + "_" + file.replace('.', '_').toStdString();
                         });

// Memory running out while one group loads costs that group only: the groups after it load.
TEST_F(LoadFailure, OutOfMemoryInOneGroupLeavesTheLaterGroups) {
    CopyFolder(kSample, folder.Path());
    std::unique_ptr<TMainForm> form;
    {
        ScopedSystemCallHook fault(FailNth(TSystemCall::Open, "/1.img", 1, -1));
        form = StartMainWindow(folder.Path());
    }
    TGroups& groups = TGroupsPresenter::Instance().Groups;
    ASSERT_EQ(groups.Count(), 6);
    for (int g : {2, 3, 4}) EXPECT_GT(groups.Items(g)->CategoryCount(), 0) << g;
    EXPECT_FALSE(form->CatalogueLoadedWhole());
}

// What a file holds that a save would not write back (a second caption line, text after a
// table's end-of-file mark, a picture past the records, a record cut short) is shown as far as
// it can be, and Save refuses rather than drop it. A record cut short is shown with empty fields,
// never as an error box.
namespace {

struct DropCase {
    const char* name;
    const char* file;
    std::function<QByteArray(const QByteArray&)> change;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DroppedBySave : public ::testing::TestWithParam<DropCase> {
protected:
    CatalogueFolder folder;
    TfrmRepository repository;
};

}  // namespace

TEST_P(DroppedBySave, IsShownAndSaveRefuses) {
    const DropCase& c = GetParam();
    CopyFolder(kSample, folder.Path());
    const QString path = folder.Path() + c.file;
    const QByteArray changed = c.change(ReadFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(changed);
    file.close();
    const std::map<QString, QByteArray> before = FolderBytes(folder.Path());

    RecordingErrorSink errors;
    std::unique_ptr<TMainForm> form = StartMainWindow(folder.Path());
    // Every program of group 2 shown, with its details; a group list that failed loads no group's
    // programs.
    TGroupsPresenter::Instance().SelectGroup(2);
    TCategoryPresenter& view = TCategoryPresenter::Instance();
    if (std::string(c.file) != "groups.tbl") {
        ASSERT_GT(view.Group->CategoryCount(), 0);
    }
    for (int tab = 0; tab < view.Group->CategoryCount(); ++tab, view.StepTab(1, false))
        for (int p = 0; p < view.CurrentCategory()->Count(); ++p) view.SelectProgram(p);
    EXPECT_EQ(errors.Messages.join(" | ").toStdString(), "");
    EXPECT_EQ(form->lblCaption->text(), std::string(c.file) == "caption.txt" ? "Lumora 35" : "Lumora 34");

    EXPECT_FALSE(form->CatalogueLoadedWhole());
    form->mnuFileSave->trigger();
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].startsWith("The catalogue was not saved: it did not load whole"))
        << errors.Messages[0].toStdString();
    EXPECT_TRUE(errors.Messages[0].contains(c.file)) << errors.Messages[0].toStdString();
    EXPECT_TRUE(FolderBytes(folder.Path()) == before) << "a refused save changed the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedBySave,
    ::testing::Values(DropCase{"ASecondCaptionLine", "caption.txt",
                               [](const QByteArray&) { return QByteArray("Lumora 35\r\nLumora 36\r\n"); }},
                      DropCase{"TextAfterTheGroupTablesMark", "groups.tbl",
                               [](const QByteArray& bytes) {
                                   return bytes +
                                          "\x1A"
                                          "old\r\n";
                               }},
                      DropCase{"ARecordCutShort", "2.tbl", [](const QByteArray& bytes) { return bytes + "Igre\r\n"; }},
                      DropCase{"ALoneClosingLine", "2.tbl", [](const QByteArray& bytes) { return bytes + "\t\r\n"; }},
                      DropCase{"HalfAPicturePastTheRecords", "2.img",
                               [](const QByteArray& bytes) { return bytes + bytes.left(bytes.size() / 2); }}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });
