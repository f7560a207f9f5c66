// Disc images made by an adversary: files split over extents, extents shared or overlapping,
// lengths that reach past the image, folders of too many entries. Each is read as an ISO reader
// reads it or refused with a reason, and nothing costs more than the image's own size.

#include "common/DiscImageMaker.h"
#include "common/SystemCallFaults.h"
#include "platform/Exceptions.h"
#include "platform/ImageFolders.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "storage/Disc.h"
#include "storage/DiscImageDirectory.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::HasSubstr;
using namespace ImageBytes;

namespace {

// An empty result stands for an empty file and for one that could not be opened alike, so a
// comparison with non-empty expected bytes also fails when the file is missing.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folders above the path are made first. The ASSERT leaves this helper alone, not the test
// that called it, so after a failed open the test still runs on. The bytes reach the disk when the
// QFile closes at the end of the scope.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A linear congruential generator on quint32, whose overflow wraps by definition, so a seed gives
// the same bytes each time and tests can make the expected data again instead of keeping it. With
// seed 7 the first step gives 3429651764, and bits 16 to 23 of it are the byte 108.
QByteArray Noise(int size, quint32 seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        seed = seed * 1103515245 + 12345;
        bytes[i] = char(seed >> 16);
    }
    return bytes;
}

// What an open fails with, or "" when it opened.
std::string OpenFailure(const QString& image) {
    // Just the program's own Exception becomes text; another exception type passes through and
    // fails the test by itself.
    try {
        OpenDisc(image);
        return {};
    } catch (const Exception& e) {
        return e.Message().toStdString();
    }
}

// What an extraction fails with, or "" when it extracted.
std::string ExtractFailure(const QString& path) {
    // The path returned is dropped, but what the call extracted stays in the cache, so a test may
    // look there afterwards for what a refused call left behind.
    try {
        LocalPathFor(path);
        return {};
    } catch (const Exception& e) {
        return e.Message().toStdString();
    }
}

// Every file under the folder, and how many bytes its distinct files take.
qint64 DistinctBytes(const QString& folder) {
    // Names hard-linked to one file share an inode number and count once: 61 names of one
    // 200000-byte file add 200000. The Hidden filter matters, since it takes the walk into the
    // ".partial-" folders of unfinished extractions too.
    std::set<ino_t> seen;
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        struct stat status {};
        if (::lstat(QFile::encodeName(it.next()).constData(), &status) == 0 && seen.insert(status.st_ino).second)
            bytes += status.st_size;
    }
    return bytes;
}

// An image of an installer beside 3 MB of data whose bytes the seed tells: long enough to
// extract that it can be stopped part-way. Empty when the image could not be made.
QString MakeToolsImage(const QTemporaryDir& dir, int seed) {
    // This script is 10 bytes long, and the cancellation test counts on it: its expected total is
    // 3000000 + 10. Change either file here and that total must follow.
    Write(dir.filePath("disc/Tools/setup.sh"), "#!/bin/sh\n");
    Write(dir.filePath("disc/Tools/data.bin"), Noise(3000000, seed));
    const QString image = dir.filePath("tools.iso");
    return MakeDiscImage(dir.filePath("disc"), image) ? image : QString();
}

}  // namespace

