// The first window shows what it reads at once, the rest of the catalogue follows in the
// background, and whatever is reached later shows as it would had everything been read first.

#include "MainWindowSupport.h"
#include "common/CatalogueFolder.h"
#include "platform/SpeedButton.h"
#include "views/BannerPresenter.h"
#include "views/ViewRepository.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSample = DISCBROWSER_SOURCE_DIR "/sample/";

// The sample's index group and a group after the first.
constexpr int kIndexGroupButton = 5;
constexpr int kLaterGroup = 3;

// Whether the window reads the rest of its catalogue after its first window, while it lives.
class ScopedReadingAhead {
public:
    explicit ScopedReadingAhead(bool reads) : previous_(TMainForm::ReadsRestAhead) {
        TMainForm::ReadsRestAhead = reads;
    }
    ~ScopedReadingAhead() { TMainForm::ReadsRestAhead = previous_; }

private:
    bool previous_;
};

void ClickGroupButton(TMainForm& form, int group) {
    for (QObject* child : form.coolPanel->children())
        if (auto* button = qobject_cast<TSpeedButton*>(child); button && button->Tag == group) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button for group " << group;
}

// What the window shows: the first window, a later group, the index and the second banner.
struct Shots {
    QImage First, LaterGroup, Index, SecondBanner;
};

// The window on the folder, its first window shot before anything else is read; with
// `wholeFirst`, everything is read and the first group shown again from it before the first
// shot, as a load that reads it all at start-up shows it.
Shots ShootWindow(const QString& folder, bool wholeFirst) {
    ScopedReadingAhead readsAhead(false);
    TfrmRepository repository;
    auto form = [&] {
        ScopedCurrentDir cd(folder);
        return std::make_unique<TMainForm>();
    }();
    form->ActivateOnce();
    if (wholeFirst) {
        // Everything read, the first group shown again from it.
        form->NeedWholeCatalogue();
        TGroupsPresenter::Instance().SelectGroup(0);
    }
    Shots shots;
    shots.First = form->grab().toImage();
    EXPECT_EQ(form->CatalogueReadWhole(), wholeFirst);
    ClickGroupButton(*form, kLaterGroup);
    shots.LaterGroup = form->grab().toImage();
    ClickGroupButton(*form, kIndexGroupButton);
    shots.Index = form->grab().toImage();
    form->BannerPresenter->TimerTick();
    shots.SecondBanner = form->grab().toImage();
    return shots;
}

}  // namespace

class FirstWindow : public ::testing::Test {
protected:
    void SetUp() override { CopyFolder(kSample, folder.Path()); }
    CatalogueFolder folder;
};

// The first window, a group, the index and a banner reached later are the very pixels shown
// when the whole catalogue is read before the window.
TEST_F(FirstWindow, ShowsWhatAWholeLoadShowsPixelForPixel) {
    const Shots whole = ShootWindow(folder.Path(), true);
    const Shots first = ShootWindow(folder.Path(), false);
    EXPECT_EQ(first.First, whole.First);
    EXPECT_EQ(first.LaterGroup, whole.LaterGroup);
    EXPECT_EQ(first.Index, whole.Index);
    EXPECT_EQ(first.SecondBanner, whole.SecondBanner);
    EXPECT_NE(first.LaterGroup, first.First) << "the later group shows programs of its own";
    EXPECT_NE(first.SecondBanner, first.Index) << "the banner turned";
}

// Failures met in the background are reported when they are met, as at start-up: a group's on
// standard error, the index's in its box; none before.
TEST_F(FirstWindow, FailuresFoundLaterAreReportedWhenFound) {
    folder.Write("2.img", "not a bitmap, long enough to be taken for one by mistake");
    folder.Table("index.tbl", {{"cd", "title", "category"}, {"5", "a", "Igre"}, {"6"}});
    TfrmRepository repository;
    RecordingErrorSink errors;
    std::unique_ptr<TMainForm> form;
    testing::internal::CaptureStderr();
    {
        ScopedReadingAhead readsAhead(true);
        ScopedCurrentDir cd(folder.Path());
        form = std::make_unique<TMainForm>();
        form->ActivateOnce();
    }
    EXPECT_TRUE(errors.Messages.isEmpty());
    EXPECT_TRUE(form->CatalogueLoadedWhole()) << "nothing that failed was read yet";
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->CatalogueReadWhole(); }, 10000));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("2.img: Bitmap image is not valid"), std::string::npos) << printed;
    EXPECT_EQ(errors.Messages, QStringList{"List index out of bounds (2)"});
    EXPECT_FALSE(form->CatalogueLoadedWhole());
    EXPECT_EQ(form->Catalogue().Index.Rows.size(), 2u);
}

// Save, asked for before the background has read the catalogue, waits for it: every file is
// written back as it was, none emptied.
TEST_F(FirstWindow, SaveWaitsForTheLoad) {
    TfrmRepository repository;
    ScopedReadingAhead readsAhead(false);
    std::unique_ptr<TMainForm> form;
    {
        ScopedCurrentDir cd(folder.Path());
        form = std::make_unique<TMainForm>();
        form->ActivateOnce();
    }
    ASSERT_FALSE(form->CatalogueReadWhole());
    RecordingErrorSink errors;
    form->mnuFileSave->trigger();
    EXPECT_TRUE(errors.Messages.isEmpty()) << errors.Messages.join('\n').toStdString();
    EXPECT_TRUE(form->CatalogueReadWhole());
    for (const char* name : {"0.tbl", "0.img", "3.tbl", "3.img", "4.img", "banners.img", "groups.img"})
        EXPECT_EQ(ReadFile(folder.Path() + name), ReadFile(kSample + name)) << name;
}
