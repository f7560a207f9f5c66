// The main window on a disc image: browsed as a folder would be, installers started from their
// extracted copy, and Save refused.

#include "app/MainForm.h"
#include "common/DiscImageMaker.h"
#include "common/TestSupport.h"
#include "platform/Variables.h"
#include "storage/Disc.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include "platform/SpeedButton.h"
#include <QAction>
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
    explicit ScopedNamedDisc(const QString& path) : disc(OpenDisc(path)) { Variables().NamedFolder = disc.ReleaseFolder; }
    ~ScopedNamedDisc() { Variables().NamedFolder.clear(); }
    TOpenedDisc disc;
};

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