TEST(HostileImage, AFileInSeveralExtentsIsReadThroughThemOrRefused) {
    QTemporaryDir dir;
    // A's 4096 bytes fill two 2048-byte blocks exactly, so an extent placed straight after them
    // continues the file with no padding between. B and C have equal lengths, so B's record can
    // later be pointed at C with its length field left alone.
    const QByteArray a(4096, 'a'), b(2000, 'b'), c(2000, 'c');
    Write(dir.filePath("disc/A.BIN"), a);
    Write(dir.filePath("disc/B.BIN"), b);
    Write(dir.filePath("disc/C.BIN"), c);
    const QString made = dir.filePath("made.iso");
    ASSERT_TRUE(MakeDiscImage(dir.filePath("disc"), made, TImageNames::Plain));
    const QByteArray image = Bytes(made);
    const qint64 recordA = FindRecord(image, {}, "A.BIN"), recordB = FindRecord(image, {}, "B.BIN"),
                 recordC = FindRecord(image, {}, "C.BIN");
    ASSERT_GE(recordA, 0);
    // A record's first byte is its own length, so adding it to A's position gives the next record.
    // The extents of one file must be recorded one after another, which is why B has to come
    // directly after A.
    ASSERT_EQ(recordA + quint8(image[recordA]), recordB) << "A's record is followed by B's";
    ASSERT_EQ(Location(image, recordB), Location(image, recordA) + 2) << "B's bytes follow A's";

    struct Case {
        const char* name;
        bool apart;
    };
    for (const Case& test : {Case{"extents in one run", false}, Case{"the second extent elsewhere", true}}) {
        SCOPED_TRACE(test.name);
        // A's record says more extents follow: B's record is A's second extent, as a writer
        // records a file too large for one.
        QByteArray split = image;
        // Byte 25 of a directory record holds the file flags, and its top bit says that this is
        // not the file's last extent. The other flags are kept by OR-ing.
        split[recordA + 25] = char(quint8(split[recordA + 25]) | 0x80);
        // Byte 2 starts the extent's block number, stored in both byte orders. Only the place
        // changes: the second extent is still 2000 bytes, now C's.
        if (test.apart) PutBoth32(split, recordB + 2, quint32(Location(image, recordC)));
        // The two cases go to separate images, 0.iso and 1.iso.
        const QString path = dir.filePath(QStringLiteral("%1.iso").arg(test.apart));
        Write(path, split);
        ScopedCache cache;
        const TOpenedDisc disc = OpenDisc(path);
        const TFileBytes file = ReadFileBytes(disc.ReleaseFolder + "A.BIN", 1 << 20);
        EXPECT_FALSE(EntryExists(disc.ReleaseFolder + "B.BIN")) << "B's record is part of A";
        if (!test.apart) {
            EXPECT_TRUE(file.Error.isEmpty()) << file.Error.toStdString();
            // 4096 + 2000 bytes: reading in place must join both extents, and the extracted copy
            // checked next must hold the same.
            EXPECT_EQ(file.Bytes, a + b);
            EXPECT_EQ(Bytes(LocalPathFor(disc.ReleaseFolder + "A.BIN")), a + b);
        } else {
            // Its bytes are A's then C's: read as one run from A they would be A's then B's.
            EXPECT_THAT(file.Error.toStdString(), HasSubstr("stored in pieces apart from one another"));
            EXPECT_THAT(ExtractFailure(disc.ReleaseFolder + "A.BIN"),
                        HasSubstr("A.BIN: The file is stored in pieces apart"));
            // The refusal belongs to A alone: C, whose bytes A's second extent now shares, still
            // reads under its own name.
            const TFileBytes other = ReadFileBytes(disc.ReleaseFolder + "C.BIN", 1 << 20);
            EXPECT_EQ(other.Bytes, c) << other.Error.toStdString();
        }
    }
}

