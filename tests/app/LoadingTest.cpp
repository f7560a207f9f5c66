// The main window's first activation on a catalogue folder: the caption, the groups with their
// categories, the group bar and the first group's pane.

#include "app/MainForm.h"
#include "common/CatalogueFolder.h"
#include "common/TestSupport.h"
#include "platform/SpeedButton.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class Loading : public ::testing::Test {
protected:
    // Starts the main window in the folder and runs its first activation.
    std::unique_ptr<TMainForm> Start() {
        if (!QFile::exists(folder.Path() + "banners.img")) folder.Write("banners.img", "");
        ScopedCurrentDir cd(folder.Path());
        auto form = std::make_unique<TMainForm>();
        form->ActivateOnce();
        form->NeedWholeCatalogue();  // the groups after the first, the index
        return form;
    }
    TGroups& Groups() { return TGroupsPresenter::Instance().Groups; }

    CatalogueFolder folder;
    TfrmRepository repository;
};

}  // namespace

TEST_F(Loading, CaptionGroupsCategoriesAndTheFirstGroupShown) {
    folder.Write("caption.txt", "Lumora 35\r\n");
    folder.Table("groups.tbl", {{"type", "name"}, {"0", "Igre"}, {"1", "Indeks"}});
    folder.Strip("groups.img", 2);
    folder.Table("0.tbl", {Columns(), Program("A", "a1"), Program("B", "b1")});
    folder.Strip("0.img", 2);
    folder.Write("1.tbl", "");
    folder.Write("1.img", "");
    auto form = Start();
    EXPECT_EQ(form->lblCaption->text(), "Lumora 35");
    ASSERT_EQ(Groups().Count(), 2);
    EXPECT_EQ(Groups().Items(0)->CategoryCount(), 2);
    EXPECT_EQ(form->coolPanel->findChildren<TSpeedButton*>().size(), 2);
    EXPECT_EQ(repository.pnlCategory->parentWidget(), form.get());
    EXPECT_EQ(repository.pnlCategory->geometry(), QRect(58, 90, 582, 390));
    EXPECT_EQ(repository.lblTitle->text(), "a1");
    EXPECT_EQ(repository.cbOrderby->currentText(), "CD Br");
    EXPECT_TRUE(form->CatalogueLoadedWhole());

    // A later activation (the focus coming back) loads nothing again.
    form->ActivateOnce();
    EXPECT_EQ(Groups().Count(), 2);
}

TEST_F(Loading, EmptyFolderOpensWithTheDesignedCaptionAndNoPane) {
    auto form = Start();
    EXPECT_EQ(form->lblCaption->text(), "Lumora 34");
    EXPECT_EQ(Groups().Count(), 0);
    EXPECT_EQ(repository.pnlCategory->parentWidget(), &repository);
    EXPECT_TRUE(form->CatalogueLoadedWhole()) << "no file failed: there was nothing to read";
}

TEST_F(Loading, EmptyCaptionFileKeepsTheCaptionAndAnEmptyFirstLineClearsIt) {
    folder.Write("caption.txt", "");
    EXPECT_EQ(Start()->lblCaption->text(), "Lumora 34");
    folder.Write("caption.txt", "\r\nsecond");
    EXPECT_EQ(Start()->lblCaption->text(), "");
}

TEST_F(Loading, AGroupsBadFilesCostNoOtherGroupItsPrograms) {
    folder.Table("groups.tbl", {{"type", "name"}, {"0", "A"}, {"0", "B"}, {"0", "C"}});
    folder.Strip("groups.img", 3);
    folder.Table("0.tbl", {Columns(), Program("x", "0")});
    // Group 0 has no strip; group 1's strip is not a bitmap; group 2 is whole.
    folder.Table("1.tbl", {Columns(), Program("y", "1")});
    folder.Write("1.img", "not a bitmap, long enough to be taken for one by mistake");
    folder.Table("2.tbl", {Columns(), Program("z", "2")});
    folder.Strip("2.img", 1);
    auto form = Start();
    ASSERT_EQ(Groups().Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Groups().Items(i)->CategoryCount(), 1) << i;
    EXPECT_FALSE(Groups().Items(2)->Categories(0)->ItemAt(0)->Picture().Empty());
    EXPECT_FALSE(form->CatalogueLoadedWhole());
}

// A missing strip holds nothing a save could lose: the groups load without their pictures, with
// their categories, and Save writes the strip.
TEST_F(Loading, MissingStripsLoadAsNoPicturesAndSaveWritesThem) {
    folder.Table("groups.tbl", {{"type", "name"}, {"0", "A"}, {"0", "B"}});
    folder.Table("0.tbl", {Columns(), Program("x", "0")});
    folder.Strip("0.img", 1);
    folder.Table("1.tbl", {Columns(), Program("y", "1")});
    auto form = Start();
    ASSERT_EQ(Groups().Count(), 2);
    EXPECT_TRUE(Groups().Items(0)->Picture().Empty());
    ASSERT_EQ(Groups().Items(1)->CategoryCount(), 1) << "the groups after a missing strip load too";
    EXPECT_TRUE(Groups().Items(1)->Categories(0)->ItemAt(0)->Picture().Empty());
    EXPECT_TRUE(form->CatalogueLoadedWhole());
    EXPECT_EQ(repository.pnlCategory->parentWidget(), form.get());

    RecordingErrorSink errors;
    form->mnuFileSave->trigger();
    EXPECT_EQ(errors.Messages.join(" | ").toStdString(), "");
    for (const char* strip : {"groups.img", "1.img"}) EXPECT_TRUE(QFile::exists(folder.Path() + strip)) << strip;
}

// The caption is catalogue text, shown as written: markup in it is not read as markup. Its
// label is as wide as the text itself, every character drawn.
TEST_F(Loading, CaptionMarkupIsShownAsWritten) {
    const QByteArray markup = "<b>Big</b> <font color=red>34</font>";
    folder.Write("caption.txt", markup + "\r\n");
    auto form = Start();
    EXPECT_EQ(form->lblCaption->text(), QString::fromLatin1(markup));
    EXPECT_EQ(form->lblCaption->textFormat(), Qt::PlainText);
    EXPECT_NEAR(form->lblCaption->width(),
                QFontMetrics(form->lblCaption->font()).horizontalAdvance(QString::fromLatin1(markup)), 1);
    // No red is drawn: the font tag is text, painted white like the rest.
    form->show();
    const QImage shot = form->lblCaption->grab().toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++red;
        }
    EXPECT_EQ(red, 0);
}
