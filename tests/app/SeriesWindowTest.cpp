// A disc opened from a series library: a result of the index opens its disc at its program, Back
// returns to the search it came from, the index searched is the library's, and a result's disc
// is told and marked as in the library or not.

#include "MainWindowSupport.h"
#include "app/DiscWindows.h"
#include "app/LibraryOpening.h"
#include "app/StartPanel.h"
#include "common/CatalogueFolder.h"
#include "common/DiscImageMaker.h"
#include "platform/FocusStop.h"
#include "platform/ImageControl.h"
#include "platform/Variables.h"
#include "views/CategoryLayout.h"
#include "views/IndexLayout.h"
#include "views/ViewRepository.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Writes a disc of one category group and an index group: the programs are the disc's own, the
// index rows its index ("cd", "category", "title").
void WriteDisc(const QString& folder, const std::string& caption,
               const std::vector<std::pair<std::string, std::vector<std::string>>>& categories,
               const std::vector<std::vector<std::string>>& index) {
    QDir().mkpath(folder);
    const QString path = folder + "/";
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(path + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    auto table = [](const std::vector<std::vector<std::string>>& blocks) {
        QByteArray bytes;
        for (const auto& block : blocks) {
            for (const std::string& value : block) bytes += QByteArray::fromStdString(value) + "\r\n";
            bytes += "\t\r\n";
        }
        return bytes;
    };
    auto strip = [](int count) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        for (int i = 0; i < count; ++i)
            CatalogueFolder::Solid(20 + i, 12, QColor(40 * (i % 6), 90, 160)).SaveToStream(buffer);
        return buffer.data();
    };
    write("caption.txt", QByteArray::fromStdString(caption) + "\r\n");
    write("groups.tbl", table({{"type", "name"}, {"0", "Igre"}, {"1", "Index"}}));
    write("groups.img", strip(2));
    std::vector<std::vector<std::string>> programs{Columns()};
    for (const auto& [category, titles] : categories)
        for (const std::string& title : titles) programs.push_back(Program(category, title));
    write("0.tbl", table(programs));
    write("0.img", strip(static_cast<int>(programs.size()) - 1));
    write("1.tbl", table({Columns()}));
    write("1.img", QByteArray());
    std::vector<std::vector<std::string>> rows{{"cd", "category", "title", "description"}};
    for (const std::vector<std::string>& row : index) rows.push_back({row[0], row[1], row[2], "o " + row[2]});
    write("index.tbl", table(rows));
}

std::vector<std::string> Logic() {
    std::vector<std::string> titles;
    for (int i = 0; i < 30; ++i) titles.push_back("L" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return titles;
}

// Disc 1, a folder: Alfa and Beta. Disc 2, an image: Gama and thirty logic programs; its index
// lists disc 1's Alfa but not Beta, which only disc 1's own index lists, and a disc 17 that the
// library does not hold.
class SeriesLibrary {
public:
    SeriesLibrary() {
        WriteDisc(root.filePath("disk-01"), "Zbirka 1", {{"Arkade", {"Alfa", "Beta"}}},
                  {{"1", "Arkade", "Alfa"}, {"1", "Arkade", "Beta"}});
        std::vector<std::vector<std::string>> index{
            {"1", "Arkade", "Alfa"}, {"2", "Arkade", "Gama"}, {"17", "Arkade", "Omega"}};
        for (const std::string& title : Logic()) index.push_back({"2", "Logika", title});
        WriteDisc(source.filePath("disk-02"), "Zbirka 2", {{"Arkade", {"Gama"}}, {"Logika", Logic()}}, index);
        QDir().mkpath(root.filePath("images"));
        made = MakeDiscImage(source.filePath("disk-02"), Image());
    }
    QString Folder() const { return root.path(); }
    QString Disc1() const { return root.filePath("disk-01"); }
    QString Image() const { return root.filePath("images/disk-02.iso"); }

    QTemporaryDir root, source;
    bool made = false;
};

// The windows of a library's disc, as `--library` opens them, activated as at start-up.
std::unique_ptr<TDiscWindows> StartLibrary(const QString& folder, const QString& disc = {}) {
    TLibraryOpening opening = OpenLibraryAt(folder, disc);
    auto windows = std::make_unique<TDiscWindows>(OpenDisc(opening.DiscPath), opening.Library, opening.DiscPath);
    // Shown and active, as a person's window is: the window's keys work only then.
    windows->Main().show();
    windows->Main().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&windows->Main()));
    windows->Main().ActivateOnce();
    return windows;
}

