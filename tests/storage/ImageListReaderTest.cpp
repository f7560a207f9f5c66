/*
 * Pictures are written one after another into a strip, stored in a temporary file and read back in
 * order, their sizes and corner pixels compared with what was written. The reader has to be opened
 * first, and each ReadBitmap call then moves on by one entry. Other tests leave that path: reading
 * past the end, an absent file, bytes that are no bitmap, and a file replaced or cut while its
 * pictures are still in use. The last one passes a damaged entry through the writer and reads the
 * result again.
 */
#include "TempFile.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "storage/ImageListReader.h"
#include "storage/StripWriter.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The fill reaches from (0, 0) to (width - 1, height - 1), so a test can look at the last corner
// alone: for 3 by 2 that is pixel (2, 1).
TBitmap Solid(int width, int height, QColor color) {
    TBitmap bitmap(width, height);
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect(QRect(0, 0, width, height));
    return bitmap;
}

// Adds no count or separator between the entries, so a reader must tell from each entry where the
// next begins. An empty list gives no bytes.
QByteArray Strip(const std::vector<TBitmap>& pictures) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    for (const TBitmap& picture : pictures) picture.SaveToStream(buffer);
    return buffer.data();
}

}  // namespace

TEST(ImageListReader, EntriesInOrderThenEmptyBitmapsPastTheEnd) {
    TempFile file(Strip({Solid(3, 2, Qt::red), Solid(17, 5, Qt::blue)}), "0.img");
    TImageListReader reader(file.Path());
    reader.Open();
    TBitmap bitmap;
    reader.ReadBitmap(bitmap);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Canvas().Pixel(2, 1), QColor(Qt::red));
    reader.ReadBitmap(bitmap);
    EXPECT_EQ(bitmap.Width(), 17);
    EXPECT_EQ(bitmap.Canvas().Pixel(16, 4), QColor(Qt::blue));
    for (int i = 0; i < 3; ++i) {
        reader.ReadBitmap(bitmap);
        EXPECT_TRUE(bitmap.Empty()) << "reading past the last entry is not an error";
    }
    reader.Close();
}