// A file the image stores compressed is read by libarchive as its whole text, but its own bytes
// in the image are fewer: it is refused with its reason, and the files beside it read in place.
TEST(HostileImage, ACompressedFileIsRefusedAndItsNeighboursRead) {
    QTemporaryDir dir;
    // One letter repeated shrinks greatly under compression, so the stored form is sure to be
    // shorter than the 200000 bytes of text.
    const QByteArray text(200000, 'a');
    Write(dir.filePath("src/big.txt"), text);
    Write(dir.filePath("src/plain.txt"), "hello");
    const QString image = dir.filePath("zisofs.iso");
    QProcess xorriso;
    // With both channels merged, readAll() in the assertion below shows xorriso's error output as
    // well when it fails.
    xorriso.setProcessChannelMode(QProcess::MergedChannels);
    xorriso.start(QStringLiteral("xorriso"), {"-outdev", image, "-map", dir.filePath("src"), "/", "-set_filter",
                                              "--zisofs", "/big.txt", "--", "-commit"});
    // waitForFinished() is also false when the program could not be started, and the exit code is
    // looked at only after it has finished.
    ASSERT_TRUE(xorriso.waitForFinished(60000) && xorriso.exitCode() == 0) << xorriso.readAll().constData();
    ScopedCache cache;
    const TOpenedDisc disc = OpenDisc(image);
    const TFileBytes big = ReadFileBytes(disc.ReleaseFolder + "big.txt", 1 << 20);
    EXPECT_THAT(big.Error.toStdString(),
                HasSubstr("not stored in the disc image as it is read (it may be compressed)"));
    // The error comes with no bytes at all, so compressed data cannot be taken for the file's
    // text.
    EXPECT_TRUE(big.Bytes.isEmpty());
    const TFileBytes plain = ReadFileBytes(disc.ReleaseFolder + "plain.txt", 1 << 20);
    EXPECT_TRUE(plain.Error.isEmpty()) << plain.Error.toStdString();
    EXPECT_EQ(plain.Bytes, "hello");
}

TEST(HostileImage, EntriesThatShareAnExtentAreExtractedOnce) {
    QTemporaryDir dir;
    ScopedCache cache;
    const QByteArray shared = Noise(200000, 7);
    Write(dir.filePath("disc/Tools/setup.sh"), "#!/bin/sh\n");
    Write(dir.filePath("disc/Tools/one.bin"), shared);
    // With one.bin that makes 61 names for 200000 bytes. Written out separately they would take
    // 12.2 million bytes, many times the image.
    const int links = 60;
    for (int i = 0; i < links; ++i)
        ASSERT_EQ(::link(QFile::encodeName(dir.filePath("disc/Tools/one.bin")).constData(),
                         QFile::encodeName(dir.filePath(QStringLiteral("disc/Tools/link%1.bin").arg(i))).constData()),
                  0);
    const QString image = dir.filePath("links.iso");
    ASSERT_TRUE(MakeDiscImage(dir.filePath("disc"), image));
    const TOpenedDisc disc = OpenDisc(image);
    // Asking for setup.sh brings out the whole Tools folder around it, so the links can be checked
    // beside it without being asked for one by one.
    const QString folder = QFileInfo(LocalPathFor(disc.ReleaseFolder + "Tools/setup.sh")).path();
    struct stat first {};
    ASSERT_EQ(::stat(QFile::encodeName(folder + "/one.bin").constData(), &first), 0);
    for (int i = 0; i < links; ++i) {
        const QString link = folder + QStringLiteral("/link%1.bin").arg(i);
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(link).constData(), &status), 0) << link.toStdString();
        // Equal inode numbers show that the names lead to one file on disk; equal contents alone
        // would also hold for 61 copies.
        EXPECT_EQ(status.st_ino, first.st_ino) << link.toStdString();
    }
    EXPECT_EQ(Bytes(folder + "/link7.bin"), shared);
    EXPECT_LE(DistinctBytes(folder), QFileInfo(image).size());
}

