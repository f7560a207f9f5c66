// Starting without a disc and opening one from inside the window: the start panel of a folder
// with no catalogue (its pixels, its recent discs), Ctrl+O through the dialog seam, a drop, the
// recent list across a restart, and the question about edits not saved.

#include "MainWindowSupport.h"
#include "app/DiscWindows.h"
#include "app/StartPanel.h"
#include "platform/Variables.h"
#include "storage/RecentDiscs.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

const QString kSample = QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample");

// The windows of a disc opened as the command line opens it, activated as at start-up.
std::unique_ptr<TDiscWindows> StartWindows(const QString& path) {
    auto windows = std::make_unique<TDiscWindows>(OpenDisc(path));
    windows->Main().ActivateOnce();
    return windows;
}

// Lets a replacement asked for by a handler happen, and the new window activate.
void Settle(TDiscWindows& windows) {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    windows.Main().ActivateOnce();
}

QString CaptionShown(TDiscWindows& windows) { return windows.Main().lblCaption->text(); }

// The user's configuration empty, and empty again after the test.
class OpenDiscTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override {
        Clear();
        Variables().NamedFolder.clear();
    }
    static void Clear() {
        for (const TRecentDisc& disc : RecentDiscs()) ForgetDisc(disc.Path);
    }
    QTemporaryDir empty_;
};

bool HasPixelOf(const QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour) return true;
    return false;
}

TEST_F(OpenDiscTest, AFolderWithoutCatalogueShowsTheStartPanelInTheWindowsColours) {
    auto windows = StartWindows(empty_.path());
    TMainForm& form = windows->Main();
    ASSERT_NE(form.startPanel, nullptr);
    EXPECT_TRUE(form.startPanel->isVisibleTo(&form));
    EXPECT_EQ(form.startPanel->geometry(), QRect(0, 90, 640, 390));
    const QImage shot = form.grab().toImage();
    // The navy backdrop beside the panel, the panel's lighter navy inside it, and the banner
    // with the title strip still above it.
    EXPECT_EQ(QColor(shot.pixel(10, 300)), QColor(6, 14, 38));
    const QColor inside(shot.pixel(320, 90 + 300));
    EXPECT_GT(inside.blue(), 40);
    EXPECT_LT(inside.red(), 40);
    EXPECT_NE(QColor(shot.pixel(320, 50)), QColor(6, 14, 38));
    // The keyboard starts on Open; the sample's folder shows no panel.
    EXPECT_EQ(QApplication::focusWidget() == form.startPanel->btnOpen || !form.isActiveWindow(), true);
    windows.reset();
    auto sample = StartWindows(kSample);
    EXPECT_EQ(sample->Main().startPanel, nullptr);
}

TEST_F(OpenDiscTest, RecentDiscsAreListedNewestFirstAndAGoneOneIsGreyedAndCanBeRemoved) {
    const QString gone = empty_.filePath("gone.iso");
    RememberDisc(kSample, QStringLiteral("Sample disc"));
    RememberDisc(gone, QStringLiteral("Gone disc"));
    RememberDisc(kSample + "/", QStringLiteral("Sample disc"));  // the same disc again: once, first
    auto windows = StartWindows(empty_.path());
    TStartPanel* panel = windows->Main().startPanel;
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->RecentRows.size(), 2u);
    EXPECT_EQ(panel->RecentRows[0]->Path, QDir::cleanPath(kSample));
    EXPECT_TRUE(panel->RecentRows[0]->Present);
    EXPECT_FALSE(panel->RecentRows[1]->Present);
    // The present disc's caption is white; the gone one's is grey throughout.
    const QImage shot = panel->grab().toImage();
    EXPECT_TRUE(HasPixelOf(shot, panel->RecentRows[0]->geometry(), qRgb(255, 255, 255)));
    EXPECT_FALSE(HasPixelOf(shot, panel->RecentRows[1]->geometry(), qRgb(255, 255, 255)));
    // A click on the gone disc opens nothing; its cross takes it off the list.
    panel->RecentRows[1]->click();
    panel->RemoveButtons[1]->click();
    QApplication::processEvents();
    ASSERT_EQ(RecentDiscs().size(), 1);
    EXPECT_EQ(panel->RecentRows.size(), 1u);
}

TEST_F(OpenDiscTest, TheListKeepsTheLastTenDiscs) {
    for (int i = 0; i < 12; ++i) RememberDisc(empty_.filePath(QString::number(i)), QString::number(i));
    const QList<TRecentDisc> discs = RecentDiscs();
    ASSERT_EQ(discs.size(), kRecentDiscCount);
    EXPECT_EQ(discs.front().Caption, "11");
    EXPECT_EQ(discs.back().Caption, "2");
}

TEST_F(OpenDiscTest, TheRecentDiscsAreOfferedAgainAfterARestart) {
    // What this process remembered, a new process started on an empty folder lists.
    RememberDisc(kSample, QStringLiteral("Sample disc"));
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "discbrowser", "discbrowser");
    const QString configuration = QFileInfo(settings.fileName()).absolutePath() + "/..";
    QTemporaryDir noConfiguration;
    auto shoot = [&](const QString& configHome, const QString& shot) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", configHome);
        process.setProcessEnvironment(environment);
        process.start(DISCBROWSER_EXE, {"--screenshot", shot, empty_.path()});
        EXPECT_TRUE(process.waitForFinished(120000));
        return QImage(shot);
    };
    const QImage remembered = shoot(configuration, empty_.filePath("remembered.png"));
    const QImage none = shoot(noConfiguration.path(), empty_.filePath("none.png"));
    ASSERT_FALSE(remembered.isNull());
    ASSERT_FALSE(none.isNull());
    const QRect firstRow(TStartPanel::kPanel.left() + 16, 90 + TStartPanel::kPanel.top() + TStartPanel::kRecentTop, 200,
                         TStartPanel::kRowHeight);
    EXPECT_TRUE(HasPixelOf(remembered, firstRow, qRgb(255, 255, 255)));
    EXPECT_FALSE(HasPixelOf(none, firstRow, qRgb(255, 255, 255)));
    // A screenshot is no session: it remembered nothing.
    EXPECT_EQ(RecentDiscs().size(), 1);
}

