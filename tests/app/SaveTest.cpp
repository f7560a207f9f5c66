// Save on a real main window: the sample disc written back byte for byte, the refusals, and
// the caption command.

#include "MainWindowSupport.h"
#include "app/MainForm.h"
#include "common/CatalogueFolder.h"
#include "common/TestSupport.h"
#include "storage/FolderLock.h"
#include "views/BannerPresenter.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test gets its own catalogue folder and repository. The window is a local of the test body,
// so it is destroyed before either of them.
class Save : public ::testing::Test {
protected:
    std::unique_ptr<TMainForm> Start() { return StartMainWindow(folder.Path()); }
    CatalogueFolder folder;
    TfrmRepository repository;
};

// Files of the sample disc, with six groups numbered 0 to 5. The byte-for-byte test leaves
// index.tbl out of both its loops.
const char* const kCatalogueFiles[] = {
    "caption.txt", "banners.tbl", "banners.img", "groups.tbl", "groups.img", "0.tbl", "0.img", "1.tbl", "1.img",
    "2.tbl",       "2.img",       "3.tbl",       "3.img",      "4.tbl",      "4.img", "5.tbl", "5.img", "index.tbl"};

}  // namespace

TEST_F(Save, TheSampleDiscIsWrittenBackByteForByte) {
    CopyFolder(DISCBROWSER_SOURCE_DIR "/sample/", folder.Path());
    auto form = Start();
    ASSERT_TRUE(form->CatalogueLoadedWhole());
    // Every file a save writes is removed after loading, so that a file left unwritten shows.
    for (const char* name : kCatalogueFiles)
        if (QString(name) != "index.tbl") QFile::remove(folder.Path() + name);
    form->mnuFileSave->trigger();
    for (const char* name : kCatalogueFiles) {
        // It was not removed above, so finding its old bytes here would prove nothing about the
        // save.
        if (QString(name) == "index.tbl") continue;
        const QByteArray original = ReadFile(QString(DISCBROWSER_SOURCE_DIR "/sample/") + name);
        EXPECT_EQ(ReadFile(folder.Path() + name), original) << name;
    }
}

TEST_F(Save, ACatalogueThatDidNotLoadWholeIsNotSaved) {
    folder.Write("banners.img", "");
    folder.Table("groups.tbl", {{"type", "name"}, {"0", "A"}});
    folder.Strip("groups.img", 1);
    folder.Table("0.tbl", {Columns(), std::vector<std::string>(Columns().size(), "x")});
    // The only broken file of the group: its table has one row with a cell for each column, so the
    // failed load comes down to the strip.
    folder.Write("0.img", "not a bitmap");
    auto form = Start();
    ASSERT_FALSE(form->CatalogueLoadedWhole());
    RecordingErrorSink errors;
    form->mnuFileSave->trigger();
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains("0.img")) << errors.Messages[0].toStdString();
    EXPECT_EQ(ReadFile(folder.Path() + "0.img"), "not a bitmap");
    // The test never made a caption.txt, so one found here would mean the refusal came after
    // writing had begun.
    EXPECT_FALSE(QFile::exists(folder.Path() + "caption.txt")) << "nothing written";
}

TEST_F(Save, ABannerStripThatFailedToLoadIsNotSavedOver) {
    // The banners after the failing entry have no picture: a save would write placeholders over
    // the pictures on the disc.
    folder.Table("banners.tbl", {{"hint", "action", "duration"}, {"Jedan", "", "5"}, {"Dva", "", "5"}});
    folder.Write("banners.img", "not a bitmap");
    // Must exist before the window starts, because the strip's error is reported during loading.
    RecordingErrorSink loadErrors;
    auto form = Start();
    EXPECT_EQ(loadErrors.Messages, QStringList{"Bitmap image is not valid"});
    ASSERT_FALSE(form->CatalogueLoadedWhole());
    // A fresh sink starts empty, so the single message expected below is the save's own and not
    // the one from loading.
    RecordingErrorSink errors;
    form->mnuFileSave->trigger();
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains("banners.img")) << errors.Messages[0].toStdString();
    EXPECT_EQ(ReadFile(folder.Path() + "banners.img"), "not a bitmap");
}

