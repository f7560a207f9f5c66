// Disc images read in place: the catalogue of an image is the catalogue of its folder, files a
// program is to start are extracted once into the cache, nothing is ever written to an image,
// and a damaged image is refused with a reason.

#include "common/DiscImageMaker.h"
#include "model/Catalogue.h"
#include "platform/Exceptions.h"
#include "platform/ImageFolders.h"
#include "platform/ReadableFile.h"
#include "storage/Disc.h"
#include "storage/ReleaseFolderLoad.h"
#include "storage/SaveCatalogue.h"
#include "storage/SaveJournal.h"
#include "storage/SaveRecovery.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

// Ends in a slash because names are appended straight to it, as in kSample + name.
const QString kSample = QStringLiteral(DISCBROWSER_SOURCE_DIR "/sample/");

// A file that cannot be opened gives empty bytes, the same as an empty file, so a comparison
// proves that a file is there only when the expected bytes are not empty.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList SampleNames() { return QDir(kSample).entryList(QDir::Files); }

// A disc with the sample's catalogue and an installer folder, and its image.
class SampleImage : public ::testing::Test {
protected:
    // Runs before each TEST_F, so every test gets a fresh disc folder and an image built from it.
    // The files must all be in place before MakeDiscImage, since the image is made from disc_ as
    // it stands then. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        for (const QString& name : SampleNames()) QFile::copy(kSample + name, disc_.filePath(name));
        QDir(disc_.path()).mkpath(QStringLiteral("Install/Tools/docs"));
        Write(QStringLiteral("Install/Tools/Setup.sh"), "#!/bin/sh\necho installed\n", 0755);
        // 300000 bytes is far over the 1024-byte limit used when reading, and fills more than 146
        // blocks of 2048 bytes, so an extraction that copied only a first block would be noticed.
        Write(QStringLiteral("Install/Tools/data.bin"), QByteArray(300000, 'x'), 0644);
        Write(QStringLiteral("Install/Tools/docs/read me.txt"), "Read me first.\r\n", 0644);
        Write(QStringLiteral("Install/Other/setup.sh"), "#!/bin/sh\n", 0755);
        Write(QStringLiteral("readme.txt"), "About the disc.\r\n", 0644);
        // The link is there to be refused: reading it must give an error, and extracting its
        // folder must leave it out.
        ASSERT_EQ(::symlink("/etc/passwd", QFile::encodeName(disc_.filePath("Install/Tools/passwd")).constData()), 0);
        image_ = images_.filePath(QStringLiteral("lumora34.iso"));
        ASSERT_TRUE(MakeDiscImage(disc_.path(), image_));
    }

    // Returns nothing because ASSERT_TRUE needs a void function; a failed ASSERT leaves only this
    // helper, not its caller. The mode is set by chmod after the file is written, so the umask
    // cannot take bits from it.
    void Write(const QString& name, const QByteArray& bytes, int mode) {
        QDir(disc_.path()).mkpath(QFileInfo(name).path());
        QFile file(disc_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ::chmod(QFile::encodeName(file.fileName()).constData(), mode);
    }

    QTemporaryDir disc_;
    // Kept apart from disc_ so that the image is not made inside the folder it is made from, and
    // so that a test can count the entries here to see whether anything was left beside the image.
    QTemporaryDir images_;
    QString image_;
    ScopedCache cache_;
};

}  // namespace

