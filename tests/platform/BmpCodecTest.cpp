// BMP entries as picture strips hold them: every header form and pixel form read from its own
// headers, the stream left at the next entry, malformed entries refused, and the writer's entries
// read back. Entries are built here from their fields, so each shows exactly one property.

#include "platform/Bitmap.h"
#include "platform/BmpCodec.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// The fields of one entry; the builder lays them out as the format does.
struct TEntryFields {
    QByteArray Signature = "BM";
    std::optional<quint32> FileSize{};  // the entry's length unless given
    // 12 selects the core layout with 16-bit width and height. Any other value selects the longer
    // layout, of which only the fields that fit into the given size are written.
    quint32 HeaderSize = 40;
    qint32 Width = 1;
    // Positive means the rows are stored from the bottom up, negative from the top down.
    qint32 Height = 1;
    quint16 Planes = 1;
    quint16 BitCount = 24;
    // In the cases below 0 stands for plain rows, 1 for 8-bit runs, 2 for 4-bit runs and 3 for bit
    // fields given by Masks.
    quint32 Compression = 0;
    quint32 SizeImage = 0;
    // Zero asks for the default count of the bit depth, such as 256 colours at 8 bits.
    quint32 ColoursUsed = 0;
    std::vector<quint32> Masks{};  // after a 40-byte header, inside a longer one
    QByteArray ColourTable{};
    QByteArray Pixels{};
};

// Writes a little-endian value only if it fits completely, and otherwise leaves the bytes alone.
// This lets BuildEntry make headers of odd sizes: with 20 bytes the compression at 16 still fits,
// while the fields at 20 and 32 are skipped.
template <typename T>
void Put(QByteArray& bytes, qint64 at, T value) {
    if (at + qint64(sizeof(T)) <= bytes.size()) qToLittleEndian<T>(value, bytes.data() + at);
}

// Lays out file header, information header, masks, colour table and pixels in that order, without
// checking that the fields agree with each other. Tests rely on this to build entries that
// contradict themselves or end too early.
QByteArray BuildEntry(const TEntryFields& f) {
    // Starting from zeros gives every field that is not set below, such as the resolution, the
    // value 0.
    QByteArray header(qsizetype(f.HeaderSize), '\0');
    Put<quint32>(header, 0, f.HeaderSize);
    if (f.HeaderSize == 12) {
        Put<quint16>(header, 4, quint16(f.Width));
        Put<quint16>(header, 6, quint16(f.Height));
        Put<quint16>(header, 8, f.Planes);
        Put<quint16>(header, 10, f.BitCount);
    } else {
        Put<qint32>(header, 4, f.Width);
        Put<qint32>(header, 8, f.Height);
        Put<quint16>(header, 12, f.Planes);
        Put<quint16>(header, 14, f.BitCount);
        Put<quint32>(header, 16, f.Compression);
        Put<quint32>(header, 20, f.SizeImage);
        Put<quint32>(header, 32, f.ColoursUsed);
    }
    // Behind a 40-byte header the masks are bytes of their own and push the pixels back by 4 each.
    // In a longer header they occupy offsets 40, 44 and 48 and add nothing to the length.
    QByteArray masks;
    for (size_t i = 0; i < f.Masks.size(); ++i) {
        if (f.HeaderSize > 40) {
            Put<quint32>(header, qint64(40 + 4 * i), f.Masks[i]);
        } else {
            masks.append(4, '\0');
            Put<quint32>(masks, qint64(4 * i), f.Masks[i]);
        }
    }
    const QByteArray beforePixels = header + masks + f.ColourTable;
    QByteArray entry(14, '\0');
    entry.replace(0, 2, f.Signature.left(2));
    const quint32 length = quint32(14 + beforePixels.size() + f.Pixels.size());
    // A given FileSize replaces only this field, not the real length, so a test can make the file
    // header lie.
    Put<quint32>(entry, 2, f.FileSize.value_or(length));
    // The pixel offset counts from the start of the entry: 14 + 40 = 54 when there are neither
    // masks nor colours.
    Put<quint32>(entry, 10, quint32(14 + beforePixels.size()));
    return entry + beforePixels + f.Pixels;
}

// Taking ints lets callers write bytes above 0x7F, such as 0xF8, in braces without a narrowing
// error; each is cut down to one char here.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values) bytes.append(char(value));
    return bytes;
}

