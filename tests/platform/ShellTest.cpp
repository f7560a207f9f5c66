#include "common/TestSupport.h"
#include "platform/DiscPath.h"
#include "platform/ImageFolders.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    shell.Result = SE_ERR_FNF;
    ShellRequest request;
    request.Target = "setup.exe";
    request.Parameters = "/quiet";
    EXPECT_EQ(ShellExecute(request), SE_ERR_FNF);
    ASSERT_EQ(shell.Requests.size(), 1u);
    EXPECT_EQ(shell.Requests[0].Target, "setup.exe");
    EXPECT_EQ(shell.Requests[0].Parameters, "/quiet");
}

TEST(Shell, MissingTargetIsFileNotFound) {
    ShellRequest request;
    request.Target = "/nonexistent/folder/setup.exe";
    EXPECT_EQ(DesktopShellOpen(request), SE_ERR_FNF);
}

TEST(Shell, ProgramStartsWithArgumentListInItsFolderAndNoShellReadsTheParameters) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath("setup.sh");
    const QString output = dir.filePath("out.txt");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > out.txt\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ShellRequest request;
    request.Target = program;
    request.Parameters = "\"two words\" ;touch${IFS}pwned $(id)";
    request.Folder = dir.path();
    EXPECT_GT(DesktopShellOpen(request), 32);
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
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList Files;
public slots:
    void Open(const QUrl& url) { Files << url.toLocalFile(); }
};

void WriteExecutable(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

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
    EXPECT_FALSE(SystemCanRun(readme));
    EXPECT_FALSE(SystemCanRun(windows));
    EXPECT_TRUE(SystemCanRun(script));
    EXPECT_TRUE(SystemCanRun("/bin/true"));

    OpenedFiles opened;
    ScopedCurrentDir inDisc(disc.path());
    for (const QString& document : {readme, windows}) {
        ShellRequest request;
        request.Target = document;
        EXPECT_GT(DesktopShellOpen(request), 32);
    }
    EXPECT_EQ(opened.Files, (QStringList{readme, windows}));

    ShellRequest request;
    request.Target = script;
    EXPECT_GT(DesktopShellOpen(request), 32);
    const QString output = disc.filePath("started-in.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(output) && QFileInfo(output).size() > 0; }, 10000));
    QFile result(output);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(result.readAll()).trimmed(), QFileInfo(disc.path()).canonicalFilePath());
    EXPECT_EQ(opened.Files.size(), 2) << "a program that started is not also opened";
}

#include "ShellTest.moc"

namespace {

// An image whose extraction takes as long as the test says, on whatever thread asks for it.
class SlowImage final : public TImageFolder {
public:
    SlowImage() { AttachImageFolder(this); }
    ~SlowImage() override { DetachImageFolder(this); }
    const QString& ImagePath() const override { return path_; }
    bool IsSameImage(const struct stat&) const override { return true; }
    TImageEntry Entry(const QString&) const override { return {TImageEntry::Kind::File, 0, 1, {}}; }
    QStringList Names(const QString&) const override { return {}; }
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

    std::atomic<bool> Finish{false};
    std::atomic<bool> Cancelled{false};
    std::atomic<QThread*> Thread{nullptr};

private:
    QString path_ = QStringLiteral("/discs/slow.iso");
};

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
        if (++ticks == 5) image.Finish = true;
    });
    window.start(20);
    EXPECT_EQ(ShellOpen("/discs/slow.iso/Tools/setup.sh", {}, {}, SW_SHOWNORMAL), SHELL_OK);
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
    QObject::connect(&look, &QTimer::timeout, [&] {
        QProgressDialog* dialog = ShownProgress();
        if (!dialog) return;
        shown = true;
        EXPECT_THAT(dialog->labelText().toStdString(), ::testing::HasSubstr("setup.sh"));
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        look.stop();
    });
    look.start(50);
    EXPECT_EQ(ShellOpen("/discs/slow.iso/Tools/setup.sh", {}, {}, SW_SHOWNORMAL), SHELL_CANCELLED);
    EXPECT_TRUE(shown) << "the progress dialog appeared";
    EXPECT_TRUE(image.Cancelled);
    EXPECT_TRUE(shell.Requests.empty()) << "nothing was opened";
    EXPECT_EQ(ShownProgress(), nullptr);
}