TEST_F(SampleImage, TheCatalogueOfAnImageIsTheCatalogueOfItsFolderWhateverTheNames) {
    struct Case {
        const char* name;
        TImageNames names;
    };
    for (const Case& c :
         {Case{"Rock Ridge and Joliet", TImageNames::Long}, Case{"plain ISO 9660", TImageNames::Plain}}) {
        SCOPED_TRACE(c.name);
        // The number of the naming scheme goes into the file name, so the two images of this loop
        // do not overwrite each other or lumora34.iso.
        const QString image = images_.filePath(QStringLiteral("%1.iso").arg(int(c.names)));
        ASSERT_TRUE(MakeDiscImage(disc_.path(), image, c.names));
        const TOpenedDisc disc = OpenDisc(image);
        ASSERT_TRUE(disc.Image);
        // The image's own path with a slash after it serves as the folder, so a path inside the
        // image is formed as for a real folder, by appending the name.
        EXPECT_EQ(disc.ReleaseFolder, QFileInfo(image).absoluteFilePath() + "/");
        EXPECT_TRUE(IsDiscImageFolder(disc.ReleaseFolder));

        TCatalogue fromImage;
        LoadCatalogue(disc.ReleaseFolder, fromImage);
        ASSERT_TRUE(fromImage.LoadedWhole());
        EXPECT_EQ(fromImage.Caption, "Lumora 34");
        EXPECT_GT(fromImage.Index.Rows.size(), 0u);
        // Written out, the catalogue read from the image is the sample byte for byte: every
        // table, and every picture of every strip.
        QTemporaryDir out;
        // Writes to a separate folder from the catalogue's parts, because SaveCatalogue refuses
        // the image the catalogue came from.
        WriteCatalogue(out.path() + "/", fromImage.Caption, fromImage.Banners, fromImage.Groups);
        for (const QString& name : SampleNames()) {
            if (name == QLatin1String("index.tbl")) continue;  // never written: the index is read only
            EXPECT_EQ(Bytes(out.filePath(name)), Bytes(kSample + name)) << name.toStdString();
        }
        // The index is not among the files written out, so its row count is compared with that of
        // a load straight from the sample folder.
        TCatalogue fromFolder;
        LoadCatalogue(kSample, fromFolder);
        EXPECT_EQ(fromImage.Index.Rows.size(), fromFolder.Index.Rows.size());
    }
}

TEST_F(SampleImage, FilesInsideAnImageAreFoundAndReadWithinTheirOwnBytes) {
    const TOpenedDisc disc = OpenDisc(image_);
    const QString root = disc.ReleaseFolder;
    // The file holds 17 bytes, well under the limit of 1024. Reading on to the end of its block
    // would bring padding along, and the exact comparison below would fail.
    TFileBytes readme = ReadFileBytes(root + "readme.txt", 1024);
    EXPECT_EQ(readme.Bytes, "About the disc.\r\n");
    EXPECT_TRUE(readme.Error.isEmpty());

    struct Case {
        QString path;
        bool missing;
        const char* error;
    };
    // Missing is set only for the name that is not there. The other three exist but cannot be read
    // as asked, so they carry an error with Missing false.
    const Case cases[] = {
        {root + "no such file", true, "No such file or directory"},
        {root + "Install", false, "Is a directory"},
        {root + "Install/Tools/passwd", false, "Not a regular file"},  // a link is never followed
        {root + "Install/Tools/data.bin", false, "The file is larger than 1024 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const TFileBytes file = ReadFileBytes(c.path, 1024);
        EXPECT_EQ(file.Missing, c.missing);
        EXPECT_THAT(file.Error.toStdString(), ::testing::HasSubstr(c.error));
    }
    EXPECT_TRUE(EntryExists(root + "Install/Tools/docs/read me.txt"));
    EXPECT_THAT(FolderNames(root + "Install/"), ::testing::UnorderedElementsAre("Tools", "Other"));
}

TEST_F(SampleImage, SaveRefusesAnImageAndWritesNothing) {
    // The digest of the whole image is taken before it is opened and compared at the end, so a
    // change to any byte by the load, the refused save or the recovery shows up.
    const QByteArray before = QCryptographicHash::hash(Bytes(image_), QCryptographicHash::Sha256);
    const TOpenedDisc disc = OpenDisc(image_);
    TCatalogue catalogue;
    LoadCatalogue(disc.ReleaseFolder, catalogue);
    // The catalogue now differs from what the image holds, so a save that went through would have
    // something to write.
    catalogue.Caption = "Lumora 35";
    try {
        SaveCatalogue(disc.ReleaseFolder, catalogue);
        FAIL() << "saved to a disc image";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "The catalogue was not saved: a disc image cannot be written; copy its files to a folder "
                  "to edit them.");
    }
    // Recovery is run before the digest is compared, so that it too is held to writing nothing.
    // For an image it must report a whole state.
    EXPECT_TRUE(RecoverInterruptedSave(disc.ReleaseFolder).Whole);
    EXPECT_EQ(QCryptographicHash::hash(Bytes(image_), QCryptographicHash::Sha256), before);
    // Hidden entries are counted as well, so a leftover whose name starts with a dot would make
    // the count 2 instead of 1.
    EXPECT_EQ(QDir(images_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
}

TEST_F(SampleImage, AProgramIsExtractedWithItsFolderOnceAndStartedFromTheCache) {
    const TOpenedDisc disc = OpenDisc(image_);
    const QString installer = LocalPathFor(disc.ReleaseFolder + "Install/Tools/Setup.sh");
    // Only the start of the path is checked: the cache folder, then the image's file name and a
    // dash. What follows the dash is left open.
    ASSERT_TRUE(installer.startsWith(cache_.Path() + "/discbrowser/images/lumora34.iso-")) << installer.toStdString();
    EXPECT_EQ(Bytes(installer), "#!/bin/sh\necho installed\n");
    EXPECT_TRUE(QFileInfo(installer).isExecutable());
    const QString folder = QFileInfo(installer).path();
    // The installer's folder came with it, links left out; nothing of the other folders did.
    EXPECT_EQ(Bytes(folder + "/data.bin"), QByteArray(300000, 'x'));
    EXPECT_EQ(Bytes(folder + "/docs/read me.txt"), "Read me first.\r\n");
    // Both checks are needed: exists() follows a link and is false for one whose target is gone,
    // while isSymLink() sees the link itself.
    EXPECT_FALSE(QFileInfo(folder + "/passwd").exists() || QFileInfo(folder + "/passwd").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder).path() + "/Other"));

    // A second start uses what was extracted: something added there stays.
    QFile mark(folder + "/extracted before");
    // The marker is not on the image, so it survives the second call only if the folder is neither
    // replaced nor extracted anew.
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.close();
    EXPECT_EQ(LocalPathFor(disc.ReleaseFolder + "Install/Tools/Setup.sh"), installer);
    EXPECT_TRUE(mark.exists());
    // The installer's folder must be the only entry at its level. Hidden names count too, so a
    // working folder left by the extraction would be found.
    EXPECT_EQ(QDir(QFileInfo(folder).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
              1);

    // A file of the root comes with the root's files only; a folder whole; the root is the image.
    const QString readme = LocalPathFor(disc.ReleaseFolder + "readme.txt");
    EXPECT_EQ(Bytes(readme), "About the disc.\r\n");
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(readme).path() + "/index.tbl"));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(readme).path() + "/Install"));
    EXPECT_EQ(Bytes(LocalPathFor(disc.ReleaseFolder + "Install/Other") + "/setup.sh"), "#!/bin/sh\n");
    // The root gives the image file itself, without the slash that ReleaseFolder ends in, and
    // extracts nothing.
    EXPECT_EQ(LocalPathFor(disc.ReleaseFolder), QFileInfo(image_).absoluteFilePath());
    // What is not on the image stays a path that does not exist, for the shell to report.
    EXPECT_FALSE(QFileInfo::exists(LocalPathFor(disc.ReleaseFolder + "Install/Missing/setup.sh")));
}

