// The main window's designed controls, its creation and the release folder.

#include "app/MainForm.h"
#include "app/MyTitlebar.h"
#include "common/TestSupport.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "platform/Variables.h"
#include "views/MyComponent.h"

#include <QAction>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The separator is added only where it is missing: "/srv/disc" gains one, while the root and
// "/srv/disc/" already end in one and must not get a second.
TEST(ReleaseFolder, IsTheCurrentDirectoryWithOneSeparatorAtItsEnd) {
    const std::pair<QString, QString> cases[] = {
        {"/", "/"},
        {"/srv/disc", "/srv/disc/"},
        {"/srv/disc/", "/srv/disc/"},
        {"/srv/my disc 34", "/srv/my disc 34/"},
    };
    for (const auto& [current, expected] : cases) EXPECT_EQ(ReleaseFolderFor(current), expected);
}

TEST(ReleaseFolder, RecordedByTheWindowsCreationFromRootAndFromAFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The temporary folder may be reached through a symbolic link, while the current directory is
    // reported with links resolved; without this the texts could differ for the same folder.
    const QString folder = QDir(dir.path()).canonicalPath();
    const std::pair<QString, QString> cases[] = {{"/", "/"}, {folder, folder + "/"}};
    for (const auto& [current, expected] : cases) {
        ScopedCurrentDir cd(current);
        // Must exist before the form, because the messages of interest would come from its
        // constructor.
        RecordingErrorSink errors;  // neither folder holds banners: nothing to report
        TMainForm form;
        EXPECT_EQ(Variables().ReleaseFolder, expected);
        EXPECT_EQ(errors.Messages, QStringList());
    }
}

TEST(MainForm, DesignedControlsAtTheirPlaces) {
    TMainForm form;
    EXPECT_EQ(form.size(), QSize(640, 480));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    // Positions are relative to the parent, so imgCoolBg is at 0, 0 although its panel starts at y
    // 90. The two panels fill the window's height, 90 + 390 = 480, and leave 640 - 58 = 582 pixels
    // of width beside the group bar.
    const std::pair<QWidget*, QRect> cases[] = {
        {form.bannerPanel, QRect(0, 0, 640, 90)}, {form.bannerImage, QRect(0, 0, 640, 90)},
        {form.Image1, QRect(8, 24, 150, 55)},     {form.coolPanel, QRect(0, 90, 58, 390)},
        {form.imgCoolBg, QRect(0, 0, 58, 390)},
    };
    for (const auto& [widget, rect] : cases) EXPECT_EQ(widget->geometry(), rect) << widget->objectName().toStdString();
    EXPECT_EQ(form.bannerImage->parentWidget(), form.bannerPanel);
    EXPECT_EQ(form.Image1->parentWidget(), form.bannerPanel);
    EXPECT_EQ(form.imgCoolBg->parentWidget(), form.coolPanel);
    EXPECT_TRUE(form.bannerImage->ShowHint());
    EXPECT_TRUE(form.imgCoolBg->ShowHint());
    EXPECT_TRUE(form.bannerTimer->Enabled());
    EXPECT_EQ(form.bannerTimer->Interval(), 1000);
}

TEST(MainForm, ArtworkIsLoadedAtItsDesignedSizes) {
    TMainForm form;
    const std::pair<TImageControl*, QSize> cases[] = {
        {form.bannerImage, {640, 90}}, {form.Image1, {150, 55}}, {form.imgCoolBg, {58, 390}}};
    // Each picture has the size of its control, so it can be drawn without scaling.
    for (const auto& [image, size] : cases) {
        EXPECT_FALSE(image->Picture().Empty()) << image->objectName().toStdString();
        EXPECT_EQ(QSize(image->Picture().Width(), image->Picture().Height()), size);
    }
    // The title strip is dark; its symbols lie over the hot spots.
    const TCanvas& banner = form.bannerImage->Picture().Canvas();
    EXPECT_LT(banner.Pixel(300, 5).lightness(), 50);
    EXPECT_GT(banner.Pixel(600, 10).lightness(), 200) << "minimise bar";
    EXPECT_GT(banner.Pixel(632, 7).lightness(), 200) << "close cross";
    // Lightness is the mean of the strongest and weakest channel, so a light cyan would pass the
    // line above; this asks for strong red as well.
    EXPECT_GT(banner.Pixel(632, 7).red(), 200);
    EXPECT_LT(banner.Pixel(620, 7).lightness(), 160) << "maximise is greyed";
}