// A colour table of `entryBytes` per colour, padded with black entries to `count` colours.
QByteArray Colours(std::initializer_list<QRgb> colours, int entryBytes = 4, int count = 0) {
    QByteArray table;
    for (QRgb colour : colours) {
        // Colours are stored blue first. The core header's tables stop after red, while the longer
        // headers' tables have a fourth byte, left at zero.
        table.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour)));
        if (entryBytes == 4) table.append('\0');
    }
    // With count 0 the subtraction goes below zero and max turns it into no padding. With 4
    // colours of 3 bytes and count 256 it appends 252 * 3 = 756 zero bytes.
    table.append(std::max(0, int(count - colours.size())) * entryBytes, '\0');
    return table;
}

// Lists the pixels row by row from the top. The alpha byte is forced to 0xFF because qRgb sets it
// too, so only the colours decide a comparison, whatever format the image has.
std::vector<QRgb> PixelsOf(const QImage& image) {
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y) | 0xFF000000u);
    return pixels;
}

// The data must be set first, since QBuffer ignores setData while it is open. ASSERT_TRUE needs a
// function returning void, and on failure it leaves only this helper, not the calling test.
void OpenOn(QBuffer& buffer, const QByteArray& bytes) {
    buffer.setData(bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
}

QByteArray Saved(const TBitmap& bitmap) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bitmap.SaveToStream(buffer);
    return buffer.data();
}