TEST_F(SampleImage, AnExtractionThatCannotBeWrittenSaysWhyAndLeavesNothingHalfDone) {
    const TOpenedDisc disc = OpenDisc(image_);
    // The image's cache folder is taken by a file: nothing can be extracted under it.
    QDir().mkpath(QFileInfo(disc.Image->CacheFolder()).path());
    // QFile does not create folders, so the parent is made first. Opening also fails if the cache
    // folder already exists as a folder, which the ASSERT below would report.
    QFile blocker(disc.Image->CacheFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        LocalPathFor(disc.ReleaseFolder + "Install/Tools/Setup.sh");
        FAIL() << "extracted under a file";
    } catch (const Exception& e) {
        // The message names the folder and not Setup.sh, because the folder is what gets extracted
        // as one piece.
        EXPECT_THAT(e.Message().toStdString(), ::testing::HasSubstr("The folder Install/Tools of the disc image"));
    }
}

TEST(DiscImage, DamagedImagesAndOtherFilesAreRefusedWithAReason) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.iso");
    ASSERT_TRUE(MakeDiscImage(kSample, good));
    const QByteArray image = Bytes(good);
    // Uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a lambda that returns a value. The
    // file is closed when the lambda returns, so its bytes are on disk before OpenDisc sees the
    // path.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return dir.filePath(name);
    };
    QByteArray noDirectory = image;
    // Every volume descriptor's root directory record (ISO 9660's and Joliet's) points past the
    // end of the image.
    for (int block = 16; block < 20; ++block) {
        const int descriptor = block * 2048;
        // The first byte of a descriptor is its type. Blocks of other types are left as they are,
        // since they hold no root directory record to spoil.
        if (noDirectory[descriptor] != 1 && noDirectory[descriptor] != 2) continue;
        // Bytes 2 to 9 of the record hold the directory's block number twice, once in each byte
        // order. Filling all eight with 0x7F makes both copies read 0x7F7F7F7F, which is
        // 2139062143, so they agree with each other and still point far past the end.
        for (int i = 0; i < 8; ++i) noDirectory[descriptor + 156 + 2 + i] = char(0x7F);
    }
    // A plain open of a fifo for reading waits until something writes to it, so the kind of file
    // has to be checked first; otherwise this case would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);

    struct Case {
        QString path;
        const char* reason;
    };
    // The cut image keeps 20 * 2048 = 40960 bytes, blocks 0 to 19: the range of descriptors
    // patched above, with everything after it gone.
    const Case cases[] = {
        {dir.filePath("missing.iso"), "No such file or directory"},
        {write("empty.iso", {}), "not a disc image this program reads"},
        {write("text.iso", "caption.txt\r\n"), "not a disc image this program reads"},
        {write("cut.iso", image.left(20 * 2048)), "not a disc image this program reads"},
        {write("nodir.iso", noDirectory), "not a disc image this program reads"},
        {dir.filePath("fifo"), "neither a folder nor a disc image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            OpenDisc(c.path);
            FAIL() << "opened";
        } catch (const Exception& e) {
            EXPECT_THAT(e.Message().toStdString(), ::testing::StartsWith(c.path.toStdString() + ": "));
            EXPECT_THAT(e.Message().toStdString(), ::testing::HasSubstr(c.reason));
            // The reason must fit on one line, whatever the cause of the refusal.
            EXPECT_FALSE(e.Message().contains('\n'));
        }
    }
}

