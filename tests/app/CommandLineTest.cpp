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
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// Text result of one run. The output is decoded into QString, so a test that cares about exact
// bytes takes ByteRun instead.
struct ProgramRun {
    // Stays -1 when the program did not start or finish in time, and is set to -1 after a crash.
    // The tests expect 0 to 3, so -1 never passes for a real status.
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs the program with no display at all: a run that tried to open a window would fail.
ProgramRun RunProgram(const QStringList& arguments, const QString& folder = QDir::tempPath(), bool offscreen = false) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both display variables gone, the xcb platform has nothing to connect to. The offscreen
    // platform draws in memory, which is what the screenshot runs need.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", offscreen ? "offscreen" : "xcb");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(DISCBROWSER_EXE, arguments);
    ProgramRun run;
    // The limit is two minutes. On a timeout or a failed start the run goes back with -1 and empty
    // texts, and a process still running is killed when QProcess is destroyed.
    if (!process.waitForFinished(120000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Runs the program with its arguments and current folder given as bytes, which QProcess would
// take for text: a name that is not UTF-8 reaches the program as it is. Output is read as bytes
// too, so that a control character in it is seen as printed.
struct ByteRun {
    int exitCode = -1;  // -1: ended by a signal
    QByteArray output;
    QByteArray errors;
};
// Builds the argument and environment arrays, forks, and lets the child send its output to two
// files in a temporary folder. Files are used rather than pipes, which could fill up and block the
// child while the parent only waits. Unlike RunProgram there is no time limit here, so a program
// that hangs holds up the test.
ByteRun RunProgramWithBytes(const QList<QByteArray>& arguments, const QByteArray& folder, bool offscreen = false) {
    QTemporaryDir logs;
    const QByteArray out = QFile::encodeName(logs.filePath("out")), err = QFile::encodeName(logs.filePath("err"));
    std::vector<QByteArray> environment;
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        // The "=" in each prefix makes the whole name match. Dropping QT_QPA_PLATFORM here keeps
        // the copy from holding it twice once the chosen value is added below.
        if (!variable.startsWith("DISPLAY=") && !variable.startsWith("WAYLAND_DISPLAY=") &&
            !variable.startsWith("QT_QPA_PLATFORM="))
            environment.push_back(variable);
    }
    environment.push_back(QByteArray("QT_QPA_PLATFORM=") + (offscreen ? "offscreen" : "xcb"));
    std::vector<char*> envp;
    // The pointers lead into the byte arrays themselves, so they are taken only after the vector
    // has stopped growing, and by reference, since a loop copy would be gone before execve. The
    // closing null marks the end of the list.
    for (QByteArray& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    QByteArray program(DISCBROWSER_EXE);
    // By convention the first argument is the program's own path, so the caller's arguments start
    // at index 1.
    QList<QByteArray> all{program};
    all += arguments;
    std::vector<char*> argv;
    for (QByteArray& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Everything that allocates memory is done before the fork; the child is left with plain
    // system calls up to execve.
    const pid_t child = ::fork();
    if (child == 0) {
        const int o = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Status 126 means the redirection or the change of folder failed, and 127 below that the
        // program could not be started; neither is a status the tests expect. _exit skips the exit
        // handlers and buffered output that the child inherited from the test process.
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(folder.constData()) != 0) ::_exit(126);
        ::execve(program.constData(), argv.data(), envp.data());
        ::_exit(127);
    }
    ByteRun run;
    int status = 0;
    // A failed fork or wait leaves exitCode at -1 with no output, the same as an end by signal.
    if (child < 0 || ::waitpid(child, &status, 0) != child) return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read once the child has ended, so the files are complete, and before the temporary folder is
    // removed on return.
    run.output = ReadFile(logs.filePath("out"));
    run.errors = ReadFile(logs.filePath("err"));
    return run;
}

}  // namespace

// Both options must succeed on the xcb platform with no display to connect to, so they have to be
// answered before a window is needed.
TEST(CommandLine, HelpAndVersionPrintAndEndWithNoDisplay) {
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.errors.toStdString();
    EXPECT_THAT(help.output.toStdString(), ::testing::HasSubstr("Usage: "));
    for (const char* option : {"--help", "--version", "--scale <N>", "--screenshot <FILE>", "DISC"})
        EXPECT_THAT(help.output.toStdString(), ::testing::HasSubstr(option));
    EXPECT_TRUE(help.errors.isEmpty()) << help.errors.toStdString();

    const ProgramRun version = RunProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // MatchesRegex must match the whole output, so "discbrowser 1.2" or "discbrowser 1.2.3" with
    // one line end passes, and any further text fails.
    EXPECT_THAT(version.output.toStdString(), ::testing::MatchesRegex("discbrowser [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"));
}

// Each case is run with no display, and must leave standard output empty and put its reason on the
// first line of standard error.
TEST(CommandLine, AWrongArgumentOrADiscThatCannotBeOpenedEndsWithOneLineAndStatusTwo) {
    QTemporaryDir dir;
    // Named like an image but holding plain text, so the refusal has to come from the content and
    // not from the ending of the name.
    QFile text(dir.filePath("notes.iso"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image\r\n");
    text.close();
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A
    // program that opened it without checking its kind would hang until RunProgram's time limit.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("empty"));

    struct Case {
        QStringList arguments;
        const char* error;
    };
    // The expected texts are fragments looked for in the first line, so paths under the temporary
    // folder need only their last part. Naming the same folder twice still counts as two discs.
    const Case cases[] = {
        {{"--scale", "9"}, "--scale takes a whole number from 1 to 4, not \"9\"."},
        {{"--scale", "two"}, "--scale takes a whole number from 1 to 4, not \"two\"."},
        {{"--scale"}, "Missing value after '--scale'."},
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{dir.path(), dir.path()}, "one disc at a time, not 2."},
        {{dir.filePath("missing")}, "missing: No such file or directory"},
        {{dir.filePath("fifo")}, "fifo: neither a folder nor a disc image"},
        {{dir.filePath("notes.iso")}, "notes.iso: not a disc image this program reads"},
        {{"--json", dir.path()}, "--json goes with --check or --list-discs."},
        {{"--list-discs"}, "--list-discs takes the library's folder."},
        {{"--list-discs", "--check", dir.path()}, "--list-discs goes alone, with --json at most."},
        {{"--check", "--library", dir.path(), "3"}, "--check --library checks the whole library: name no disc."},
        {{"--library", dir.filePath("empty")}, "No disc was found in the library"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
        // Empty parts are skipped, so the closing line end does not count as a line of its own.
        const QStringList lines = run.errors.split('\n', Qt::SkipEmptyParts);
        // Stops the test before lines[0] is read from an empty list.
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
    // The runs start in an empty folder, so the disc shown can come only from the argument.
    QTemporaryDir empty;
    // The picture taken from the folder is the reference for both the image run and the scaled run
    // below.
    const QImage fromFolder = [&] {
        const ProgramRun run = RunProgram(
            {"--screenshot", dir.filePath("folder.png"), DISCBROWSER_SOURCE_DIR "/sample"}, empty.path(), true);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return QImage(dir.filePath("folder.png"));
    }();
    ASSERT_EQ(fromFolder.size(), QSize(640, 480));

    const ProgramRun fromImage = RunProgram({"--screenshot", dir.filePath("image.png"), image}, empty.path(), true);
    EXPECT_EQ(fromImage.exitCode, 0) << fromImage.errors.toStdString();
    // QImage equality depends on the pixel format too, and a PNG may load in different ones.
    // Bringing both to RGB32 leaves only the colours to compare.
    EXPECT_EQ(QImage(dir.filePath("image.png")).convertToFormat(QImage::Format_RGB32),
              fromFolder.convertToFormat(QImage::Format_RGB32));

    const ProgramRun scaled =
        RunProgram({"--scale", "2", "--screenshot", dir.filePath("scaled.png"), image}, empty.path(), true);
    EXPECT_EQ(scaled.exitCode, 0) << scaled.errors.toStdString();
    const QImage large(dir.filePath("scaled.png"));
    // The size must hold before pixels are read, as the points below would otherwise lie outside
    // the picture.
    ASSERT_EQ(large.size(), QSize(1280, 960));
    // The logo, a picture, is drawn at twice the size: each of its pixels covers two by two.
    for (QPoint p : {QPoint(8 + 25, 24 + 27), QPoint(8 + 75, 24 + 20)})
        EXPECT_EQ(large.pixel(2 * p) & 0xFFFFFF, fromFolder.pixel(p) & 0xFFFFFF) << p.x() << "," << p.y();
}

// Covers status 0 for a disc without findings and 1 for one with only a warning, then the same
// warning as JSON.
TEST(CommandLine, CheckPrintsTheFindingsWithNoDisplayAndEndsWithTheirStatus) {
    const ProgramRun sample = RunProgram({"--check", DISCBROWSER_SOURCE_DIR "/sample"});
    EXPECT_EQ(sample.exitCode, 0) << sample.errors.toStdString();
    EXPECT_EQ(sample.output, "no problems found\n");

    QTemporaryDir dir;
    CopyFolder(QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/"), dir.path() + "/");
    // Table files count from 0 and groups from 1, so 7.tbl would belong to group 8, which the
    // sample does not have. An empty file is enough to bring the warning.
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
    // Text that does not parse gives an empty array, so the parse error is checked as well to tell
    // bad JSON from an empty list of findings.
    const QJsonArray findings = QJsonDocument::fromJson(json.output.toUtf8(), &error).array();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.output.toStdString();
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].toObject()["file"].toString(), "7.tbl");
    EXPECT_EQ(findings[0].toObject()["severity"].toString(), "warning");

    const ProgramRun alone = RunProgram({"--json"});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_THAT(alone.errors.toStdString(), ::testing::HasSubstr("--json goes with --check or --list-discs."));
}

// A script tells a disc found wrong (2) from one that could not be checked at all (3).
TEST(CommandLine, CheckTellsADiscFoundWrongFromOneNotChecked) {
    QTemporaryDir dir;
    CopyFolder(QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/"), dir.path() + "/wrong/");
    QFile banners(dir.filePath("wrong/banners.img"));
    ASSERT_TRUE(banners.open(QIODevice::WriteOnly));
    // The file is still there but its content is replaced, so the disc can be checked and is found
    // wrong: status 2, not 3.
    banners.write("no pictures here");
    banners.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("empty"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("notes"));
    // A folder that is not empty, yet holds nothing of a catalogue, must end like the empty one.
    QFile notes(dir.filePath("notes/readme.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);

    struct Case {
        QStringList arguments;
        int status;
        const char* error;  // on standard error; empty: nothing
    };
    // Status 2 also stands for a wrong argument, as the last case shows. A script can tell the two
    // apart by the streams: a disc found wrong has its report on standard output and nothing on
    // standard error.
    const Case cases[] = {
        {{"--check", DISCBROWSER_SOURCE_DIR "/sample"}, 0, ""},
        {{"--check", dir.filePath("wrong")}, 2, ""},
        {{"--check", "--json", dir.filePath("wrong")}, 2, ""},
        {{"--check", dir.filePath("empty")}, 3, "no catalogue here"},
        {{"--check", "--json", dir.filePath("notes")}, 3, "no catalogue here"},
        {{"--check", dir.filePath("missing")}, 3, "No such file or directory"},
        {{"--check", dir.filePath("fifo")}, 3, "neither a folder nor a disc image"},
        {{"--check", "--bogus"}, 2, "Unknown option 'bogus'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, c.status) << run.errors.toStdString();
        // An empty text starts with its closing zero, so this asks whether a message is expected.
        // A wrong disc takes the other branch, because its findings are the report and not a
        // failure of the run.
        if (*c.error) {
            EXPECT_THAT(run.errors.toStdString(), ::testing::HasSubstr(c.error));
            EXPECT_TRUE(run.output.isEmpty())
                << "no report of a disc that was not checked: " << run.output.toStdString();
        } else {
            EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
            EXPECT_FALSE(run.output.isEmpty());
        }
    }
}

// A library's discs listed with no display: one line each, or JSON, from the user's scan cache.
TEST(CommandLine, ListDiscsPrintsTheLibrarysDiscsOrEndsAsNotChecked) {
    const ScopedCache cache;
    QTemporaryDir dir;
    const QString library = dir.filePath("series");
    // An ASSERT inside the lambda leaves only the lambda, so the test goes on after it and fails
    // at a later check. The file is closed, and so written out, when the lambda returns.
    auto caption = [](const QString& folder, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + "/caption.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text + "\r\n");
    };
    // "Lumora" holds no number, so the 2 is taken from the folder name disk-2. The next disc gets
    // its 2 from the caption "Lumora 2", and so both are reported as sharing a number.
    caption(library + "/a/disk-2", "Lumora");
    caption(library + "/disk-b", "Lumora 2");
    // The literal is split because a hex escape takes in every hex digit after it: joined up, the
    // "a" of "arobni" would become part of the escape. Byte C8 is the letter U+010C expected in
    // the output.
    caption(dir.filePath("image"),
            "\xC8"
            "arobni 4");  // code page 1250
    // The source folder lies beside the library and not in it, so only c.iso is listed for this
    // disc.
    ASSERT_TRUE(MakeDiscImage(dir.filePath("image"), library + "/c.iso"));

    const ProgramRun text = RunProgram({"--list-discs", library});
    EXPECT_EQ(text.exitCode, 0) << text.errors.toStdString();
    EXPECT_EQ(text.output,
              "2\tLumora\ta/disk-2\tsame number as another disc\n"
              "2\tLumora 2\tdisk-b\tsame number as another disc\n"
              "4\t\u010Carobni 4\tc.iso\n");
    EXPECT_TRUE(text.errors.isEmpty()) << text.errors.toStdString();
    // The listing must leave exactly one file in the scan cache for the one library it read.
    EXPECT_EQ(QDir(cache.Path() + "/discbrowser/libraries").entryList(QDir::Files).size(), 1);

    const ProgramRun json = RunProgram({"--list-discs", "--json", library});
    EXPECT_EQ(json.exitCode, 0) << json.errors.toStdString();
    QJsonParseError error;
    const QJsonArray discs = QJsonDocument::fromJson(json.output.toUtf8(), &error).array();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.output.toStdString();
    // The order of the discs counts, but the order of keys within an object does not. A disc whose
    // number is its own has no sharesNumber key at all, rather than a false one.
    const QJsonArray expected{
        QJsonObject{
            {"number", 2}, {"caption", "Lumora"}, {"path", "a/disk-2"}, {"source", "name"}, {"sharesNumber", true}},
        QJsonObject{
            {"number", 2}, {"caption", "Lumora 2"}, {"path", "disk-b"}, {"source", "caption"}, {"sharesNumber", true}},
        QJsonObject{
            {"number", 4}, {"caption", QString::fromUtf8("\u010Carobni 4")}, {"path", "c.iso"}, {"source", "caption"}},
    };
    EXPECT_EQ(discs, expected) << json.output.toStdString();

    // An existing plain file given where the library's folder belongs, to tell "not a folder" from
    // "missing".
    const QString file = dir.filePath("image/caption.txt");
    const struct {
        QString library;
        const char* error;
    } unreadable[] = {
        {dir.filePath("missing"), "missing: No such file or directory"},
        {file, "caption.txt: not a folder"},
    };
    for (const auto& c : unreadable) {
        // Asking for JSON changes nothing when the library cannot be read: the reason is still one
        // plain line on standard error, and standard output stays empty.
        for (const bool asJson : {false, true}) {
            const ProgramRun run = RunProgram(asJson ? QStringList{"--list-discs", "--json", c.library}
                                                     : QStringList{"--list-discs", c.library});
            EXPECT_EQ(run.exitCode, 3) << c.error;
            EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
            EXPECT_THAT(run.errors.toStdString(), ::testing::EndsWith(std::string(c.error) + "\n"));
            EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
        }
    }
}

// Names that are not UTF-8 are the system's bytes: a disc folder, a disc image, the current
// folder and the screenshot's file are found by them.
TEST(CommandLine, NamesThatAreNotUtf8AreUsedAsTheirBytes) {
    ScopedCache cache;
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path()) + "/";
    // The copies are made under plain names because the helpers take QString, and then renamed
    // with the system call, which takes the bytes as they are.
    CopyFolder(QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/"), dir.path() + "/plain/");
    ASSERT_TRUE(MakeDiscImage(DISCBROWSER_SOURCE_DIR "/sample", dir.filePath("plain.iso")));
    // E8 opens a three-byte sequence in UTF-8, but E6 cannot continue one, so this name is not
    // valid UTF-8. FF in the image's name below never occurs in UTF-8.
    const QByteArray folder = base + "Lumora \xE8\xE6 34";  // code page 1250, as a disc may name it
    const QByteArray image = base + "lumora\xFF.iso";
    ASSERT_EQ(::rename((base + "plain").constData(), folder.constData()), 0);
    ASSERT_EQ(::rename((base + "plain.iso").constData(), image.constData()), 0);

    // The third case names no disc, so the check has to find the catalogue through a current
    // folder whose name is not UTF-8.
    for (const auto& [what, arguments, current] : std::vector<std::tuple<const char*, QList<QByteArray>, QByteArray>>{
             {"a folder", {"--check", folder}, base},
             {"an image", {"--check", image}, base},
             {"the current folder", {"--check"}, folder},
         }) {
        SCOPED_TRACE(what);
        const ByteRun run = RunProgramWithBytes(arguments, current);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.output.toStdString(), "no problems found\n");
    }

    // A missing one is named with its own bytes.
    const ByteRun missing = RunProgramWithBytes({"--check", base + "gone\xFF"}, base);
    EXPECT_EQ(missing.exitCode, 3) << "could not check";
    EXPECT_TRUE(missing.errors.contains("gone\xFF: No such file or directory")) << missing.errors.toStdString();

    // The window of the folder, written to a file so named, is the window of the same disc.
    const QByteArray shot = base + "shot\xFF.png";
    const ByteRun window = RunProgramWithBytes({"--screenshot", shot, folder}, base, true);
    ASSERT_EQ(window.exitCode, 0) << window.errors.toStdString();
    const ByteRun plain =
        RunProgramWithBytes({"--screenshot", base + "plain.png", DISCBROWSER_SOURCE_DIR "/sample"}, base, true);
    ASSERT_EQ(plain.exitCode, 0) << plain.errors.toStdString();
    QFile written;
    // Opened by descriptor, since QFile would want the name as text. AutoCloseHandle hands the
    // descriptor over to QFile, which closes it.
    const int fd = ::open(shot.constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(written.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const QImage fromBytes = QImage::fromData(written.readAll());
    ASSERT_EQ(fromBytes.size(), QSize(640, 480));
    EXPECT_EQ(fromBytes.convertToFormat(QImage::Format_RGB32),
              QImage(dir.filePath("plain.png")).convertToFormat(QImage::Format_RGB32));
}

// A hostile disc: a record cut short and a lone closing line, an escape sequence in an installer
// path. The check reports them, prints no control character and ends with its status.
TEST(CommandLine, CheckOfAHostileDiscReportsAndPrintsNoControlCharacter) {
    QTemporaryDir dir;
    CopyFolder(QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/"), dir.path() + "/");
    QFile table(dir.filePath("0.tbl"));
    ASSERT_TRUE(table.open(QIODevice::Append));
    // The first TAB line ends a record of two values, where the header names 19 fields; the second
    // then closes a record that has none.
    table.write("Igre\r\nAkcijske igre\r\n\t\r\n\t\r\n");
    table.close();
    QFile path(dir.filePath("1.tbl"));
    ASSERT_TRUE(path.open(QIODevice::ReadOnly));
    QByteArray bytes = path.readAll();
    path.close();
    const qsizetype installer = bytes.indexOf("setup.txt");
    // indexOf gives -1 when the path is not in the table, and the insertion below needs a real
    // position.
    ASSERT_GT(installer, 0);
    // On a terminal these sequences clear the screen and move the cursor to its top left corner,
    // so if printed raw they would wipe the findings above and leave "no problems found" in view.
    bytes.insert(installer, "\x1B[2J\x1B[Hno problems found ");
    ASSERT_TRUE(path.open(QIODevice::WriteOnly | QIODevice::Truncate));
    path.write(bytes);
    path.close();

    const ByteRun run = RunProgramWithBytes({"--check", QFile::encodeName(dir.path())}, "/");
    EXPECT_EQ(run.exitCode, 2) << run.errors.toStdString();
    const std::string output = run.output.toStdString();
    EXPECT_THAT(output, ::testing::HasSubstr("0.tbl: error: Cannot read file "));
    EXPECT_THAT(output, ::testing::HasSubstr("holds 2 values where its header names 19 fields"));
    // The escape byte has to appear as the four visible characters \x1B, with the rest of the path
    // unchanged.
    EXPECT_THAT(output, ::testing::HasSubstr("\\x1B[2J\\x1B[Hno problems found setup.txt"));
    // Where char is signed, bytes from 80 up are negative and would count as below 20, hence the
    // cast. Line ends are allowed, and 7F, the delete character, is refused along with the low
    // ones.
    for (const char c : run.output)
        EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) << int(c);
}