TEST_F(Save, AValueTheFilesCannotHoldRefusesTheSave) {
    folder.Write("banners.img", "");
    folder.Table("groups.tbl", {{"type", "name"}, {"0", "Igre"}});
    folder.Strip("groups.img", 1);
    folder.Table("0.tbl", {Columns(), Program("Logicke", "Sah")});
    folder.Strip("0.img", 1);
    auto form = Start();
    // The carriage return is put into the loaded program in memory, so no file on disk holds it
    // and the save is what has to refuse it.
    TGroupsPresenter::Instance().Groups.Items(0)->Categories(0)->ItemAt(0)->Description("a\rb");
    RecordingErrorSink errors;
    form->mnuFileSave->trigger();
    ASSERT_EQ(errors.Messages.size(), 1);
    // The message has to give column, program and group, since that is what lets a user find the
    // one bad value in a large catalogue.
    EXPECT_TRUE(errors.Messages[0].contains("\"description\" of program \"Sah\" in group \"Igre\""))
        << errors.Messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(folder.Path() + "caption.txt"));
}

TEST_F(Save, TitleAsksForTheCaptionAndCancelKeepsIt) {
    folder.Write("banners.img", "");
    auto form = Start();
    ScopedDialogs dialogs;
    // Answers are used in order: the first Title command gets the new text, the second gets
    // nullopt, which stands for Cancel.
    dialogs->InputAnswers = {QString("Lumora 35"), std::nullopt};
    form->Title1->trigger();
    EXPECT_EQ(form->lblCaption->text(), "Lumora 35");
    form->Title1->trigger();
    EXPECT_EQ(form->lblCaption->text(), "Lumora 35");
    ASSERT_EQ(dialogs->Log.size(), 2u);
    // Entry 0 is the first dialog, opened before the caption changed, so its value is still
    // "Lumora 34", the caption shown for a folder without a caption.txt.
    EXPECT_EQ(dialogs->Log[0].Caption, "Naslov");
    EXPECT_EQ(dialogs->Log[0].Text, "|Lumora 34") << "empty prompt, the caption as the value";
    form->mnuFileSave->trigger();
    EXPECT_EQ(ReadFile(folder.Path() + "caption.txt"), "Lumora 35\r\n");
}

TEST_F(Save, EditsLoadBackAfterTheSave) {
    CopyFolder(DISCBROWSER_SOURCE_DIR "/sample/", folder.Path());
    {
        // This window lives only in the inner block. It is gone before the second Start, so what
        // is checked afterwards has come from the saved files.
        auto form = Start();
        TGroups& groups = TGroupsPresenter::Instance().Groups;
        TGroup* games = groups.Items(0);
        games->Categories(1)->Name = "Mozgalice";
        TProgram* added = games->Categories(0)->AddNew();
        added->Title("Novi program");
        added->Uninstall(true);
        games->Categories(2)->Delete(0);
        TGroup* tools = groups.Items(1);
        tools->Name("Alati i pomagala");
        // Banner 2 is edited and banner 3 deleted; removing a later entry leaves index 2 pointing
        // at the same banner for the checks below.
        form->BannerPresenter->Banners.Items(2)->Duration = -1;
        form->BannerPresenter->Banners.Delete(3);
        form->mnuFileSave->trigger();
    }
    auto form = Start();
    ASSERT_TRUE(form->CatalogueLoadedWhole());
    TGroups& groups = TGroupsPresenter::Instance().Groups;
    TGroup* games = groups.Items(0);
    EXPECT_EQ(games->Categories(1)->Name, "Mozgalice");
    TCategory* first = games->Categories(0);
    // AddNew appends, so the new program is read back as the last of its category.
    TProgram* added = first->ItemAt(first->Count() - 1);
    EXPECT_EQ(added->Title(), "Novi program");
    EXPECT_TRUE(added->Uninstall());
    EXPECT_EQ(added->Picture().Width(), 1) << "the placeholder for a program without a picture";
    // Only the program added without a picture gets the placeholder; the first one in the same
    // category still has a picture.
    EXPECT_FALSE(first->ItemAt(0)->Picture().Empty());
    EXPECT_EQ(groups.Items(1)->Name(), "Alati i pomagala");
    EXPECT_EQ(form->BannerPresenter->Banners.Count(), 3);
    EXPECT_EQ(form->BannerPresenter->Banners.Items(2)->Duration, -1);
    EXPECT_EQ(form->BannerPresenter->Banners.Items(2)->Picture()->Width(), 468);
}