// Neither reader checks the length, so callers assert the size of the entry before they look at
// its fields.
quint32 U32At(const QByteArray& bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 U16At(const QByteArray& bytes, int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }

// A file that cannot be opened gives an empty array, which callers must check for; otherwise a
// missing file would look like an entry of no bytes.
QByteArray SuiteFile(const QString& name) {
    QFile file(QStringLiteral(DISCBROWSER_SOURCE_DIR "/tests/data/bmpsuite/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// P0 is deliberately not black: a pixel with index 0 can then be told from one whose index has no
// colour in the table.
const QRgb P0 = qRgb(1, 2, 3);
const QRgb P1 = qRgb(200, 10, 10);
const QRgb P2 = qRgb(10, 200, 10);
const QRgb P3 = qRgb(10, 10, 200);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRgb102030 = qRgb(0x10, 0x20, 0x30);

// A 1x1 24-bit entry that follows the entry under test.
const TEntryFields kFollowing{.Pixels = Bytes({0x11, 0x22, 0x33, 0})};
// The stored bytes 0x11, 0x22, 0x33 are blue, green and red, hence the reversed order here.
const QRgb kFollowingColour = qRgb(0x33, 0x22, 0x11);

// A core-form 8-bit entry, 3x2, with its default table of 256 three-byte colours.
QByteArray CoreEntry8() {
    // Each row of 3 indices is padded to 4 bytes, and the second stored row is the top one, so the
    // picture shows P3, P0, P1 above P1, P2, P3. The entry is 14 + 12 + 768 + 8 = 802 bytes long.
    return BuildEntry({.HeaderSize = 12,
                       .Width = 3,
                       .Height = 2,
                       .BitCount = 8,
                       .ColourTable = Colours({P0, P1, P2, P3}, 3, 256),
                       .Pixels = Bytes({1, 2, 3, 0, 3, 0, 1, 0})});
}

// Marks two opposite corners with different colours whose channels all differ, so flipped rows,
// mirrored columns or swapped channels change the result. In a 1x1 picture both marks fall on the
// same pixel and the second one stays.
TBitmap Drawn(int width, int height, QColor fill) {
    TBitmap bitmap(width, height);
    bitmap.Canvas().Brush.Color = fill;
    bitmap.Canvas().FillRect(QRect(0, 0, width, height));
    bitmap.Canvas().SetPixel(0, 0, QColor(1, 2, 3));
    bitmap.Canvas().SetPixel(width - 1, height - 1, QColor(250, 128, 7));
    return bitmap;
}

// Accepts only its first `room` bytes, as a full disc would.
class TFullDevice final : public QIODevice {
public:
    // Opens itself, so the device can be written to as soon as it is constructed.
    explicit TFullDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Reports a short count instead of an error: with 20 bytes of room a write of 54 returns 20,
    // and later writes return 0. The caller has to compare the count with what it asked for.
    qint64 writeData(const char*, qint64 size) override {
        const qint64 written = std::min(size, room_);
        room_ -= written;
        return written;
    }

private:
    // Bytes still accepted. It cannot fall below zero, because no write takes more than is left.
    qint64 room_;
};

}  // namespace

// Runs each entry through TBitmap with a second entry right behind it. Both the decoded pixels and
// the length the reader works out from the headers must be right, or the second picture comes out
// wrong.
TEST(BmpEntry, EveryFormDecodesAndLeavesTheStreamAtTheNextEntry) {
    struct Case {
        const char* name;
        // In the first 8-bit run case, 02 01 paints two pixels of index 1 in the bottom row and 00
        // 00 ends the row. 00 03 copies the indices 2, 3, 1 and is followed by a padding byte to
        // reach an even length. In the top row 00 02 02 00 moves two pixels right and 01 03 paints
        // one pixel of index 3. Pixels that were skipped show index 0, which is P0.
        TEntryFields fields;
        // The size expected from the bitmap, not the header fields: a height of -2 must give 2,
        // and a zero width gives 0x0 whatever the height says.
        QSize size;
        // In the 1-bit case 0xA0 starts with the bits 101 and is stored first, so it is the bottom
        // row P2, P1, P2; 0x40 starts with 010 and gives the top row P1, P2, P1.
        std::vector<QRgb> pixels;  // rows from the top
    } cases[] = {
        {"core header, 1 bit, 3-byte colours, bottom-up",
         {.HeaderSize = 12,
          .Width = 3,
          .Height = 2,
          .BitCount = 1,
          .ColourTable = Colours({P1, P2}, 3),
          .Pixels = Bytes({0xA0, 0, 0, 0, 0x40, 0, 0, 0})},
         {3, 2},
         {P1, P2, P1, P2, P1, P2}},
        {"core header, 24 bits",
         {.HeaderSize = 12,
          .Width = 2,
          .Height = 1,
          .BitCount = 24,
          .Pixels = Bytes({0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0, 0})},
         {2, 1},
         {kRgb102030, qRgb(0x40, 0x50, 0x60)}},
        {"4 bits with 3 colours; an index past them is black",
         {.Width = 3,
          .BitCount = 4,
          .ColoursUsed = 3,
          .ColourTable = Colours({P0, P1, P2}),
          .Pixels = Bytes({0x12, 0x30, 0, 0})},
         {3, 1},
         {P1, P2, kBlack}},
        {"8 bits, top-down, default count of 256 colours",
         {.Width = 1,
          .Height = -2,
          .BitCount = 8,
          .ColourTable = Colours({P1, P2}, 4, 256),
          .Pixels = Bytes({1, 0, 0, 0, 0, 0, 0, 0})},
         {1, 2},
         {P2, P1}},
        {"16 bits, default 5-5-5",
         {.Width = 2, .BitCount = 16, .Pixels = Bytes({0x00, 0x7C, 0xE0, 0x03})},
         {2, 1},
         {kRed, kGreen}},
        {"16 bits, 5-6-5 masks after a 40-byte header",
         {.Width = 3,
          .BitCount = 16,
          .Compression = 3,
          .Masks = {0xF800, 0x07E0, 0x001F},
          .Pixels = Bytes({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0})},
         {3, 1},
         {kRed, kGreen, kBlue}},
        {"32 bits, default 8-8-8", {.BitCount = 32, .Pixels = Bytes({0x30, 0x20, 0x10, 0xFF})}, {1, 1}, {kRgb102030}},
        {"32 bits, masks inside a 108-byte header",
         {.HeaderSize = 108,
          .BitCount = 32,
          .Compression = 3,
          .Masks = {0x0000FF, 0x00FF00, 0xFF0000},
          .Pixels = Bytes({0x10, 0x20, 0x30, 0})},
         {1, 1},
         {kRgb102030}},
        {"32 bits, 124-byte header without bit fields ignores its masks",
         {.HeaderSize = 124,
          .BitCount = 32,
          .Masks = {0x0000FF, 0x00FF00, 0xFF0000},
          .Pixels = Bytes({0x30, 0x20, 0x10, 0})},
         {1, 1},
         {kRgb102030}},
        {"24 bits with a colour table that counts but does not colour",
         {.ColoursUsed = 2, .ColourTable = Colours({P1, P2}), .Pixels = Bytes({0x30, 0x20, 0x10, 0})},
         {1, 1},
         {kRgb102030}},
        {"image size larger than the rows",
         {.SizeImage = 8, .Pixels = Bytes({0x30, 0x20, 0x10, 0, 9, 9, 9, 9})},
         {1, 1},
         {kRgb102030}},
        {"8-bit runs, end of line, absolute run with padding, delta, end of bitmap",
         {.Width = 4,
          .Height = 3,
          .BitCount = 8,
          .Compression = 1,
          .SizeImage = 20,
          .ColoursUsed = 4,
          .ColourTable = Colours({P0, P1, P2, P3}),
          .Pixels = Bytes({0x02, 0x01, 0x00, 0x00,                          //
                           0x00, 0x03, 0x02, 0x03, 0x01, 0x00, 0x00, 0x00,  //
                           0x00, 0x02, 0x02, 0x00, 0x01, 0x03, 0x00, 0x01})},
         {4, 3},
         {P0, P0, P3, P0, P2, P3, P1, P0, P1, P1, P0, P0}},
        {"4-bit runs of two nibbles; runs and absolute runs are clipped at the row's end",
         {.Width = 5,
          .Height = 2,
          .BitCount = 4,
          .Compression = 2,
          .SizeImage = 18,
          .ColoursUsed = 4,
          .ColourTable = Colours({P0, P1, P2, P3}),
          .Pixels = Bytes({0x03, 0x12, 0x05, 0x33, 0x00, 0x00,  //
                           0x00, 0x02, 0x03, 0x00, 0x00, 0x05, 0x23, 0x12, 0x30, 0x00, 0x00, 0x01})},
         {5, 2},
         {P0, P0, P0, P2, P3, P1, P2, P1, P3, P3}},
        {"8-bit delta and runs past the row and the picture are dropped",
         {.Width = 2,
          .Height = 2,
          .BitCount = 8,
          .Compression = 1,
          .SizeImage = 16,
          .ColoursUsed = 2,
          .ColourTable = Colours({P0, P1}),
          .Pixels = Bytes({0x00, 0x02, 0x05, 0x00, 0x02, 0x01, 0x00, 0x00,  //
                           0x00, 0x02, 0x00, 0x05, 0x02, 0x01, 0x00, 0x01})},
         {2, 2},
         {P0, P0, P0, P0}},
        {"zero width: an empty picture",
         {.Width = 0, .Height = 5, .SizeImage = 4, .Pixels = Bytes({1, 2, 3, 4})},
         {0, 0},
         {}},
    };
    // In the 4-bit run case, 03 12 alternates its nibbles to 1, 2, 1, and 05 33 has room for only
    // two of its five pixels. In the top row a delta moves to column 3, where an absolute run of
    // five keeps just its first two, 2 and 3. In the case after it, deltas of 5 leave the 2x2
    // picture, so the runs behind them paint nothing and every pixel stays P0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray entry = BuildEntry(c.fields);
        QBuffer stream;
        OpenOn(stream, entry + BuildEntry(kFollowing));

        TBitmap bitmap;
        bitmap.LoadFromStream(stream);
        // The entry ends where its headers say. With an image size of 8 and rows that need only 4
        // bytes, all 8 must be consumed.
        EXPECT_EQ(stream.pos(), entry.size());
        EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), c.size);
        EXPECT_EQ(PixelsOf(bitmap.Image()), c.pixels);

        TBitmap following;
        following.LoadFromStream(stream);
        // A reader that took too few or too many bytes would start in the wrong place here and
        // miss the signature or this colour.
        EXPECT_EQ(PixelsOf(following.Image()), std::vector<QRgb>{kFollowingColour});
        EXPECT_TRUE(stream.atEnd());
    }
}

