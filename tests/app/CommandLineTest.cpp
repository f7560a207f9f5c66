// The program's command line, run as a person runs it: help and version, the disc named as a
// folder or an image, and every wrong argument ending with one line and status 2 before any
// window exists.

#include "MainWindowSupport.h"
#include "common/DiscImageMaker.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs the program with no display at all: a run that tried to open a window would fail.
ProgramRun RunProgram(const QStringList& arguments, const QString& folder = QDir::tempPath(), bool offscreen = false) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", offscreen ? "offscreen" : "xcb");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(DISCBROWSER_EXE, arguments);
    ProgramRun run;
    if (!process.waitForFinished(120000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

}  // namespace

TEST(CommandLine, HelpAndVersionPrintAndEndWithNoDisplay) {
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.errors.toStdString();
    EXPECT_THAT(help.output.toStdString(), ::testing::HasSubstr("Usage: "));
    for (const char* option : {"--help", "--version", "--scale <N>", "--screenshot <FILE>", "DISC"})
        EXPECT_THAT(help.output.toStdString(), ::testing::HasSubstr(option));
    EXPECT_TRUE(help.errors.isEmpty()) << help.errors.toStdString();

    const ProgramRun version = RunProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.output.toStdString(), ::testing::MatchesRegex("discbrowser [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"));
}

TEST(CommandLine, AWrongArgumentOrADiscThatCannotBeOpenedEndsWithOneLineAndStatusTwo) {
    QTemporaryDir dir;
    QFile text(dir.filePath("notes.iso"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image\r\n");
    text.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);

    struct Case {
        QStringList arguments;
        const char* error;
    };
    const Case cases[] = {
        {{"--scale", "9"}, "--scale takes a whole number from 1 to 4, not \"9\"."},
        {{"--scale", "two"}, "--scale takes a whole number from 1 to 4, not \"two\"."},
        {{"--scale"}, "Missing value after '--scale'."},
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{dir.path(), dir.path()}, "one disc at a time, not 2."},
        {{dir.filePath("missing")}, "missing: No such file or directory"},
        {{dir.filePath("fifo")}, "fifo: neither a folder nor a disc image"},
        {{dir.filePath("notes.iso")}, "notes.iso: not a disc image this program reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
        const QStringList lines = run.errors.split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_THAT(lines[0].toStdString(), ::testing::StartsWith("discbrowser: "));
        EXPECT_THAT(lines[0].toStdString(), ::testing::HasSubstr(c.error));
        // The first line says it all; an argument error adds where to look for help.
        if (lines.size() > 1) {
            EXPECT_THAT(lines[1].toStdString(), ::testing::HasSubstr("--help"));
        }
        EXPECT_LE(lines.size(), 2);
    }
}

TEST(CommandLine, AnImageOrAFolderNamedIsShownWhateverTheCurrentFolderAndScaleDrawsLarger) {
    ScopedCache cache;
    QTemporaryDir dir;
    const QString image = dir.filePath("lumora34.iso");
    ASSERT_TRUE(MakeDiscImage(DISCBROWSER_SOURCE_DIR "/sample", image));
    QTemporaryDir empty;
    const QImage fromFolder = [&] {
        const ProgramRun run = RunProgram({"--screenshot", dir.filePath("folder.png"), DISCBROWSER_SOURCE_DIR "/sample"}, empty.path(), true);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return QImage(dir.filePath("folder.png"));
    }();
    ASSERT_EQ(fromFolder.size(), QSize(640, 480));

    const ProgramRun fromImage = RunProgram({"--screenshot", dir.filePath("image.png"), image}, empty.path(), true);
    EXPECT_EQ(fromImage.exitCode, 0) << fromImage.errors.toStdString();
    EXPECT_EQ(QImage(dir.filePath("image.png")).convertToFormat(QImage::Format_RGB32), fromFolder.convertToFormat(QImage::Format_RGB32));

    const ProgramRun scaled = RunProgram({"--scale", "2", "--screenshot", dir.filePath("scaled.png"), image}, empty.path(), true);
    EXPECT_EQ(scaled.exitCode, 0) << scaled.errors.toStdString();
    const QImage large(dir.filePath("scaled.png"));
    ASSERT_EQ(large.size(), QSize(1280, 960));
    // The logo, a picture, is drawn at twice the size: each of its pixels covers two by two.
    for (QPoint p : {QPoint(8 + 25, 24 + 27), QPoint(8 + 75, 24 + 20)})
        EXPECT_EQ(large.pixel(2 * p) & 0xFFFFFF, fromFolder.pixel(p) & 0xFFFFFF) << p.x() << "," << p.y();
}

TEST(CommandLine, CheckPrintsTheFindingsWithNoDisplayAndEndsWithTheirStatus) {
    const ProgramRun sample = RunProgram({"--check", DISCBROWSER_SOURCE_DIR "/sample"});
    EXPECT_EQ(sample.exitCode, 0) << sample.errors.toStdString();
    EXPECT_EQ(sample.output, "no problems found\n");

    QTemporaryDir dir;
    CopyFolder(QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/"), dir.path() + "/");
    QFile leftover(dir.filePath("7.tbl"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    const ProgramRun warned = RunProgram({"--check", dir.path()});
    EXPECT_EQ(warned.exitCode, 1) << warned.errors.toStdString();
    EXPECT_THAT(warned.output.toStdString(), ::testing::HasSubstr("7.tbl: warning: no group 8 uses this file"));
    EXPECT_THAT(warned.output.toStdString(), ::testing::EndsWith("0 errors, 1 warning\n"));

    const ProgramRun json = RunProgram({"--check", "--json", dir.path()});
    EXPECT_EQ(json.exitCode, 1);
    QJsonParseError error;
    const QJsonArray findings = QJsonDocument::fromJson(json.output.toUtf8(), &error).array();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.output.toStdString();
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].toObject()["file"].toString(), "7.tbl");
    EXPECT_EQ(findings[0].toObject()["severity"].toString(), "warning");

    const ProgramRun alone = RunProgram({"--json"});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_THAT(alone.errors.toStdString(), ::testing::HasSubstr("--json goes with --check."));
}