TEST(HostileImage, ExtentsThatOverlapCannotWriteMoreThanTheImage) {
    QTemporaryDir dir;
    ScopedCache cache;
    // 2 MiB is 1024 blocks, enough for thirty steps of 32 blocks to stay inside ONE's bytes.
    const int size = 2 * 1024 * 1024;
    Write(dir.filePath("disc/ONE.BIN"), Noise(size, 3));
    const int others = 30;
    for (int i = 0; i < others; ++i) Write(dir.filePath(QStringLiteral("disc/L%1.BIN").arg(i)), "x");
    const QString made = dir.filePath("made.iso");
    ASSERT_TRUE(MakeDiscImage(dir.filePath("disc"), made, TImageNames::Plain));
    QByteArray image = Bytes(made);
    const qint64 one = FindRecord(image, {}, "ONE.BIN");
    ASSERT_GE(one, 0);
    // Each name starts 64 KiB further into ONE's bytes and runs to their end: no two are the same
    // file, and together they are many times the image.
    for (int i = 0; i < others; ++i) {
        const qint64 record = FindRecord(image, {}, QStringLiteral("L%1.BIN").arg(i).toLatin1());
        ASSERT_GE(record, 0);
        // Counted in blocks of 2048 bytes: L0 starts 32 blocks (64 KiB) in, and L29 starts 960
        // blocks in, with 64 blocks left to the end. The thirty lengths add up to about 31 MiB,
        // against an image of little over 2 MiB.
        const qint64 step = 32 * (i + 1);
        PutBoth32(image, record + 2, quint32(Location(image, one) + step));
        // The length shrinks by as much as the start moved, so each extent ends where ONE ends.
        // None reaches past the image, which leaves the sum of the sizes as the ground for
        // refusal.
        PutBoth32(image, record + 10, quint32(size - step * kBlock));
    }
    const QString path = dir.filePath("overlap.iso");
    Write(path, image);
    const TOpenedDisc disc = OpenDisc(path);
    // Reading one file in place costs no more than that file, so overlap alone is no reason to
    // refuse it. The expected bytes are ONE's from 64 KiB on.
    EXPECT_EQ(ReadFileBytes(disc.ReleaseFolder + "L0.BIN", 1 << 22).Bytes, Noise(size, 3).mid(64 * 1024));
    EXPECT_THAT(ExtractFailure(disc.ReleaseFolder + "ONE.BIN"),
                HasSubstr("its files would take more than the image's own"));
    EXPECT_EQ(DistinctBytes(cache.Path()), 0) << "nothing half-extracted is left";
}

TEST(HostileImage, LengthsThatReachPastTheImageAreRefusedBeforeAnythingIsSizedByThem) {
    QTemporaryDir dir;
    Write(dir.filePath("disc/caption.txt"), "Lumora 34\r\n");
    Write(dir.filePath("disc/Install/Tools/setup.sh"), "#!/bin/sh\n");
    const QString made = dir.filePath("made.iso");
    ASSERT_TRUE(MakeDiscImage(dir.filePath("disc"), made));
    const QByteArray image = Bytes(made);
    // A folder's extent begins with its own "." record, so the start of the root's extent is also
    // the position of that record.
    const qint64 rootDot = Location(image, kRootRecord) * kBlock;
    const qint64 install = FindRecord(image, {}, "INSTALL");
    ASSERT_GE(install, 0);
    // As a length this is still a whole number of blocks, 2097151 of them, and it prints as the
    // 4294965248 looked for in the message.
    const quint32 huge = 0xFFFFF800u;  // 4 GiB less a block

    struct Case {
        const char* name;
        qint64 sizeField;
    };
    // The root's length is recorded both in the volume descriptor and in its own "." record, and a
    // subfolder's in its parent's. Byte 10 of a record starts that field. Each place is damaged
    // alone, so a check missing for one of them shows up under its name.
    const Case cases[] = {
        {"the root folder's record in the volume descriptor", kRootRecord + 10},
        {"the root folder's own record", rootDot + 10},
        {"a folder's record", install + 10},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh copy for each case keeps the damage to a single field.
        QByteArray damaged = image;
        PutBoth32(damaged, test.sizeField, huge);
        const QString path = dir.filePath("damaged.iso");
        Write(path, damaged);
        EXPECT_THAT(OpenFailure(path), HasSubstr("claims 4294965248 bytes at byte"));
        EXPECT_THAT(OpenFailure(path), HasSubstr("past the end of the image"));
    }
    // The same survey of the undamaged image passes.
    EXPECT_EQ(OpenFailure(made), "");
}