// A caption typed with characters the code page cannot hold is refused where it is typed,
// naming them; Save writes the caption the catalogue holds.
TEST_F(Save, ACaptionOutsideTheCodePageIsRefusedAndNeverSavedAsQuestionMarks) {
    folder.Write("banners.img", "");
    auto form = Start();
    {
        // The scripted dialog and the sink end with this block, before the save runs.
        ScopedDialogs dialogs;
        RecordingErrorSink errors;
        dialogs->InputAnswers = {QString::fromUtf8("Лумора 🎉")};
        form->Title1->trigger();
        EXPECT_EQ(form->lblCaption->text(), "Lumora 34");
        ASSERT_EQ(errors.Messages.size(), 1);
        // The characters are listed in typing order. The space is missing from the list because
        // the code page has it, and the emoji, two UTF-16 units in a QString, must appear as one
        // character.
        EXPECT_EQ(errors.Messages[0].toStdString(),
                  "\"Лумора 🎉\" cannot be stored: the catalogue's code page (1250) has no Л у м о р а 🎉. "
                  "Type it without them.");
    }
    // Save writes the catalogue's caption, never what a label happens to show.
    form->lblCaption->setText(QString::fromUtf8("Šah ✓"));
    // The label now shows a check mark that code page 1250 lacks, so a save that read the label
    // would change the file's bytes.
    form->mnuFileSave->trigger();
    EXPECT_EQ(ReadFile(folder.Path() + "caption.txt"), "Lumora 34\r\n");
}

// A window opened while another copy of the program (a real second process) holds the folder
// for its save says so once, touches nothing of that save, and later refuses to write over what
// that copy saved.
TEST_F(Save, AWindowOpenedDuringAnotherCopysSaveTouchesNothingOfIt) {
    CopyFolder(DISCBROWSER_SOURCE_DIR "/sample/", folder.Path());
    // Two pipes keep the processes in step: `held` tells the test that the child has the folder,
    // `done` tells the child to finish its save.
    int held[2];
    int done[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(done), 0);
    // Empties the stdio buffers so that the child does not inherit a copy of pending output.
    std::fflush(nullptr);
    const pid_t other = ::fork();
    // The child leaves through _exit, so neither the test framework nor the fixture's destructors
    // run a second time in it.
    if (other == 0) {
        TFolderLock lock = TFolderLock::Take(folder.Path(), true);
        folder.Write(".caption.txt.AbCdEf.saving", "the other copy's new caption\r\n");
        // 'x' reports that the lock was not obtained; the parent then stops at its check instead
        // of testing without a held folder.
        char byte = lock.Held() ? 'h' : 'x';
        if (::write(held[1], &byte, 1) != 1 || ::read(done[0], &byte, 1) != 1) ::_exit(4);
        // Its save ends: the new caption in place, the folder let go.
        ::rename(QFile::encodeName(folder.Path() + ".caption.txt.AbCdEf.saving").constData(),
                 QFile::encodeName(folder.Path() + "caption.txt").constData());
        // Released only after the rename, so whoever takes the folder next finds the caption
        // already in place.
        lock.Release();
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the child has taken the lock and written its temporary; starting the window
    // earlier would be a race.
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'h');

    RecordingErrorSink errors;
    auto form = Start();
    ASSERT_EQ(errors.Messages.size(), 1) << errors.Messages.join(" | ").toStdString();
    EXPECT_TRUE(errors.Messages[0].startsWith("Another copy of the program is saving this catalogue"))
        << errors.Messages[0].toStdString();
    // The temporary belongs to a save still in progress, so opening the window must not clear it
    // away as a leftover.
    EXPECT_EQ(ReadFile(folder.Path() + ".caption.txt.AbCdEf.saving"), "the other copy's new caption\r\n");

    ASSERT_EQ(::write(done[1], "g", 1), 1);
    int status = 0;
    // Once the child has ended, its rename is done and its lock is gone, so the save below can
    // only be refused for the changed file.
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {held[0], held[1], done[0], done[1]}) ::close(fd);

    RecordingErrorSink saveErrors;
    form->mnuFileSave->trigger();
    ASSERT_EQ(saveErrors.Messages.size(), 1);
    // The window loaded the sample's caption.txt, which the child has since replaced. Saving now
    // would undo the other copy's work.
    EXPECT_TRUE(saveErrors.Messages[0].startsWith("The catalogue was not saved: caption.txt changed on disk"))
        << saveErrors.Messages[0].toStdString();
    EXPECT_EQ(ReadFile(folder.Path() + "caption.txt"), "the other copy's new caption\r\n");
}
