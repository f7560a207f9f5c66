// Opening and reading a catalogue file: only regular files, never blocking on a FIFO or a device,
// refusing files beyond their limit, and reporting an error part-way with the system's reason.

#include "common/SystemCallFaults.h"
#include "platform/ReadableFile.h"
#include "platform/TextReader.h"
#include "platform/WholeText.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kAnySize = std::numeric_limits<qint64>::max();

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

}  // namespace

TEST(ReadableFile, OnlyRegularFilesWithinTheirLimit) {
    QTemporaryDir dir;
    const QString plain = Write(dir, "plain.tbl", "abc");
    const QString sparse = dir.filePath("sparse.tbl");
    ASSERT_EQ(::truncate(QFile::encodeName(Write(dir, "sparse.tbl", "")).constData(), 5LL << 30), 0);
    const QString loop = dir.filePath("loop.tbl");
    ASSERT_EQ(::symlink("loop.tbl", QFile::encodeName(loop).constData()), 0);
    const QString toPlain = dir.filePath("link.tbl");
    ASSERT_EQ(::symlink("plain.tbl", QFile::encodeName(toPlain).constData()), 0);
    const QString toDevice = dir.filePath("zero.tbl");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(toDevice).constData()), 0);

    struct Case {
        const char* what;
        QString path;
        qint64 limit;
        QString error;  // empty: opened
        bool missing;
    } cases[] = {
        {"a plain file", plain, 3, "", false},
        {"a link to a plain file", toPlain, kAnySize, "", false},
        {"no such file", dir.filePath("none.tbl"), kAnySize, "No such file or directory", true},
        {"a folder", dir.path(), kAnySize, "Is a directory", false},
        {"a link to a device", toDevice, kAnySize, "Not a regular file", false},
        {"a link to itself", loop, kAnySize, "Too many levels of symbolic links", false},
        {"a file one byte over its limit", plain, 2,
         "The file is larger than 2 bytes, the most this program reads of such a file", false},
        {"a sparse file of 5 GiB", sparse, 2LL << 30,
         "The file is larger than 2 GiB, the most this program reads of such a file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TReadableFile file = OpenReadableFile(c.path, c.limit);
        EXPECT_EQ(file.Error.toStdString(), c.error.toStdString());
        EXPECT_EQ(file.Missing, c.missing);
        EXPECT_EQ(file.Fd >= 0, c.error.isEmpty());
        if (file.Fd >= 0) {
            EXPECT_EQ(file.Size, 3);
            EXPECT_EQ(::fcntl(file.Fd, F_GETFL) & O_NONBLOCK, 0) << "reads block again, as for any file";
            ::close(file.Fd);
        }
    }
}

TEST(ReadableFile, AFifoIsRefusedWithoutWaitingForAWriter) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("caption.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto opening = std::async(std::launch::async, [&] { return OpenReadableFile(fifo, kAnySize); });
    if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Free the blocked reader before failing, or the test would never end.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        opening.wait();
        ::close(writer);
        FAIL() << "opening a FIFO waited for a writer";
    }
    const TReadableFile file = opening.get();
    EXPECT_EQ(file.Fd, -1);
    EXPECT_EQ(file.Error.toStdString(), "Not a regular file");
}

// An input/output error, at the first read or part-way, is an error of the reading with the
// system's reason, for the line reader and for the whole-file reader alike.
TEST(ReadableFile, ReadErrorsPartWayAreReported) {
    QTemporaryDir dir;
    // Larger than the line reader's block, so that the second read comes part-way.
    QByteArray bytes;
    while (bytes.size() < 600 * 1024) bytes += "value\r\n\t\r\n";
    const QString path = Write(dir, "0.tbl", bytes);
    for (int nth : {1, 2}) {
        SCOPED_TRACE(nth);
        {
            ScopedSystemCallHook fault(FailNth(TSystemCall::Read, "/0.tbl", nth, EIO));
            TTextReader reader;
            ASSERT_TRUE(reader.Open(path, kAnySize));
            std::string line;
            int lines = 0;
            while (!reader.Eof() && reader.ReadLine(line)) ++lines;
            EXPECT_EQ(reader.Error().toStdString(), "Input/output error");
            EXPECT_LT(lines, 2 * 600 * 1024 / 10) << "the text ended at the error";
        }
        {
            ScopedSystemCallHook fault(FailNth(TSystemCall::Read, "/0.tbl", nth, EIO));
            const TWholeText text = ReadWholeText(path, kAnySize);
            EXPECT_EQ(text.Error.toStdString(), "Input/output error");
            EXPECT_LT(text.Size, static_cast<size_t>(bytes.size()));
        }
    }
    // Without a fault, the same file reads whole.
    const TWholeText text = ReadWholeText(path, kAnySize);
    EXPECT_TRUE(text.Error.isEmpty());
    EXPECT_EQ(text.Size, static_cast<size_t>(bytes.size()));
}