// Lets a replacement asked for by a handler happen, and the new window become active.
void Settle(TDiscWindows& windows) {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    windows.Main().ActivateOnce();
    if (windows.Main().isVisible()) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.Main()));
    }
}

TfrmRepository& Repository() { return *frmRepository(); }

// Shows the index and searches it with the keyword and sort order.
TIndexPresenter& SearchFor(const QString& keyword, int order = 0) {
    TGroupsPresenter::Instance().SelectGroup(1);
    Repository().cbOrderby->setCurrentIndex(order);
    Repository().edKljuc->setText(keyword);
    TIndexPresenter& index = TIndexPresenter::Instance();
    index.Search(nullptr);
    return index;
}

QString ShownTitle() {
    TCategoryPresenter& view = TCategoryPresenter::Instance();
    TCategory* category = view.CurrentCategory();
    return category ? QString::fromStdString(category->Items(view.SelectedIndex())->Title()) : QString();
}

// The program list's one selected item, as screen readers see it.
QString AccessibleSelection() {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Repository().stopPrograms);
    QString selected;
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->state().selected) selected += list->child(i)->text(QAccessible::Name);
    return selected;
}

bool SameFile(const QString& a, const QString& b) {
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

QColor MarkPixel(int row) {
    return Repository().imgIndBack->Picture().Canvas().Pixel(kLibraryMarkX + 1,
                                                             ResultRowTop(row) + kResultRowHeight / 2);
}

class SeriesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!library.made) GTEST_SKIP() << "xorriso could not make the disc image";
    }
    void TearDown() override { Variables().NamedFolder.clear(); }
    SeriesLibrary library;
};

TEST_F(SeriesWindowTest, OpensTheNewestDiscOrTheOneNamedByNumberOrPath) {
    struct Case {
        QString disc;
        QString opened;
    };
    const Case cases[] = {{"", library.Image()},
                          {"1", library.Disc1()},
                          {"disk-01", library.Disc1()},
                          {library.Image(), library.Image()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disc.toStdString());
        EXPECT_EQ(QFileInfo(OpenLibraryAt(library.Folder(), c.disc).DiscPath).canonicalFilePath(),
                  QFileInfo(c.opened).canonicalFilePath());
    }
    EXPECT_THROW(OpenLibraryAt(library.Folder(), "5"), Exception);
}

TEST_F(SeriesWindowTest, EnterOnAResultOpensItsDiscAtItsProgramSelectedForScreenReaders) {
    ScopedDialogs dialogs;  // no question: nothing was edited
    auto windows = StartLibrary(library.Folder());
    // Beta is in disc 1's index only: the library's search finds it from disc 2.
    TIndexPresenter& index = SearchFor("Beta");
    ASSERT_EQ(index.Results.size(), 1u);
    Repository().stopResults->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Repository().stopResults, Qt::Key_Return);
    Settle(*windows);
    EXPECT_TRUE(SameFile(windows->Main().DiscPath, library.Disc1()));
    EXPECT_EQ(windows->Main().lblCaption->text(), "Zbirka 1");
    EXPECT_EQ(TGroupsPresenter::Instance().ShownGroup(), 0);
    EXPECT_EQ(ShownTitle(), "Beta");
    EXPECT_EQ(Repository().lblTitle->text(), "Beta");
    EXPECT_EQ(AccessibleSelection(), "Beta");
    EXPECT_EQ(QApplication::focusWidget(), Repository().stopPrograms);
}

