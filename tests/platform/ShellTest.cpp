/*
 * Checks how a target is opened, from the request with its parameters and folder to the code and
 * reason that come back. RecordingShell takes the place of the handler to show what ShellExecute
 * and ShellOpen pass on, while DesktopShellOpen is called directly on files written to temporary
 * folders. OpenedFiles catches the file addresses given to the desktop, and SlowImage plays a disc
 * image whose files must be extracted first. Both register themselves when constructed and
 * withdraw when destroyed, so they have to be alive around the call under test. Programs run on
 * after the call returns, so the tests wait for the file a script writes.
 */
#include "DesktopFolders.h"
#include "common/TestSupport.h"
#include "platform/DiscPath.h"
#include "platform/ImageFolders.h"
#include "platform/ReadableFile.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(Shell, RequestsGoThroughTheReplaceableHandler) {
    RecordingShell shell;
    // Only a code and a reason are scripted here, yet the result that comes back also names the
    // target of the request.
    shell.Result = {SE_ERR_FNF, "No such file or directory", {}};
    ShellRequest request;
    request.Target = "setup.exe";
    request.Parameters = "/quiet";
    const ShellResult result = ShellExecute(request);
    EXPECT_EQ(result.Code, SE_ERR_FNF);
    EXPECT_EQ(result.Reason, "No such file or directory");
    EXPECT_EQ(result.Target, "setup.exe");
    EXPECT_TRUE(result.Failed());
    ASSERT_EQ(shell.Requests.size(), 1u);
    EXPECT_EQ(shell.Requests[0].Target, "setup.exe");
    EXPECT_EQ(shell.Requests[0].Parameters, "/quiet");
}

namespace {

// Returns void because ASSERT_TRUE needs it; a failed assertion leaves this helper but not the
// test that called it. The file is closed before its permissions change, since Linux refuses to
// run a file that is still open for writing.
void WriteFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QFile::setPermissions(path, permissions);
}