TEST(DiscImage, AnImageCutShortIsRefusedUnlessOnlyItsLastFileLostItsEnd) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.iso");
    ASSERT_TRUE(MakeDiscImage(kSample, good));
    const QByteArray bytes = Bytes(good);
    QString last;
    TImageEntry lastEntry;
    QString stripEnd;
    {
        const TOpenedDisc whole = OpenDisc(good);
        QStringList paths;
        for (QDirIterator it(kSample, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            paths << QDir(kSample).relativeFilePath(it.next());
        // The order of files in the image is up to its maker, so the last one is found by asking
        // for each file's offset and keeping the greatest. The name and the entry are replaced
        // together, so they always belong to the same file.
        for (const QString& path : paths) {
            const TImageEntry entry = whole.Image->Entry(path);
            if (entry.Offset > lastEntry.Offset) std::tie(last, lastEntry) = std::tie(path, entry);
        }
    }
    ASSERT_FALSE(last.isEmpty());
    // Each cut is taken from the bytes in memory, so good.iso stays whole and the cuts do not
    // build on one another.
    auto cutAt = [&](const QString& name, qint64 size) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(size));
        return dir.filePath(name);
    };

    // Cut in the first group's strip: the files after it are gone, and the image with them.
    const TOpenedDisc whole = OpenDisc(good);
    // For a strip at offset 100000 with 50000 bytes, the cut would keep 125000 bytes. The case
    // relies on 0.img not being the last file, since an image cut only in its last file still
    // opens.
    const TImageEntry strip = whole.Image->Entry(QStringLiteral("0.img"));
    try {
        OpenDisc(cutAt("strip.iso", strip.Offset + strip.Size / 2));
        FAIL() << "opened";
    } catch (const Exception& e) {
        EXPECT_THAT(e.Message().toStdString(),
                    ::testing::HasSubstr("not a disc image this program reads (Truncated input file"));
    }

    // Cut in the last file: everything else reads, and that file says what happened to it.
    const TOpenedDisc disc = OpenDisc(cutAt("last.iso", lastEntry.Offset + lastEntry.Size / 2));
    // The limit of 1 << 20 bytes, 1048576, must stay above the last file's size, or the read could
    // be refused for size and not for the cut.
    const TFileBytes file = ReadFileBytes(disc.ReleaseFolder + last, 1 << 20);
    EXPECT_THAT(file.Error.toStdString(), ::testing::HasSubstr("the image is cut short")) << last.toStdString();
    EXPECT_EQ(ReadFileBytes(disc.ReleaseFolder + "caption.txt", 1024).Bytes, "Lumora 34\r\n");
}

TEST(DiscImage, AFolderIsOpenedAsItsReleaseFolder) {
    QTemporaryDir dir;
    // A folder gives no Image, and its path gets the closing slash that an image's path gets too,
    // so callers append names the same way for both.
    const TOpenedDisc disc = OpenDisc(dir.path());
    EXPECT_FALSE(disc.Image);
    EXPECT_EQ(disc.ReleaseFolder, dir.path() + "/");
    EXPECT_FALSE(IsDiscImageFolder(disc.ReleaseFolder));
}