TEST(BmpEntry, BitFieldEntryThenPaletteEntryAreReadFromTheirOwnHeaders) {
    // Both file headers lie about the size; only the information headers count.
    const QByteArray bitFields = BuildEntry({.FileSize = 14,
                                             .Width = 2,
                                             .Height = 2,
                                             .BitCount = 16,
                                             .Compression = 3,
                                             .Masks = {0xF800, 0x07E0, 0x001F},
                                             .Pixels = Bytes({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF})});
    const QByteArray palette = BuildEntry({.FileSize = 0,
                                           .Width = 3,
                                           .BitCount = 8,
                                           .ColoursUsed = 3,
                                           .ColourTable = Colours({P0, P1, P2}),
                                           .Pixels = Bytes({2, 1, 0, 0})});
    QBuffer stream;
    OpenOn(stream, bitFields + palette);

    const QByteArray first = ReadBmpEntry(stream);
    // The entry comes back as stored, including its wrong size field; reading does not repair the
    // headers.
    EXPECT_EQ(first, bitFields);
    // The second stored row, blue and white, is the top one. 0xFFFF sets all bits of the 5-6-5
    // masks and therefore decodes to full white.
    EXPECT_EQ(PixelsOf(DecodeBmpEntry(first)), (std::vector<QRgb>{kBlue, qRgb(255, 255, 255), kRed, kGreen}));
    const QByteArray second = ReadBmpEntry(stream);
    EXPECT_EQ(second, palette);
    EXPECT_EQ(PixelsOf(DecodeBmpEntry(second)), (std::vector<QRgb>{P2, P1, P0}));
    EXPECT_EQ(stream.pos(), stream.size());
}