TEST_F(OpenDiscTest, CtrlOOpensTheChosenDiscInPlaceOfTheStartPanel) {
    ScopedDialogs dialogs;
    dialogs->OpenAnswers.push_back(kSample);
    auto windows = StartWindows(empty_.path());
    windows->Main().findChild<QAction*>("actOpenDisc")->trigger();
    Settle(*windows);
    ASSERT_EQ(dialogs->Log.size(), 1u);
    EXPECT_EQ(dialogs->Log[0].Kind, "disc");
    EXPECT_EQ(windows->Main().startPanel, nullptr);
    EXPECT_EQ(Variables().ReleaseFolder, QDir::cleanPath(kSample) + "/");
    EXPECT_GT(windows->Main().Catalogue().Groups.Count(), 0);
    // A cancelled dialog opens nothing.
    dialogs->OpenAnswers.push_back(std::nullopt);
    TMainForm* before = &windows->Main();
    windows->Main().OpenDiscClick();
    Settle(*windows);
    EXPECT_EQ(&windows->Main(), before);
}

TEST_F(OpenDiscTest, ADroppedFolderIsOpenedAndAPathThatIsNoDiscIsReported) {
    auto windows = StartWindows(empty_.path());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kSample)});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&windows->Main(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&windows->Main(), &drop);
    Settle(*windows);
    EXPECT_EQ(Variables().ReleaseFolder, QDir::cleanPath(kSample) + "/");
    EXPECT_EQ(windows->Main().startPanel, nullptr);

    // A file that is no disc image: the error says so, and the disc shown stays.
    QFile text(empty_.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a disc");
    text.close();
    RecordingErrorSink errors;
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(text.fileName())});
    QDragEnterEvent enterAgain(QPoint(300, 300), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&windows->Main(), &enterAgain);
    EXPECT_TRUE(enterAgain.isAccepted());
    QDropEvent second(QPointF(300, 300), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&windows->Main(), &second);
    EXPECT_TRUE(second.isAccepted());
    Settle(*windows);
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages[0].contains("notes.txt")) << errors.Messages[0].toStdString();
    EXPECT_EQ(Variables().ReleaseFolder, QDir::cleanPath(kSample) + "/");
}

// The answers to the question, and what each leaves.
struct UnsavedCase {
    const char* name;
    int answer;  // -1: the box closed
    bool opened;
    bool saved;
};

class UnsavedEditsTest : public OpenDiscTest, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedEditsTest, OpeningAnotherDiscAsksFirst) {
    const UnsavedCase c = GetParam();
    QTemporaryDir copy;
    CopyFolder(kSample + "/", copy.path() + "/");
    ScopedDialogs dialogs;
    auto windows = StartWindows(copy.path());
    dialogs->InputAnswers.push_back(QStringLiteral("Changed title"));
    windows->Main().Title1Click();
    dialogs->AskAnswers.push_back(c.answer);
    windows->Main().OpenDiscPath(empty_.path());
    Settle(*windows);
    ASSERT_EQ(dialogs->Log.back().Kind, "ask");
    EXPECT_TRUE(dialogs->Log.back().Text.endsWith("|Save|Discard|Cancel"));
    EXPECT_EQ(windows->Main().startPanel != nullptr, c.opened);
    EXPECT_EQ(ReadFile(copy.filePath("caption.txt")).startsWith("Changed title"), c.saved);
    if (!c.opened) {
        EXPECT_EQ(CaptionShown(*windows), "Changed title");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedEditsTest,
                         ::testing::Values(UnsavedCase{"Save", 0, true, true}, UnsavedCase{"Discard", 1, true, false},
                                           UnsavedCase{"Cancel", 2, false, false},
                                           UnsavedCase{"Closed", -1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenDiscTest, NoQuestionWithoutEditsOrAfterSave) {
    QTemporaryDir copy;
    CopyFolder(kSample + "/", copy.path() + "/");
    ScopedDialogs dialogs;  // a question would fail the test
    auto windows = StartWindows(copy.path());
    // A title given back as it was changes nothing.
    dialogs->InputAnswers.push_back(CaptionShown(*windows));
    windows->Main().Title1Click();
    EXPECT_FALSE(windows->Main().Catalogue().HasUnsavedEdits());
    // Browsing draws pictures and stamps records; none of it is an edit.
    TGroupsPresenter::Instance().SelectGroup(1);
    EXPECT_FALSE(windows->Main().Catalogue().HasUnsavedEdits());
    dialogs->InputAnswers.push_back(QStringLiteral("Changed title"));
    windows->Main().Title1Click();
    EXPECT_TRUE(windows->Main().Catalogue().HasUnsavedEdits());
    windows->Main().mnuFileSaveClick();
    windows->Main().OpenDiscPath(empty_.path());
    Settle(*windows);
    EXPECT_NE(windows->Main().startPanel, nullptr);
}

}  // namespace