TEST(MainForm, CaptionIsWhiteBoldArialAtItsPlaceOverTheBanner) {
    TMainForm form;
    QLabel* caption = form.lblCaption;
    // No caption file has been read at this point, so this is the designed text.
    EXPECT_EQ(caption->text(), "Lumora 34");
    EXPECT_EQ(caption->pos(), QPoint(40, 0));
    // Sized to its caption in the installed face (about 61 by 16 in the designed one).
    EXPECT_NEAR(caption->width(), QFontMetrics(caption->font()).horizontalAdvance("Lumora 34"), 1);
    EXPECT_NEAR(caption->height(), 16, 1);
    EXPECT_EQ(caption->font().pixelSize(), 13);
    EXPECT_TRUE(caption->font().bold());
    // QFontInfo names the face really in use, not the one requested, so this test needs Liberation
    // Sans installed.
    EXPECT_EQ(QFontInfo(caption->font()).family(), "Liberation Sans");
    EXPECT_EQ(caption->parentWidget(), form.bannerPanel);
    // childAt returns the topmost child at a point. The banner image covers all three points, so
    // the first two also prove that the caption and Image1 lie above it; the third is outside
    // both.
    EXPECT_EQ(form.bannerPanel->childAt(50, 5), caption);
    EXPECT_EQ(form.bannerPanel->childAt(20, 40), form.Image1);
    EXPECT_EQ(form.bannerPanel->childAt(300, 50), form.bannerImage);

    form.show();
    const QImage shot = form.grab().toImage();
    // Only nearly pure white counts, which leaves out the blended edges of the letters. The banner
    // panel starts at 0, 0, so the caption's coordinates hold for the whole window's picture.
    int white = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 40; x < 40 + caption->width(); ++x)
            if (QColor(shot.pixel(x, y)).lightness() > 240) ++white;
    EXPECT_GT(white, 30) << "white text on the dark strip";
}

TEST(MainForm, FileMenuIsBuiltButNotAttached) {
    TMainForm form;
    ASSERT_TRUE(form.MainMenu);
    // With neither a parent nor a menu bar anywhere in the window, the menu is reached only
    // through the form's own fields.
    EXPECT_EQ(form.MainMenu->parentWidget(), nullptr);
    EXPECT_EQ(form.findChildren<QMenuBar*>().size(), 0);
    EXPECT_EQ(form.mnuFile->title(), "&File");
    QStringList captions;
    // Separators become "-", so a single comparison covers the order, the texts and the places of
    // the separators.
    for (QAction* action : form.mnuFile->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{"&Save", "-", "Title...", "-", "&Close"}));
    EXPECT_EQ(form.mnuFile->actions().at(1), form.N2);
    EXPECT_EQ(form.mnuFile->actions().at(3), form.N1);
}

TEST(MainForm, CreationMakesTheTitleBarTheFirstComponent) {
    TMainForm form;
    // Fatal, because the next line reads component 0.
    ASSERT_GE(form.ComponentCount(), 1);
    auto* titlebar = dynamic_cast<TMyTitlebar*>(form.Components(0));
    ASSERT_NE(titlebar, nullptr);
    EXPECT_EQ(titlebar->Height(), 16);
}

TEST(MainForm, CloseCommandClosesAndCloseQueryAlwaysAllows) {
    TMainForm form;
    // Starts as false, so that a true afterwards can only come from the handler.
    bool canClose = false;
    form.FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    form.show();
    // An action can be triggered without its menu being on screen.
    form.mnuileClose->trigger();
    EXPECT_FALSE(form.isVisible());
}

TEST(MainForm, ShellOpenPassesItsTextsWholeWithTheWindowAsOwner) {
    // Takes the request in place of the real shell, so nothing is launched.
    RecordingShell shell;
    TMainForm form;
    // 5010 characters in all, so that a cut at some shorter fixed length would show in the
    // comparison below. The quoted parameter likewise has to arrive with its quotes and space
    // intact.
    const QString longTarget = QString(5000, QChar('a')) + "/setup.exe";
    EXPECT_EQ(form.ShellOpen(longTarget, "-x \"y z\"", "/disc/", 1), SHELL_OK);
    ASSERT_EQ(shell.Requests.size(), 1u);
    EXPECT_EQ(shell.Requests[0].Owner, &form);
    EXPECT_EQ(shell.Requests[0].Target, longTarget);
    EXPECT_EQ(shell.Requests[0].Parameters, "-x \"y z\"");
    EXPECT_EQ(shell.Requests[0].Folder, "/disc/");
    EXPECT_EQ(shell.Requests[0].ShowMode, 1);
    EXPECT_TRUE(shell.Requests[0].Verb.isEmpty());
}

// The window is centred on the screen to the pixel: on a 1024 by 768 screen at 192, 144.
TEST(MainForm, IsCentredOnTheScreenToThePixel) {
    TMainForm form;
    // The available area leaves out space reserved by the desktop, and its origin need not be 0,
    // 0; hence x and y are added to the halved remainder. An odd remainder rounds down: 1025
    // pixels of width give 385 / 2 = 192.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form.pos(),
              QPoint(available.x() + (available.width() - 640) / 2, available.y() + (available.height() - 480) / 2));
}