TEST_F(SeriesWindowTest, ADoubleClickShowsTheWindowAClickOnTheProgramShowsAndASingleClickDoesNothing) {
    ScopedDialogs dialogs;
    QImage jumped;
    {
        auto windows = StartLibrary(library.Folder());
        // Alfa is in both discs' indexes: listed once.
        ASSERT_EQ(SearchFor("Alfa").Results.size(), 1u);
        TImageControl* back = Repository().imgIndBack;
        const QPoint firstRow(100, ResultRowTop(0) + 10);
        QTest::mouseClick(back, Qt::LeftButton, Qt::NoModifier, firstRow);
        Settle(*windows);
        EXPECT_TRUE(SameFile(windows->Main().DiscPath, library.Image()));
        QTest::mouseDClick(back, Qt::LeftButton, Qt::NoModifier, firstRow);
        Settle(*windows);
        EXPECT_TRUE(SameFile(windows->Main().DiscPath, library.Disc1()));
        EXPECT_EQ(ShownTitle(), "Alfa");
        jumped = windows->Main().grab().toImage();
    }
    // The same program reached by a click on its row, on the disc opened alone.
    TDiscWindows alone(OpenDisc(library.Disc1()));
    alone.Main().ActivateOnce();
    TCategoryPresenter::Instance().SelectProgram(0);
    Repository().stopPrograms->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ShownTitle(), "Alfa");
    EXPECT_EQ(alone.Main().grab().toImage(), jumped);
}

TEST_F(SeriesWindowTest, BackReturnsToTheSearchWithItsChoicesScrollAndResult) {
    ScopedDialogs dialogs;
    auto windows = StartLibrary(library.Folder());
    // Sorted by title, "L" finds Alfa and the thirty logic programs.
    TIndexPresenter& index = SearchFor("L", 2);
    ASSERT_EQ(index.Results.size(), 31u);
    index.SelectResult(20);
    const int top = index.TopIndex();
    ASSERT_GT(top, 0);
    // L19 is on the disc shown: it is shown in place, scrolled into view.
    index.OpenResult(20);
    Settle(*windows);
    EXPECT_EQ(ShownTitle(), "L19");
    EXPECT_GT(TCategoryPresenter::Instance().TopIndex(), 0);
    QTest::keyClick(&windows->Main(), Qt::Key_Left, Qt::AltModifier);
    Settle(*windows);
    TIndexPresenter& again = TIndexPresenter::Instance();
    EXPECT_EQ(TGroupsPresenter::Instance().ShownGroup(), 1);
    EXPECT_EQ(Repository().cbOrderby->currentIndex(), 2);
    EXPECT_EQ(Repository().edKljuc->text(), "L");
    EXPECT_EQ(again.Results.size(), 31u);
    EXPECT_EQ(again.TopIndex(), top);
    EXPECT_EQ(again.KeyboardResult, 20);
    EXPECT_EQ(QApplication::focusWidget(), Repository().stopResults);

    // Then Alfa, on the other disc, and back by the mouse's back button, then by Alt+Left.
    SearchFor("Alfa").OpenResult(0);
    Settle(*windows);
    ASSERT_TRUE(SameFile(windows->Main().DiscPath, library.Disc1()));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::BackButton, Qt::BackButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Repository().stopPrograms, &press);
    Settle(*windows);
    EXPECT_TRUE(SameFile(windows->Main().DiscPath, library.Image()));
    EXPECT_EQ(Repository().edKljuc->text(), "Alfa");
    EXPECT_EQ(TIndexPresenter::Instance().Results.size(), 1u);
    TIndexPresenter::Instance().OpenResult(0);
    Settle(*windows);
    ASSERT_TRUE(SameFile(windows->Main().DiscPath, library.Disc1()));
    QTest::keyClick(&windows->Main(), Qt::Key_Left, Qt::AltModifier);
    Settle(*windows);
    EXPECT_TRUE(SameFile(windows->Main().DiscPath, library.Image()));
    EXPECT_EQ(Repository().edKljuc->text(), "Alfa");
    // Nothing more to go back to.
    QTest::keyClick(&windows->Main(), Qt::Key_Left, Qt::AltModifier);
    Settle(*windows);
    EXPECT_TRUE(SameFile(windows->Main().DiscPath, library.Image()));
}