// Sets the execute bit whatever the bytes are, so that a test can tell what the permission decides
// from what the content decides.
void WriteExecutable(const QString& path, const QByteArray& bytes) {
    WriteFile(path, bytes, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

// Each failure says why in the system's own words. The offscreen platform opens nothing with the
// desktop, as a system with no program for a type would not.
TEST(Shell, AFailureCarriesTheSystemsOwnReason) {
    if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "the desktop may open what it is given";
    QTemporaryDir dir;
    const QString document = dir.filePath("notes.qqz");
    WriteFile(document, "\x01\x02 bytes of no known kind", QFile::ReadOwner | QFile::WriteOwner);
    const QString noInterpreter = dir.filePath("setup.sh");
    WriteExecutable(noInterpreter, "#!/nonexistent/bin/sh\necho\n");
    const QString windows = dir.filePath("SETUP.EXE");
    WriteFile(windows, "MZ\x90\x00 a Windows program", QFile::ReadOwner | QFile::WriteOwner);
    ScopedDesktop nothingInstalled;
    // The code tells a target that cannot be found from one that cannot be started. A path leading
    // through a document gives ENOTDIR but still SE_ERR_FNF. The script exists, so its absent
    // interpreter gives ENOENT with ERROR_BAD_FORMAT, and so does /bin/true when its starting
    // folder is absent.
    const struct {
        QString target;
        QString folder;
        int code;
        QString reason;
    } cases[] = {
        {"/nonexistent/folder/setup.exe", {}, SE_ERR_FNF, SystemMessage(ENOENT)},
        {document + "/setup.exe", {}, SE_ERR_FNF, SystemMessage(ENOTDIR)},
        {noInterpreter, dir.path(), ERROR_BAD_FORMAT, SystemMessage(ENOENT)},
        {"/bin/true", "/nonexistent/folder", ERROR_BAD_FORMAT, SystemMessage(ENOENT)},
        {document, {}, SE_ERR_NOASSOC, "No program on this system is set to open this kind of file"},
        {windows, {}, SE_ERR_NOASSOC, "No program on this system runs Windows programs"},
        {"http://www.lumora.hr", {}, SE_ERR_NOASSOC, "No program on this system is set to open such addresses"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        ShellRequest request;
        request.Target = c.target;
        request.Folder = c.folder;
        const ShellResult result = DesktopShellOpen(request);
        EXPECT_EQ(result.Code, c.code);
        EXPECT_TRUE(result.Failed());
        // Looks for the system's message inside the reason, which may hold more words around it.
        EXPECT_THAT(result.Reason.toStdString(), ::testing::HasSubstr(c.reason.toStdString()));
    }
}

TEST(Shell, ProgramStartsWithArgumentListInItsFolderAndNoShellReadsTheParameters) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath("setup.sh");
    const QString output = dir.filePath("out.txt");
    {
        // The inner scope closes the script before it is started; a file still open for writing
        // could not be executed.
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Prints the working folder, then each argument in brackets on its own line, so that the
        // bounds between arguments show. The output name is relative, so out.txt appears in the
        // folder the script was started in.
        script.write("#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > out.txt\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ShellRequest request;
    request.Target = program;
    // The quotes keep "two words" together and the other spaces separate, which gives three
    // arguments. A shell reading this text would end the command at the semicolon, turn ${IFS}
    // into a space and create a file named pwned, which the last check looks for.
    request.Parameters = "\"two words\" ;touch${IFS}pwned $(id)";
    request.Folder = dir.path();
    EXPECT_GT(DesktopShellOpen(request).Code, 32);
    // The redirection creates out.txt before anything is written to it, so its existence is not
    // enough; the further 200 ms leave the script time to fill it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(output); }, 10000));
    QTest::qWait(200);
    QFile result(output);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(result.readAll());
    EXPECT_EQ(text, dir.path() + "\n[two words]\n[;touch${IFS}pwned]\n[$(id)]\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
}

TEST(Shell, AddressesAreWebAndMailAddressesNeverFiles) {
    const std::pair<QString, bool> cases[] = {
        {"http://www.lumora.hr", true},
        {"https://lumora.hr/a?b=c", true},
        {"www.lumora.hr", true},
        {"WWW.LUMORA.HR", true},
        {"mailto:info@lumora.hr", true},
        {"ftp://ftp.lumora.hr/pub", true},
        {"setup.exe", false},
        {"install\\setup.exe", false},
        {"C:\\install\\setup.exe", false},
        {"..\\..\\bin\\true", false},
        {"file:///bin/true", false},
        {"FILE:/bin/true", false},
        {"", false},
    };
    for (const auto& [target, address] : cases) EXPECT_EQ(IsAddress(target), address) << target.toStdString();
}

namespace {

// Records the files the desktop is asked to open with their associated programs.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    // Qt calls the slot by its name, so "Open" must match the slot below and the class needs its
    // Q_OBJECT. The handler holds for the whole process, hence its removal in the destructor.
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList Files;
public slots:
    // Keeps the local path rather than the address, in the order of opening, so that tests can
    // compare the list with the paths they asked for.
    void Open(const QUrl& url) { Files << url.toLocalFile(); }
};

}  // namespace

// Only a native program or a script naming its interpreter is started; a document is opened with
// its associated program, also when media mark every file executable. A program given no folder
// starts in the current folder (the release folder), not in its own.
TEST(Shell, DocumentsOpenWithTheirProgramAndProgramsStartInTheCurrentFolder) {
    QTemporaryDir disc;
    QDir().mkpath(disc.filePath("setup"));
    const QString readme = disc.filePath("setup/readme.txt");
    const QString windows = disc.filePath("setup/setup.exe");
    const QString script = disc.filePath("setup/install.sh");
    WriteExecutable(readme, "Read me first.\r\n");
    WriteExecutable(windows, "MZ\x90\x00 a Windows program");
    WriteExecutable(script, "#!/bin/sh\npwd > started-in.txt\n");
    // All three files carry the execute bit, so the answers differ by content alone: only the one
    // beginning with #! and an interpreter can run.
    EXPECT_FALSE(SystemCanRun(readme));
    EXPECT_FALSE(SystemCanRun(windows));
    EXPECT_TRUE(SystemCanRun(script));
    EXPECT_TRUE(SystemCanRun("/bin/true"));

    ScopedDesktop desktop;
    desktop.InstallWindowsRunner();
    OpenedFiles opened;
    // Tells the current folder from the script's own: the script lies in setup/, but
    // started-in.txt is expected at the top of the disc.
    ScopedCurrentDir inDisc(disc.path());
    for (const QString& document : {readme, windows}) {
        ShellRequest request;
        request.Target = document;
        EXPECT_GT(DesktopShellOpen(request).Code, 32);
    }
    EXPECT_EQ(opened.Files, (QStringList{readme, windows}));

    ShellRequest request;
    request.Target = script;
    EXPECT_GT(DesktopShellOpen(request).Code, 32);
    const QString output = disc.filePath("started-in.txt");
    // Waits for a size above zero as well, because the shell creates the file empty before pwd
    // writes to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(output) && QFileInfo(output).size() > 0; }, 10000));
    QFile result(output);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // Compares with the resolved path, since the temporary folder may be reached through a link
    // that pwd does not show.
    EXPECT_EQ(QString::fromUtf8(result.readAll()).trimmed(), QFileInfo(disc.path()).canonicalFilePath());
    EXPECT_EQ(opened.Files.size(), 2) << "a program that started is not also opened";
}

// The desktop takes a Windows program and silently does nothing with it when nothing here runs
// Windows programs: it is then not handed over, and the shell says so.
TEST(Shell, AWindowsProgramGoesToTheDesktopOnlyWhereSomethingRunsIt) {
    const std::pair<QString, bool> names[] = {
        {"setup.exe", true},       {"SETUP.EXE", true},
        {"data1.msi", true},       {"INSTALL.BAT", true},
        {"run.cmd", true},         {"go.com", true},
        {"readme.txt", false},     {"setup.exe.txt", false},
        {"www.lumora.com", false}, {"http://lumora.hr/setup.exe", false},
        {"install", false},
    };
    for (const auto& [name, windows] : names) EXPECT_EQ(IsWindowsProgram(name), windows) << name.toStdString();

    QTemporaryDir disc;
    const QString exe = disc.filePath("Setup.exe");
    const QString msi = disc.filePath("data1.msi");
    const QString bat = disc.filePath("INSTALL.BAT");
    const QString readme = disc.filePath("readme.txt");
    WriteExecutable(exe, "MZ\x90\x00 a Windows program");
    WriteExecutable(msi, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 an installer package");
    WriteExecutable(bat, "@echo off\r\nsetup.exe /s\r\n");
    WriteExecutable(readme, "Read me first.\r\n");
    OpenedFiles opened;
    auto desktopOpen = [](const QString& target) {
        ShellRequest request;
        request.Target = target;
        return DesktopShellOpen(request);
    };
    {
        ScopedDesktop desktop;
        // The editor is registered for plain text only. This desktop can therefore open documents,
        // and the refusals below come from the kind of the file, not from a desktop without
        // programs.
        desktop.Write("data/applications/editor.desktop", "[Desktop Entry]\nName=Editor\nMimeType=text/plain;\n");
        for (const QString& program : {exe, msi, bat}) {
            SCOPED_TRACE(program.toStdString());
            const ShellResult result = desktopOpen(program);
            EXPECT_EQ(result.Code, SE_ERR_NOASSOC);
            EXPECT_EQ(result.Reason, "No program on this system runs Windows programs");
        }
        EXPECT_TRUE(opened.Files.isEmpty()) << opened.Files.join(", ").toStdString();
        EXPECT_EQ(desktopOpen(readme).Code, SHELL_OK) << "a document is the desktop's to open";
        EXPECT_EQ(opened.Files, QStringList{readme});
    }
    // Drops the readme opened under the first desktop, so that the final comparison holds just the
    // three programs.
    opened.Files.clear();
    ScopedDesktop desktop;
    desktop.InstallWindowsRunner();
    for (const QString& program : {exe, msi, bat})
        EXPECT_EQ(desktopOpen(program).Code, SHELL_OK) << program.toStdString();
    EXPECT_EQ(opened.Files, (QStringList{exe, msi, bat}));
}

#include "ShellTest.moc"

namespace {

// An image whose extraction takes as long as the test says, on whatever thread asks for it.
class SlowImage final : public TImageFolder {
public:
    SlowImage() { AttachImageFolder(this); }
    ~SlowImage() override { DetachImageFolder(this); }
    const QString& ImagePath() const override { return path_; }
    // Accepts whatever status it is given, as no real file stands behind the image's path.
    bool IsSameImage(const struct stat&) const override { return true; }
    TImageEntry Entry(const QString&) const override { return {TImageEntry::Kind::File, 0, 1, {}}; }
    QStringList Names(const QString&) const override { return {}; }
    // Asks the progress callback before looking at Finish, so a cancel wins when both come in the
    // same step. A callback that returns false ends the extraction by an exception; an empty one
    // is skipped. The path returned is only made up, "Tools/setup.sh" becoming
    // "/cache/Tools/setup.sh", and no file is written.
    QString LocalCopy(const QString& relativePath, const TExtractProgress& progress) override {
        Thread = QThread::currentThread();
        // Ten seconds at most, so that a fault fails the test rather than hanging it.
        for (int step = 0; step < 2000; ++step) {
            if (progress && !progress(step, 2000)) {
                Cancelled = true;
                throw EExtractionCancelled();
            }
            if (Finish) return QStringLiteral("/cache/") + relativePath;
            QThread::msleep(5);
        }
        throw Exception(QStringLiteral("never finished"));
    }

    // Atomic because the extracting thread and the window's thread share them: the test sets
    // Finish while LocalCopy polls it, and reads the other two that LocalCopy sets.
    std::atomic<bool> Finish{false};
    std::atomic<bool> Cancelled{false};
    std::atomic<QThread*> Thread{nullptr};

private:
    QString path_ = QStringLiteral("/discs/slow.iso");
};

// Gives the first visible progress dialog, or null when there is none, so a dialog that exists but
// is still hidden does not count. It walks the widgets, so it belongs on the window's thread.
QProgressDialog* ShownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

}  // namespace

TEST(Shell, AnExtractionRunsOffTheWindowsThreadWhileTheWindowGoesOn) {
    SlowImage image;
    RecordingShell shell;
    int ticks = 0;
    QTimer window;  // stands for the window's own work: painting, banners
    QObject::connect(&window, &QTimer::timeout, [&] {
        // The fifth tick, after about 100 ms, is what lets the extraction finish. Were the
        // window's thread blocked, no tick would come and LocalCopy would run out of steps and
        // throw.
        if (++ticks == 5) image.Finish = true;
    });
    window.start(20);
    // Returns only once the extraction has ended, although timers go on firing on this thread
    // meanwhile.
    const ShellResult result = ShellOpen("/discs/slow.iso/Tools/setup.sh", {}, {}, SW_SHOWNORMAL);
    EXPECT_EQ(result.Code, SHELL_OK);
    EXPECT_EQ(result.Target, "/cache/Tools/setup.sh") << "the shell was handed the extracted copy";
    EXPECT_GE(ticks, 5) << "the window's timer ran while the files were extracted";
    EXPECT_NE(image.Thread.load(), nullptr);
    EXPECT_NE(image.Thread.load(), QThread::currentThread());
    ASSERT_EQ(shell.Requests.size(), 1u);
    EXPECT_EQ(shell.Requests[0].Target, "/cache/Tools/setup.sh");
}

TEST(Shell, ALongExtractionShowsItsProgressAndItsCancelStopsIt) {
    SlowImage image;
    RecordingShell shell;
    bool shown = false;
    QTimer look;
    // Looks every 50 ms until the dialog is visible, then clicks once and stops. Finish stays
    // false in this test, so the cancel is what ends the extraction before its steps run out.
    QObject::connect(&look, &QTimer::timeout, [&] {
        QProgressDialog* dialog = ShownProgress();
        if (!dialog) return;
        shown = true;
        EXPECT_THAT(dialog->labelText().toStdString(), ::testing::HasSubstr("setup.sh"));
        auto* cancel = dialog->findChild<QPushButton*>();
        // A failed assertion here leaves only the lambda; the timer then goes on looking.
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        look.stop();
    });
    look.start(50);
    const ShellResult result = ShellOpen("/discs/slow.iso/Tools/setup.sh", {}, {}, SW_SHOWNORMAL);
    // Cancelling has a code of its own that Failed() does not count, so a caller can tell it from
    // an error and need not report it.
    EXPECT_EQ(result.Code, SHELL_CANCELLED);
    EXPECT_FALSE(result.Failed()) << "the person's own choice";
    EXPECT_TRUE(shown) << "the progress dialog appeared";
    EXPECT_TRUE(image.Cancelled);
    EXPECT_TRUE(shell.Requests.empty()) << "nothing was opened";
    // The dialog must be gone by the time ShellOpen returns, not merely closed later by the event
    // loop.
    EXPECT_EQ(ShownProgress(), nullptr);
}
