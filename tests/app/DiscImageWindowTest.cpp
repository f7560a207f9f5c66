// The main window on a disc image: browsed as a folder would be, installers started from their
// extracted copy, and Save refused.

#include "app/MainForm.h"
#include "common/DiscImageMaker.h"
#include "common/TestSupport.h"
#include "platform/Variables.h"
#include "storage/Disc.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include "platform/SpeedButton.h"
#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

const QString kSample = QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/");

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The disc named as on the command line while it lives.
class ScopedNamedDisc {
public:
    explicit ScopedNamedDisc(const QString& path) : disc(OpenDisc(path)) {
        Variables().NamedFolder = disc.ReleaseFolder;
    }
    ~ScopedNamedDisc() { Variables().NamedFolder.clear(); }
    TOpenedDisc disc;
};

// Copies the folder's files, in their folders, to a new folder.
void CopyFolder(const QString& from, const QString& to) {
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = to + "/" + QDir(from).relativeFilePath(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
        ASSERT_TRUE(QFile::copy(file, copy)) << copy.toStdString();
    }
}

}  // namespace

TEST(DiscImageWindow, TheSampleImageIsBrowsedInstalledFromAndNeverSaved) {
    ScopedCache cache;
    QTemporaryDir dir;
    const QString image = dir.filePath("lumora34.iso");
    ASSERT_TRUE(MakeDiscImage(kSample, image));
    ScopedNamedDisc named(image);
    TfrmRepository repository;
    QTemporaryDir elsewhere;
    ScopedCurrentDir cd(elsewhere.path());  // the named disc, not the current folder, is read
    TMainForm form;
    form.ActivateOnce();
    form.NeedWholeCatalogue();

    EXPECT_EQ(Variables().ReleaseFolder, QFileInfo(image).absoluteFilePath() + "/");
    EXPECT_EQ(form.lblCaption->text(), "Lumora 34");
    EXPECT_TRUE(form.CatalogueLoadedWhole());
    EXPECT_EQ(TGroupsPresenter::Instance().Groups.Count(), 6);
    EXPECT_EQ(repository.lblTitle->text(), "Zvjezdani lovac");
    EXPECT_GT(TIndexPresenter::Instance().Index.Rows.size(), 0u);

    RecordingShell shell;
    ASSERT_TRUE(repository.btnInstall->isEnabled());
    repository.btnInstall->click();
    repository.btnInstall->click();
    ASSERT_EQ(shell.Requests.size(), 2u);
    const QString installer = shell.Requests[0].Target;
    EXPECT_TRUE(installer.startsWith(cache.Path() + "/discbrowser/images/lumora34.iso-")) << installer.toStdString();
    EXPECT_TRUE(installer.endsWith("/setup.txt")) << installer.toStdString();
    EXPECT_EQ(ReadBytes(installer), ReadBytes(kSample + "install/igre/zvjezdanilovac/setup.txt"));
    EXPECT_EQ(shell.Requests[1].Target, installer) << "the second install reuses the first's copy";

    RecordingErrorSink errors;
    form.mnuFileSave->trigger();
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_EQ(errors.Messages[0],
              "The catalogue was not saved: a disc image cannot be written; copy its files to a folder to edit them.");
}

// An installer given no folder starts on the disc, not where the program was started: in the
// folder named, or in the root of the image's extracted copy, its own folder.
TEST(DiscImageWindow, AnInstallerStartsOnTheDiscWhereverTheProgramWasStarted) {
    ScopedCache cache;
    QTemporaryDir dir;
    const QString image = dir.filePath("lumora34.iso");
    ASSERT_TRUE(MakeDiscImage(kSample, image));
    for (const QString& disc : {kSample, image}) {
        SCOPED_TRACE(disc.toStdString());
        ScopedNamedDisc named(disc);
        TfrmRepository repository;
        QTemporaryDir elsewhere;
        ScopedCurrentDir cd(elsewhere.path());
        TMainForm form;
        form.ActivateOnce();
        RecordingShell shell;
        repository.btnInstall->click();
        ASSERT_EQ(shell.Requests.size(), 1u);
        const QString installer = shell.Requests[0].Target;
        const QString started = shell.Requests[0].Folder;
        if (disc == kSample) {
            EXPECT_EQ(started, named.disc.ReleaseFolder);
        } else {
            EXPECT_TRUE(installer.startsWith(cache.Path())) << installer.toStdString();
            EXPECT_EQ(started, QFileInfo(installer).absolutePath());
        }
        EXPECT_NE(QDir(started), QDir(elsewhere.path()));
        EXPECT_TRUE(QFileInfo(started).isDir()) << started.toStdString();
    }
}

// A Windows installer on an image that nothing here runs: the folder offered is that of the copy
// the shell was handed, which holds the installer, never a folder inside the image.
TEST(DiscImageWindow, TheFolderOfferedForAWindowsInstallerHoldsItsExtractedCopy) {
    ScopedCache cache;
    QTemporaryDir dir;
    const QString folder = dir.filePath("disc");
    CopyFolder(kSample, folder);
    const QString original = folder + "/install/igre/zvjezdanilovac/Setup.exe";
    {
        QFile installer(original);
        ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
        installer.write("MZ a Windows installer");
    }
    const QString image = dir.filePath("lumora34.iso");
    ASSERT_TRUE(MakeDiscImage(folder, image));
    ScopedNamedDisc named(image);
    TfrmRepository repository;
    TMainForm form;
    form.ActivateOnce();
    TCategoryPresenter& view = TCategoryPresenter::Instance();
    view.CurrentCategory()->ItemAt(view.SelectedIndex())->Path("install\\igre\\zvjezdanilovac\\Setup.exe");
    view.ShowDetails();

    RecordingShell shell;
    shell.Answers = {{SE_ERR_NOASSOC, "No program on this system runs Windows programs", {}}};
    ScopedDialogs dialogs;
    dialogs->AskAnswers = {0};
    repository.btnInstall->click();
    ASSERT_EQ(dialogs->Log.size(), 1u);
    EXPECT_TRUE(dialogs->Log[0].Text.contains(image + "/install/igre/zvjezdanilovac/Setup.exe"))
        << dialogs->Log[0].Text.toStdString();
    ASSERT_EQ(shell.Requests.size(), 2u);
    const QString installer = shell.Requests[0].Target;
    EXPECT_TRUE(installer.startsWith(cache.Path())) << installer.toStdString();
    const QString shown = shell.Requests[1].Target;
    EXPECT_EQ(shown, QFileInfo(installer).absolutePath());
    EXPECT_EQ(ReadBytes(shown + "/Setup.exe"), ReadBytes(original));
}