TEST_F(SeriesWindowTest, AResultTellsWhetherItsDiscIsInTheLibraryAndOnlyThenOpens) {
    ScopedDialogs dialogs;
    auto windows = StartLibrary(library.Folder());
    // Sorted by disc: "1" Alfa, "1" Beta, "17" Omega.
    TIndexPresenter& index = SearchFor("a", 0);
    ASSERT_GE(index.Results.size(), 3u);
    ASSERT_EQ(index.ResultValue(2, "title"), "Omega");
    EXPECT_THAT(index.ResultDetails(2).toStdString(), ::testing::EndsWith("disk 17 nije u vašoj zbirci"));
    EXPECT_THAT(Repository().stopResults->ItemName(2).toStdString(),
                ::testing::HasSubstr("disk 17 nije u vašoj zbirci"));
    EXPECT_THAT(index.ResultDetails(0).toStdString(), ::testing::HasSubstr("disk 1 je u vašoj zbirci"));
    EXPECT_EQ(MarkPixel(0), kLibraryMark);
    EXPECT_EQ(MarkPixel(2), kListBackground);
    index.SelectResult(2);
    Repository().stopResults->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Repository().stopResults, Qt::Key_Return);
    Settle(*windows);
    EXPECT_TRUE(SameFile(windows->Main().DiscPath, library.Image()));
}

TEST_F(SeriesWindowTest, WithNoLibraryTheIndexIsTheDiscsOwnAndUnmarked) {
    ScopedDialogs dialogs;
    TDiscWindows windows(OpenDisc(library.Image()));
    windows.Main().ActivateOnce();
    EXPECT_TRUE(SearchFor("Beta").Results.empty());
    TIndexPresenter& index = SearchFor("Alfa");
    ASSERT_EQ(index.Results.size(), 1u);
    EXPECT_EQ(MarkPixel(0), kListBackground);
    EXPECT_THAT(index.ResultDetails(0).toStdString(), ::testing::Not(::testing::HasSubstr("zbirci")));
    Repository().stopResults->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Repository().stopResults, Qt::Key_Return);
    Settle(windows);
    EXPECT_EQ(windows.Main().lblCaption->text(), "Zbirka 2");
}

TEST_F(SeriesWindowTest, EditsNotSavedAreAskedAboutBeforeAResultLeavesTheDisc) {
    ScopedDialogs dialogs;
    auto windows = StartLibrary(library.Folder(), "1");
    dialogs->InputAnswers.push_back(QStringLiteral("Changed title"));
    windows->Main().Title1Click();
    dialogs->AskAnswers.push_back(2);  // Cancel
    SearchFor("Gama").OpenResult(0);
    Settle(*windows);
    ASSERT_EQ(dialogs->Log.back().Kind, "ask");
    EXPECT_TRUE(SameFile(windows->Main().DiscPath, library.Disc1()));
    EXPECT_EQ(windows->Main().lblCaption->text(), "Changed title");
    // Nothing to go back to: the jump did not happen.
    QTest::keyClick(&windows->Main(), Qt::Key_Left, Qt::AltModifier);
    Settle(*windows);
    EXPECT_EQ(windows->Main().lblCaption->text(), "Changed title");
}

}  // namespace

namespace {

TEST_F(SeriesWindowTest, SeriesOnTheStartPanelOpensTheChosenLibraryAtItsNewestDisc) {
    ScopedDialogs dialogs;
    QTemporaryDir empty;
    TDiscWindows windows(OpenDisc(empty.path()));
    windows.Main().ActivateOnce();
    ASSERT_NE(windows.Main().startPanel, nullptr);
    dialogs->OpenAnswers.push_back(library.Folder());
    windows.Main().startPanel->btnSeries->click();
    Settle(windows);
    ASSERT_EQ(dialogs->Log.back().Kind, "folder");
    ASSERT_NE(windows.Main().Library, nullptr);
    EXPECT_TRUE(SameFile(windows.Main().DiscPath, library.Image()));
    EXPECT_EQ(windows.Main().lblCaption->text(), "Zbirka 2");
    // A folder of no disc is reported, and the start panel stays.
    QTemporaryDir nothing;
    RecordingErrorSink errors;
    dialogs->OpenAnswers.push_back(nothing.path());
    windows.Main().findChild<QAction*>("actSeries")->trigger();
    Settle(windows);
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_THAT(errors.Messages[0].toStdString(), ::testing::StartsWith("No disc was found in the library"));
    EXPECT_TRUE(SameFile(windows.Main().DiscPath, library.Image()));
}

}  // namespace