TEST(HostileImage, AFolderOfMoreEntriesThanTheLimitIsRefused) {
    // A file laid out as folder records: "." and "..", then one empty file record more than the
    // limit allows. The root is then pointed at it.
    const qint64 perBlock = kBlock / 34;
    // Two for "." and "..", the limit itself, and one more: the smallest count that goes over.
    const qint64 records = kImageEntryLimit + 3;
    // Rounded up, so that a last block only partly filled is still there.
    const qint64 blocks = (records + perBlock - 1) / perBlock;
    // Zero filling also gives the records their empty extents: location and length stay 0 wherever
    // they are not set below.
    QByteArray folder(blocks * kBlock, '\0');
    for (qint64 i = 0; i < records; ++i) {
        // The block's start plus the slot within it: record 61 is the second slot of block 1, at
        // 2048 + 34 = 2082.
        const qint64 at = (i / perBlock) * kBlock + (i % perBlock) * 34;
        // 33 fixed bytes and a name of one byte.
        folder[at] = 34;
        // The first two records are folders (flag 0x02), the others plain files.
        folder[at + 25] = char(i < 2 ? 0x02 : 0x00);
        // Bytes 28 to 31 are the volume sequence number 1 in both byte orders: the little-endian
        // half has its 1 at byte 28, the big-endian half at byte 31.
        folder[at + 28] = 1;
        folder[at + 31] = 1;
        folder[at + 32] = 1;
        // The one-byte names 0 and 1 mean "." and "..". The rest are all called F, so the refusal
        // has to come from counting records, not distinct names.
        folder[at + 33] = char(i == 0 ? 0 : i == 1 ? 1 : 'F');
    }
    QTemporaryDir dir;
    Write(dir.filePath("disc/PAD.BIN"), folder);
    const QString made = dir.filePath("made.iso");
    ASSERT_TRUE(MakeDiscImage(dir.filePath("disc"), made, TImageNames::Plain));
    QByteArray image = Bytes(made);
    const qint64 pad = FindRecord(image, {}, "PAD.BIN");
    ASSERT_GE(pad, 0);
    const quint32 location = quint32(Location(image, pad)), size = quint32(Size(image, pad));
    // The root's record in the volume descriptor, then the "." and ".." at the start of the forged
    // folder. All three must name the same extent, and its location is known only now that the
    // image has been made.
    for (const qint64 record : {kRootRecord, qint64(location) * kBlock, qint64(location) * kBlock + 34}) {
        PutBoth32(image, record + 2, location);
        PutBoth32(image, record + 10, size);
    }
    const QString path = dir.filePath("crowded.iso");
    Write(path, image);
    EXPECT_THAT(OpenFailure(path),
                HasSubstr(QStringLiteral("holds more than %1 entries").arg(kImageEntryLimit).toStdString()));
}

