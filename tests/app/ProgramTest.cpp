// The program as a whole: started on a catalogue folder with --screenshot, it renders its first
// activated window into a PNG and ends by itself.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString errors;
    QImage shot;
};

ProgramRun Screenshot(const QString& folder) {
    QTemporaryDir out;
    const QString file = out.filePath("shot.png");
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(DISCBROWSER_EXE, {"--screenshot", file});
    ProgramRun run;
    if (!process.waitForFinished(120000)) return run;
    run.exitCode = process.exitCode();
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    run.shot = QImage(file);
    return run;
}

bool SameRgb(QRgb a, QRgb b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

}  // namespace

TEST(Program, ScreenshotOfTheSampleShowsTheDesignedWindow) {
    const ProgramRun run = Screenshot(DISCBROWSER_SOURCE_DIR "/sample");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.shot.size(), QSize(640, 480));

    const QImage banner(DISCBROWSER_SOURCE_DIR "/app/artwork/banner.png");
    const QImage logo(DISCBROWSER_SOURCE_DIR "/app/artwork/logo.png");
    const QImage panel(DISCBROWSER_SOURCE_DIR "/app/artwork/coolbg.png");
    // Outside the place where the rotating banners are drawn (163, 24 to 631, 84).
    const QPoint bannerPoints[] = {{300, 5}, {600, 10}, {632, 7}, {160, 60}, {639, 89}};
    for (QPoint p : bannerPoints) EXPECT_TRUE(SameRgb(run.shot.pixel(p), banner.pixel(p))) << p.x() << "," << p.y();
    const QPoint logoPoints[] = {{0, 0}, {25, 27}, {75, 20}, {149, 54}};
    for (QPoint p : logoPoints)
        EXPECT_TRUE(SameRgb(run.shot.pixel(p + QPoint(8, 24)), logo.pixel(p))) << p.x() << "," << p.y();
    const QPoint panelPoints[] = {{0, 0}, {30, 200}, {57, 389}};
    for (QPoint p : panelPoints)
        EXPECT_TRUE(SameRgb(run.shot.pixel(p + QPoint(0, 90)), panel.pixel(p))) << p.x() << "," << p.y();
    // The first group's pane at (58, 90): its program list, and a group button over the panel.
    EXPECT_TRUE(SameRgb(run.shot.pixel(58 + 100, 90 + 350), qRgb(224, 227, 255)));
    int changed = 0;
    for (int y = 3; y < 51; ++y)
        for (int x = 5; x < 53; ++x)
            if (!SameRgb(run.shot.pixel(x, 90 + y), panel.pixel(x, y))) ++changed;
    EXPECT_GT(changed, 200) << "the first group's button glyph";
}

TEST(Program, StartsOnAnEmptyFolder) {
    QTemporaryDir empty;
    const ProgramRun run = Screenshot(empty.path());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.shot.size(), QSize(640, 480));
}