// Entries are located in blocks of the strip read at once: entries that straddle a block's end,
// in a strip of several blocks, read as they were written.
TEST(ImageListReader, AStripOfManyBlocksReadsEveryEntryInPlace) {
    std::vector<TBitmap> pictures;
    // No two of the 700 colours are equal: entries 0 and 256 share red and green, but their blue
    // is 0 and 40. Entry 300 is (44, 52, 40).
    auto colourOf = [](int i) { return QColor(i % 256, i * 7 % 256, i / 256 * 40); };
    // Widths run from 30 to 52 and heights from 20 to 30; as 23 and 11 share no factor, a pair of
    // sizes returns only after 253 entries. Neighbours always differ, so reading the wrong one
    // shows.
    for (int i = 0; i < 700; ++i) pictures.push_back(Solid(30 + i % 23, 20 + i % 11, colourOf(i)));
    const QByteArray bytes = Strip(pictures);
    // Guards the premise: a smaller strip might pass without any entry crossing a block's end.
    ASSERT_GT(bytes.size(), 2 * 1024 * 1024);
    TempFile file(bytes, "0.img");
    TImageListReader reader(file.Path());
    reader.Open();
    for (int i = 0; i < 700; ++i) {
        TBitmap bitmap;
        reader.ReadBitmap(bitmap);
        ASSERT_EQ(bitmap.Width(), 30 + i % 23) << "entry " << i;
        ASSERT_EQ(bitmap.Height(), 20 + i % 11) << "entry " << i;
        ASSERT_EQ(bitmap.Canvas().Pixel(bitmap.Width() - 1, bitmap.Height() - 1), colourOf(i)) << "entry " << i;
    }
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ImageListReader, EmptyStripGivesEmptyPictures) {
    TempFile file("", "0.img");
    TImageListReader reader(file.Path());
    reader.Open();
    // Starts with pixels, so that the check fails if the read leaves its argument untouched.
    TBitmap bitmap = Solid(2, 2, Qt::red);
    reader.ReadBitmap(bitmap);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(ImageListReader, MissingStripAndBadEntryRaiseTheirErrors) {
    TImageListReader missing("/nonexistent/folder/groups.img");
    try {
        missing.Open();
        FAIL() << "opened";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file /nonexistent/folder/groups.img");
    }

    TempFile file("XM this is no bitmap at all, but long enough", "1.img");
    TImageListReader reader(file.Path());
    // Opening is expected to succeed: the wrong signature, XM in place of BM, is reported only
    // when the entry is read.
    reader.Open();
    TBitmap bitmap;
    try {
        reader.ReadBitmap(bitmap);
        FAIL() << "read";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Bitmap image is not valid");
    }
}

TEST(ImageListReader, PicturesKeepTheBytesTheyWereReadFromWhenTheFileChangesLater) {
    TempFile file(Strip({Solid(3, 2, Qt::red), Solid(4, 4, Qt::blue)}), "0.img");
    TImageListReader reader(file.Path());
    reader.Open();
    TBitmap first, second;
    reader.ReadBitmap(first);
    reader.ReadBitmap(second);
    reader.Close();
    // Replaced on disk, as a save replaces it: the pictures read keep their own bytes.
    QFile::remove(file.Path());
    {
        // The enclosing block closes this file, flushing its bytes before the pixels are looked
        // at.
        QFile replacement(file.Path());
        ASSERT_TRUE(replacement.open(QIODevice::WriteOnly));
        replacement.write(Strip({Solid(9, 9, Qt::green)}));
    }
    EXPECT_EQ(first.Canvas().Pixel(2, 1), QColor(Qt::red));
    EXPECT_EQ(second.Canvas().Pixel(3, 3), QColor(Qt::blue));
}

TEST(ImageListReader, AStripCutShortOnDiskAfterLoadingShowsBlackAndSavesAWholeEntry) {
    const QByteArray bytes = Strip({Solid(3, 2, Qt::red), Solid(4, 4, Qt::blue)});
    TempFile file(bytes, "0.img");
    TImageListReader reader(file.Path());
    reader.Open();
    TBitmap first, second;
    reader.ReadBitmap(first);
    reader.ReadBitmap(second);
    // Cut in place, under the open strip.
    ASSERT_TRUE(QFile::resize(file.Path(), 10));
    EXPECT_EQ(second.Width(), 4);
    EXPECT_EQ(second.Canvas().Pixel(3, 3), QColor(Qt::black));
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    second.SaveToStream(saved);
    // Reopening for reading also puts the buffer's position back to the start.
    saved.close();
    saved.open(QIODevice::ReadOnly);
    TBitmap back;
    back.LoadFromStream(saved);
    EXPECT_EQ(back.Width(), 4);
    EXPECT_EQ(back.Height(), 4);
}

TEST(StripWriter, AnEntryOfNoPixelsReadCutShortKeepsItsPlaceAndTheNextPicture) {
    // 24 bits, 5 wide and 0 high, stating 1,024 pixel bytes of which the strip holds 10.
    QByteArray empty(54, '\0');
    // Fields not set below stay zero, among them the height at offset 22.
    empty[0] = 'B';
    empty[1] = 'M';
    qToLittleEndian<quint32>(54, empty.data() + 10);
    qToLittleEndian<quint32>(40, empty.data() + 14);
    qToLittleEndian<qint32>(5, empty.data() + 18);
    qToLittleEndian<quint16>(1, empty.data() + 26);
    qToLittleEndian<quint16>(24, empty.data() + 28);
    qToLittleEndian<quint32>(1024, empty.data() + 34);
    empty += QByteArray(10, 'x');
    const TempFile cut(empty, "cut.img");
    TImageListReader reader(cut.Path());
    reader.Open();
    TBitmap read;
    reader.ReadBitmap(read);
    ASSERT_TRUE(read.Empty());
    ASSERT_TRUE(read.HasEntry());

    QBuffer written;
    written.open(QIODevice::WriteOnly);
    TStripWriter writer(written);
    writer.Add(&read);
    const TBitmap next = Solid(2, 3, Qt::blue);
    writer.Add(&next);
    // The bytes are taken while the writer still exists, so Add must have put them in the buffer
    // by the time it returns.
    const TempFile saved(written.data(), "saved.img");
    TImageListReader again(saved.Path());
    again.Open();
    TBitmap first, second;
    again.ReadBitmap(first);
    again.ReadBitmap(second);
    EXPECT_TRUE(first.Empty()) << "the picture of no pixels came back as read";
    // 64 bytes, the header's 54 and the 10 held, not the 1,078 the header speaks of. Were the
    // stated 1,024 believed on reading back, the missing 1,014 would be taken from the next entry.
    EXPECT_EQ(first.SavedBytes().size(), empty.size()) << "with all its bytes";
    EXPECT_EQ(second.Image(), next.Image()) << "the next picture was not taken for its pixels";
}