// The image's cache folder and what is extracted there are used only when they are this user's
// own and no link stands on the way: someone else's link or folder would choose what is started.
TEST(HostileImage, ACacheFolderIsReusedOnlyWhenItIsTheUsersOwnAndNoLink) {
    QTemporaryDir dir;
    Write(dir.filePath("disc/Tools/setup.sh"), "#!/bin/sh\necho from the disc\n");
    const QString image = dir.filePath("tools.iso");
    ASSERT_TRUE(MakeDiscImage(dir.filePath("disc"), image));
    const TOpenedDisc disc = OpenDisc(image);
    const QString installer = disc.ReleaseFolder + "Tools/setup.sh";

    QTemporaryDir planted;
    Write(planted.filePath("setup.sh"), "#!/bin/sh\necho planted\n");
    // The folder already there is removed first, because symlink() fails on a name that exists,
    // and its parent is made again in case it is missing. The result tells the test whether the
    // link was really planted.
    auto plantLink = [&](const QString& at) {
        QDir(at).removeRecursively();
        QDir().mkpath(QFileInfo(at).path());
        return ::symlink(QFile::encodeName(planted.path()).constData(), QFile::encodeName(at).constData()) == 0;
    };
    struct Case {
        const char* name;
        std::function<bool(const QString& extracted)> plant;  // given the folder extracted before
        const char* why;
    };
    // The cache folder is asked for when a lambda runs, not when this table is built, so it is
    // looked up while that case's own cache is in place.
    const Case cases[] = {
        {"a link in place of the image's cache folder",
         [&](const QString&) { return plantLink(disc.Image->CacheFolder()); }, "it is a link"},
        {"a link in place of the extracted folder", [&](const QString& extracted) { return plantLink(extracted); },
         "it is a link"},
        {"an extracted folder others may write in",
         [&](const QString& extracted) { return ::chmod(QFile::encodeName(extracted).constData(), 0777) == 0; },
         "others may write in it"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScopedCache cache;
        // A first, proper extraction gives the second one something to reuse. Each case then
        // spoils that folder, and the next call has to notice it instead of returning the path it
        // gave before.
        const QString extracted = QFileInfo(LocalPathFor(installer)).path();
        ASSERT_TRUE(test.plant(extracted));
        const std::string failure = ExtractFailure(installer);
        EXPECT_THAT(failure, HasSubstr("cannot be trusted: "));
        EXPECT_THAT(failure, HasSubstr(test.why));
        // The planted script unchanged and still alone in its folder shows that the extraction did
        // not write through the link.
        EXPECT_EQ(Bytes(planted.filePath("setup.sh")), "#!/bin/sh\necho planted\n");
        EXPECT_EQ(QDir(planted.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1)
            << "nothing was extracted there";
    }
}

TEST(HostileImage, AnExtractionKilledHalfWayIsClearedByTheNextButOneStillRunningIsNot) {
    QTemporaryDir dir;
    ScopedCache cache;
    const QString image = MakeToolsImage(dir, 5);
    ASSERT_FALSE(image.isEmpty());
    const TOpenedDisc disc = OpenDisc(image);
    const QString installer = disc.ReleaseFolder + "Tools/setup.sh";
    const QString home = disc.Image->CacheFolder();

    // A child is killed at its first write into the cache.
    std::fflush(nullptr);
    // The hook is set after the fork, so it exists in the child's memory alone and the parent's
    // later extraction runs without it.
    const pid_t child = ::fork();
    if (child == 0) {
        SetSystemCallHook([](TSystemCall call, const QByteArray&) {
            // SIGKILL cannot be caught and runs no destructors, so the unfinished folder stays
            // behind as it would after a crash. Should no write happen, the child ends by _exit
            // and the WIFSIGNALED check below fails.
            if (call == TSystemCall::Write) ::raise(SIGKILL);
            return 0;
        });
        try {
            LocalPathFor(installer);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    // A signal may interrupt the wait; only that error is retried.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed half-way";
    const QStringList left = QDir(home).entryList({QStringLiteral(".partial-*")}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(left.size(), 1);

    // Another copy of the program extracting right now holds the lock on its folder.
    ASSERT_TRUE(QDir(home).mkdir(".partial-running"));
    // flock() needs just an open descriptor, and a folder can be opened for reading only. The lock
    // lasts until this descriptor is closed, so it stays open across the extraction below.
    const int running = ::open(QFile::encodeName(home + "/.partial-running").constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(running, 0);
    // flock() locks belong to the open file description, so even this same process meets the lock
    // when it opens the folder again. That lets one process play both copies of the program.
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    const QString extracted = LocalPathFor(installer);
    EXPECT_EQ(Bytes(QFileInfo(extracted).path() + "/data.bin"), Noise(3000000, 5));
    // A process's locks go when it dies, so the killed child's folder is no longer held and gets
    // cleared, while the locked one stays.
    EXPECT_EQ(QDir(home).entryList({QStringLiteral(".partial-*")}, QDir::Dirs | QDir::Hidden),
              QStringList{".partial-running"});
    ::close(running);
}

TEST(HostileImage, RockRidgeNamesThatAreNotUtf8AreExtractedWithTheirBytes) {
    QTemporaryDir dir;
    ScopedCache cache;
    Write(dir.filePath("disc/Tools/setup.sh"), "#!/bin/sh\n");
    // 0xE9 followed by a full stop is not valid UTF-8, so the name cannot pass through QString and
    // come back unchanged. The file is therefore made, found and removed through system calls on
    // raw bytes.
    const QByteArray latin1 = "caf\xE9.txt";
    const int fd =
        ::open((QFile::encodeName(dir.filePath("disc/Tools/")) + latin1).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "menu", 4), 4);
    ::close(fd);
    const QString image = dir.filePath("names.iso");
    ASSERT_TRUE(MakeDiscImage(dir.filePath("disc"), image));
    const TOpenedDisc disc = OpenDisc(image);
    const QString folder = QFileInfo(LocalPathFor(disc.ReleaseFolder + "Tools/setup.sh")).path();

    QList<QByteArray> names;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    ASSERT_NE(listing, nullptr);
    while (const dirent* entry = ::readdir(listing)) names << entry->d_name;
    ::closedir(listing);
    EXPECT_TRUE(names.contains(latin1)) << names.join(' ').toStdString();
    // EF BF BD is U+FFFD in UTF-8, the replacement character that decoding the name and encoding
    // it again would leave in place of E9.
    EXPECT_FALSE(names.contains("caf\xEF\xBF\xBD.txt"));
    const int copy = ::open((QFile::encodeName(folder) + '/' + latin1).constData(), O_RDONLY);
    ASSERT_GE(copy, 0);
    char read[8] = {};
    // The buffer is longer than the file, so a copy with extra bytes would read as more than 4.
    EXPECT_EQ(::read(copy, read, sizeof read), 4);
    ::close(copy);
    EXPECT_EQ(QByteArray(read, 4), "menu");
    // Qt cannot name these files to remove them with their folders.
    ::unlink((QFile::encodeName(folder) + '/' + latin1).constData());
    ::unlink((QFile::encodeName(dir.filePath("disc/Tools/")) + latin1).constData());
}

TEST(HostileImage, ACancelledExtractionLeavesNothingAndTheNextRunsWhole) {
    QTemporaryDir dir;
    ScopedCache cache;
    const QString image = MakeToolsImage(dir, 9);
    ASSERT_FALSE(image.isEmpty());
    const TOpenedDisc disc = OpenDisc(image);
    const QString installer = disc.ReleaseFolder + "Tools/setup.sh";

    qint64 seen = 0;
    EXPECT_THROW(LocalPathFor(installer,
                              [&](qint64 done, qint64) {
                                  // Kept on every call, so after the throw it holds the amount at
                                  // which the callback said stop. As setup.sh has just 10 bytes,
                                  // the 1 MiB mark falls within data.bin whichever file comes
                                  // first.
                                  seen = done;
                                  return done < 1024 * 1024;  // cancelled part-way through data.bin
                              }),
                 EExtractionCancelled);
    EXPECT_GE(seen, 1024 * 1024);
    EXPECT_EQ(DistinctBytes(cache.Path()), 0);
    // The byte count above would miss empty folders and empty files; this listing, hidden names
    // included, shows that no ".partial-" folder is left either.
    EXPECT_TRUE(
        QDir(disc.Image->CacheFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // Starting from -1 makes a callback that was not called at all fail the checks below.
    qint64 last = -1, total = -1;
    const QString extracted = LocalPathFor(installer, [&](qint64 done, qint64 all) {
        last = done;
        total = all;
        return true;
    });
    EXPECT_EQ(total, 3000000 + 10);
    // The last report has to reach the full 3000010 bytes, so a progress display would end
    // complete.
    EXPECT_EQ(last, total);
    // The seed is the one given to MakeToolsImage above; the two must change together.
    EXPECT_EQ(Bytes(QFileInfo(extracted).path() + "/data.bin"), Noise(3000000, 9));
}