// Missing pixel bytes are tolerated, unlike missing header, mask or colour table bytes, which the
// next test expects to be refused.
TEST(BmpEntry, CutEntryReadsMissingPixelsAsZeroAndKeepsItsBytes) {
    struct Case {
        const char* name;
        TEntryFields fields;
        // In the 24-bit case a row takes 8 bytes and only 12 of 24 exist. The bottom row is
        // complete, the middle one has a full pixel 1, 2, 3 and then a lone blue byte 7, and the
        // top one is black. With a colour table a missing pixel is index 0, so it shows the first
        // colour rather than black.
        std::vector<QRgb> pixels;
    } cases[] = {
        {"24-bit rows cut inside the second row",
         {.Width = 2, .Height = 3, .Pixels = Bytes({0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0, 0, 0x03, 0x02, 0x01, 0x07})},
         {kBlack, kBlack, qRgb(1, 2, 3), qRgb(0, 0, 7), kRgb102030, qRgb(0x40, 0x50, 0x60)}},
        {"8-bit runs cut inside an absolute run",
         {.Width = 4,
          .BitCount = 8,
          .Compression = 1,
          .SizeImage = 20,
          .ColoursUsed = 3,
          .ColourTable = Colours({P0, P1, P2}),
          .Pixels = Bytes({0x00, 0x04, 0x01, 0x02})},
         {P1, P2, P0, P0}},
        {"4-bit rows without a single pixel byte",
         {.Width = 2, .BitCount = 4, .ColoursUsed = 2, .ColourTable = Colours({P1, P2})},
         {P1, P1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray entry = BuildEntry(c.fields);
        QBuffer stream;
        OpenOn(stream, entry);

        TBitmap bitmap;
        bitmap.LoadFromStream(stream);
        EXPECT_TRUE(stream.atEnd());
        EXPECT_EQ(PixelsOf(bitmap.Image()), c.pixels);
        // The entry is written back as short as it was read, neither padded to the announced size
        // nor encoded anew.
        EXPECT_EQ(Saved(bitmap), entry);
    }
}

TEST(BmpEntry, InvalidEntriesAreRefusedAndLeaveTheBitmapAsItWas) {
    // A valid 1x1 entry of 24 bits with one padded row. The cases start from it, so the change
    // each one makes is what gets it refused.
    const TEntryFields base{.Pixels = Bytes({0, 0, 0, 0})};
    // Works on a copy of the base, so no case sees the changes of another.
    auto with = [&](const std::function<void(TEntryFields&)>& change) {
        TEntryFields fields = base;
        change(fields);
        return BuildEntry(fields);
    };
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"no BM signature", with([](auto& f) { f.Signature = "BA"; })},
        {"two planes", with([](auto& f) { f.Planes = 2; })},
        {"7 bits per pixel", with([](auto& f) { f.BitCount = 7; })},
        {"compression 9", with([](auto& f) { f.Compression = 9; })},
        {"JPEG payload", with([](auto& f) { f.Compression = 4; })},
        {"8-bit runs with 24 bits", with([](auto& f) { f.Compression = 1; })},
        {"4-bit runs with 8 bits", with([](auto& f) {
             // The colour count and table are made to fit 8 bits, which leaves the mismatch
             // between bit depth and compression as the only fault.
             f.BitCount = 8;
             f.Compression = 2;
             f.ColoursUsed = 1;
             f.ColourTable = Colours({P0});
         })},
        {"bit fields with 24 bits", with([](auto& f) {
             f.Compression = 3;
             f.Masks = {0xFF0000, 0xFF00, 0xFF};
         })},
        {"negative width", with([](auto& f) { f.Width = -2; })},
        {"32-bit buffer past the limit", with([](auto& f) {
             // One column more than 8192 x 8192, a size that already takes 2^28 bytes at 4 bytes
             // per pixel.
             f.Width = 8193;
             f.Height = 8192;
         })},
        {"a row wider than a picture can hold", with([](auto& f) {
             // 0x4000000 is 2^26 pixels. That is only 8 MiB of stored bits, but at 32 bits per
             // pixel the row has 2^31 bits, one more than a signed 32-bit int can hold.
             f.Width = 0x4000000;
             f.BitCount = 1;
             f.ColourTable = Colours({P0, P1});
         })},
        {"sizes whose product overflows", with([](auto& f) {
             // The height is the smallest 32-bit value, which has no positive counterpart in 32
             // bits. At 4 bytes per pixel the product is 2^64 - 2^33, too large for a signed
             // 64-bit number.
             f.Width = 0x7FFFFFFF;
             f.Height = -0x7FFFFFFF - 1;
         })},
        {"header size 20", with([](auto& f) { f.HeaderSize = 20; })},
        {"header size 64", with([](auto& f) { f.HeaderSize = 64; })},
        {"colour count far past the stream", with([](auto& f) {
             // The table would need 2^30 bytes while 8 are there, so the count has to be checked
             // against what the stream really holds.
             f.BitCount = 8;
             f.ColoursUsed = 0x10000000;
             f.ColourTable = Colours({P0, P1});
         })},
        {"24 bits claiming 2^32-1 colours", with([](auto& f) { f.ColoursUsed = 0xFFFFFFFF; })},
        {"default 256 colours cut short", with([](auto& f) {
             // The count stays 0 and so means 256 colours or 1024 bytes, of which 64 are given.
             // Without pixels the entry ends inside its table.
             f.BitCount = 8;
             f.ColourTable = Colours({P0}, 4, 16);
             f.Pixels.clear();
         })},
        {"bit-field masks cut short",
         BuildEntry({.BitCount = 16, .Compression = 3, .Masks = {0xF800, 0x07E0, 0x001F}}).left(14 + 40 + 8)},
        {"information header cut short", BuildEntry(base).left(30)},
        {"file header only", BuildEntry(base).left(14)},
        {"one byte", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer stream;
        OpenOn(stream, c.bytes);
        TBitmap bitmap = Drawn(2, 2, Qt::cyan);
        // Kept to show that a failed load changes nothing: the old picture must survive until the
        // new entry has been accepted.
        const QImage before = bitmap.Image();
        try {
            bitmap.LoadFromStream(stream);
            ADD_FAILURE() << "loaded";
        } catch (const EInvalidGraphic& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Bitmap image is not valid"));
        }
        EXPECT_EQ(bitmap.Image(), before);
        // The same bytes are refused without a stream, so callers who already hold an entry get
        // the same check.
        EXPECT_THROW(DecodeBmpEntry(c.bytes), EInvalidGraphic);
    }
}

TEST(BmpEntry, ZeroSizedEntryIsAnEmptyPictureThatIsWrittenBackAsRead) {
    // A width of 4 with a height of 0 makes an entry of 54 header bytes and no pixels. The bitmap
    // counts as empty but still remembers these bytes, unlike one that was cleared or never
    // loaded.
    const QByteArray entry = BuildEntry({.Width = 4, .Height = 0});
    QBuffer stream;
    OpenOn(stream, entry + BuildEntry(kFollowing));
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(stream.pos(), entry.size());
    EXPECT_EQ(Saved(bitmap), entry) << "a strip keeps one entry per record";
}

TEST(BmpEntry, StripWrittenByTheWriterReadsBackEntryByEntry) {
    // Widths 1, 3, 5 and 4 need 1, 3, 1 and 0 padding bytes per row, so wrong padding would shift
    // the entries that follow.
    const std::vector<TBitmap> pictures = {Drawn(1, 1, Qt::red), Drawn(3, 2, Qt::green), Drawn(5, 4, Qt::blue),
                                           Drawn(4, 3, Qt::yellow)};
    QBuffer strip;
    strip.open(QIODevice::WriteOnly);
    for (const TBitmap& picture : pictures) picture.SaveToStream(strip);
    // Reopening puts the position back to the start and keeps the bytes written so far.
    strip.close();
    ASSERT_TRUE(strip.open(QIODevice::ReadOnly));

    for (const TBitmap& picture : pictures) {
        TBitmap read;
        read.LoadFromStream(strip);
        EXPECT_EQ(PixelsOf(read.Image()), PixelsOf(picture.Image()));
        EXPECT_EQ(read.Image().size(), picture.Image().size());
    }
    EXPECT_TRUE(strip.atEnd());
    // Starts with a picture so that the load has something to replace. No bytes at all mean an
    // empty picture, while a single stray byte is refused as invalid.
    TBitmap past = Drawn(2, 2, Qt::red);
    past.LoadFromStream(strip);
    EXPECT_TRUE(past.Empty()) << "reading past the last entry yields an empty picture";
    EXPECT_TRUE(Saved(past).isEmpty()) << "an empty picture writes nothing";
    EXPECT_TRUE(Saved(TBitmap()).isEmpty());
}

TEST(BmpEntry, UnchangedPicturesAreWrittenBackByteForByte) {
    const QByteArray pal8v5 = SuiteFile(QStringLiteral("g/pal8v5.bmp"));
    const QByteArray rle4 = SuiteFile(QStringLiteral("g/pal4rle.bmp"));
    ASSERT_FALSE(pal8v5.isEmpty());
    ASSERT_FALSE(rle4.isEmpty());
    // A row of three 16-bit pixels uses 6 bytes, so 7 and 8 are padding that is not zero. Encoding
    // the picture again would lose them; only the kept bytes can reproduce the strip.
    const QByteArray bitFields = BuildEntry({.Width = 3,
                                             .BitCount = 16,
                                             .Compression = 3,
                                             .Masks = {0xF800, 0x07E0, 0x001F},
                                             .Pixels = Bytes({1, 2, 3, 4, 5, 6, 7, 8})});
    const QByteArray strip = CoreEntry8() + pal8v5 + bitFields + rle4;
    QBuffer in;
    OpenOn(in, strip);
    std::vector<TBitmap> pictures(4);
    for (TBitmap& picture : pictures) picture.LoadFromStream(in);
    ASSERT_TRUE(in.atEnd());

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    for (const TBitmap& picture : pictures) {
        const TBitmap copy(picture);  // copies carry the bytes along
        TBitmap assigned;
        assigned.Assign(copy);
        assigned.SaveToStream(out);
    }
    EXPECT_EQ(out.data(), strip);
}

// The kept bytes are valid only while nobody has changed the picture. Every call that can change
// it must drop them, even if the pixels or the size end up the same, and saving then encodes from
// the pixels.
TEST(BmpEntry, DrawingOnAReadPictureWritesAFreshEntry) {
    struct Case {
        const char* name;
        std::function<void(TBitmap&)> draw;
    } cases[] = {
        {"MutableImage", [](TBitmap& b) { b.MutableImage().setPixel(0, 0, qRgb(9, 9, 9)); }},
        {"SetImage with the same pixels", [](TBitmap& b) { b.SetImage(QImage(b.Image())); }},
        {"SetSize to the same size", [](TBitmap& b) { b.SetSize(b.Width(), b.Height()); }},
        {"canvas SetPixel", [](TBitmap& b) { b.Canvas().SetPixel(2, 1, Qt::magenta); }},
        {"canvas FillRect", [](TBitmap& b) { b.Canvas().FillRect(QRect(0, 0, 1, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer stream;
        OpenOn(stream, CoreEntry8());
        TBitmap bitmap;
        bitmap.LoadFromStream(stream);
        c.draw(bitmap);

        const QByteArray written = Saved(bitmap);
        // Stops here if the entry is too short, because the field readers below do not check the
        // length.
        ASSERT_GE(written.size(), 54);
        // The entry that was read has a 12-byte header and 8 bits per pixel; 40 and 24 show that
        // its bytes were not reused.
        EXPECT_EQ(U32At(written, 14), 40u);
        EXPECT_EQ(U16At(written, 28), 24u);
        EXPECT_EQ(PixelsOf(DecodeBmpEntry(written)), PixelsOf(bitmap.Image()));
    }

    QBuffer stream;
    OpenOn(stream, CoreEntry8());
    TBitmap cleared;
    cleared.LoadFromStream(stream);
    cleared.Clear();
    EXPECT_TRUE(Saved(cleared).isEmpty());
}

TEST(BmpEntry, WrittenEntryHasBottomUpRowsAndCorrectSizes) {
    TBitmap bitmap = Drawn(3, 2, QColor(10, 20, 30));  // (0,0) is 1,2,3; (2,1) is 250,128,7
    const QByteArray entry = Saved(bitmap);

    const int stride = 12;  // 3 pixels of 3 bytes, padded to 4-byte words
    // Two headers of 14 and 40 bytes and two rows of 12 make 78. The assertion also guards the
    // field reads below.
    ASSERT_EQ(entry.size(), 54 + stride * 2);
    EXPECT_TRUE(entry.startsWith("BM"));
    EXPECT_EQ(U32At(entry, 2), quint32(entry.size())) << "bfSize";
    EXPECT_EQ(U32At(entry, 6), 0u) << "reserved";
    EXPECT_EQ(U32At(entry, 10), 54u) << "bfOffBits";
    EXPECT_EQ(U32At(entry, 14), 40u) << "biSize";
    EXPECT_EQ(U32At(entry, 18), 3u) << "biWidth";
    EXPECT_EQ(U32At(entry, 22), 2u) << "biHeight: positive, bottom-up";
    EXPECT_EQ(U16At(entry, 26), 1u) << "biPlanes";
    EXPECT_EQ(U16At(entry, 28), 24u) << "biBitCount";
    EXPECT_EQ(U32At(entry, 30), 0u) << "biCompression";
    EXPECT_EQ(U32At(entry, 34), quint32(stride * 2)) << "biSizeImage";
    EXPECT_EQ(U32At(entry, 46), 0u) << "biClrUsed";
    // The first stored row is the bottom one, blue first, padded with zeros.
    EXPECT_EQ(entry.mid(54, stride), Bytes({30, 20, 10, 30, 20, 10, 7, 128, 250, 0, 0, 0}));
    // The top row comes last, with the marked pixel 1, 2, 3 stored as 3, 2, 1.
    EXPECT_EQ(entry.mid(54 + stride, stride), Bytes({3, 2, 1, 30, 20, 10, 30, 20, 10, 0, 0, 0}));
}

TEST(BmpEntry, ShortWriteIsAStreamWriteError) {
    // The entry needs 78 bytes, so 0 fails at the first byte and 20 in the middle of the headers.
    for (qint64 room : {qint64(0), qint64(20)}) {
        TFullDevice device(room);
        try {
            Drawn(3, 2, Qt::red).SaveToStream(device);
            ADD_FAILURE() << "saved into " << room << " bytes";
        } catch (const EWriteError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Stream write error"));
        }
    }
}

TEST(BmpEntry, PictureTheReaderWouldRefuseIsNotWritten) {
    const QImage tooBig(8193, 8192, QImage::Format_RGB32);  // one row past the limit
    // Makes sure the large image could be allocated, so that the refusal below is due to its size
    // and not to a null image.
    ASSERT_FALSE(tooBig.isNull());
    EXPECT_THROW(EncodeBmp24(tooBig), EInvalidGraphic);
}

// A picture file becomes a strip entry whose headers tell what it holds: pixels read from where
// the file header puts them, past a gap after the colour table, and the size and pixel offset
// fields set to the entry, also when the file is padded after its pixels or lies in its size.
TEST(BmpEntry, APictureFileBecomesAnEntryWhoseHeadersMatchItsBytes) {
    TBitmap drawn(3, 2);
    drawn.Canvas().SetPixel(0, 0, Qt::red);
    drawn.Canvas().SetPixel(2, 1, Qt::blue);
    const QByteArray plain = EncodeBmp24(drawn.Image());  // 54 bytes of headers, 2 rows of 12
    ASSERT_EQ(plain.size(), 54 + 24);
    // Takes the bytes by value and patches the copy, at offset 2 the file size and at offset 10
    // the pixel offset; the plain file stays usable for the other cases.
    auto withFields = [](QByteArray bytes, quint32 size, quint32 offset) {
        qToLittleEndian<quint32>(size, bytes.data() + 2);
        qToLittleEndian<quint32>(offset, bytes.data() + 10);
        return bytes;
    };
    const struct Case {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"as written", plain},
        {"a gap of 16 bytes before the pixels",
         withFields(plain.left(54) + QByteArray(16, '\x55') + plain.mid(54), 94, 70)},
        {"padded after the pixels", plain + QByteArray(10, '\0')},
        {"a wrong size field", withFields(plain, 9999, 54)},
        {"a pixel offset inside the headers", withFields(plain, 78, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray entry = BmpFileAsEntry(c.file);
        // Every variant shrinks to the same 78 bytes: the gap of 16 and the 10 bytes of padding
        // are left out. An offset of 20 would point into the headers, so the pixels are taken from
        // byte 54.
        EXPECT_EQ(entry.size(), 78);
        EXPECT_EQ(qFromLittleEndian<quint32>(entry.constData() + 2), 78u);
        EXPECT_EQ(qFromLittleEndian<quint32>(entry.constData() + 10), 54u);
        const QImage image = DecodeBmpEntry(entry);
        // The two marks and a white pixel would show rows read from the wrong place; bytes taken
        // from the gap would appear as grey 0x55.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(2, 1), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::white));
    }
    EXPECT_THROW(BmpFileAsEntry("not a bitmap at all, though long enough for headers..........."), EInvalidGraphic);
}
