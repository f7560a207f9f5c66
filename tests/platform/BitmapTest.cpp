/*
 * Checks the drawing side of TBitmap and its canvas on small pictures whose pixels are read back
 * one by one. Most tests fill a bitmap with one colour through Filled, change it in a second
 * colour, then probe pixels just inside and just outside the expected area, so an edge that is off
 * by one shows up. Drawing goes through the canvas that belongs to a bitmap, which is why copies
 * are checked for writing to their own pixels only. The last test saves and loads through a buffer
 * to tell decoded pixels from drawn ones.
 */
#include "platform/Bitmap.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

TBitmap Filled(int width, int height, QColor color) {
    TBitmap bitmap(width, height);
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect(QRect(0, 0, width, height));
    return bitmap;
}

}  // namespace

TEST(Bitmap, NewBitmapIsEmptyAndSizedBitmapIsWhite) {
    TBitmap empty;
    EXPECT_TRUE(empty.Empty());
    // Reading outside the picture answers with an invalid QColor instead of failing; on an empty
    // bitmap even (0, 0) is outside.
    EXPECT_FALSE(empty.Canvas().Pixel(0, 0).isValid());

    TBitmap sized(3, 2);
    EXPECT_FALSE(sized.Empty());
    EXPECT_EQ(sized.Canvas().Pixel(2, 1), QColor(Qt::white));
    EXPECT_FALSE(sized.Canvas().Pixel(3, 0).isValid()) << "outside the picture";
}

TEST(Bitmap, FillRectExcludesRightAndBottomEdges) {
    TBitmap bitmap = Filled(10, 10, Qt::white);
    bitmap.Canvas().Brush.Color = QColor(10, 20, 30);
    // A QRect built from two points includes both of them, so this one covers columns 2 to 4 and
    // rows 3 to 5. Column 5 and row 6 are the first to stay white.
    bitmap.Canvas().FillRect(QRect(QPoint(2, 3), QPoint(4, 5)));
    EXPECT_EQ(bitmap.Canvas().Pixel(2, 3), QColor(10, 20, 30));
    EXPECT_EQ(bitmap.Canvas().Pixel(4, 5), QColor(10, 20, 30));
    EXPECT_EQ(bitmap.Canvas().Pixel(5, 5), QColor(Qt::white));
    EXPECT_EQ(bitmap.Canvas().Pixel(4, 6), QColor(Qt::white));
}

TEST(Bitmap, TextOutPaintsOpaqueBackgroundAsWideAsTheText) {
    TBitmap bitmap = Filled(200, 40, Qt::black);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Height = 13;
    canvas.Font.Bold = true;
    canvas.Font.Color = Qt::white;
    canvas.Brush.Color = QColor(0, 0, 128);
    const QString text = QStringLiteral("Lumora 34");
    const int width = canvas.TextWidth(text);
    const int height = canvas.TextHeight(text);
    ASSERT_GT(width, 30);
    ASSERT_GE(height, 13);

    canvas.TextOut(5, 7, text);

    EXPECT_EQ(canvas.Pixel(5, 7), QColor(0, 0, 128)) << "cell's top-left corner is background";
    EXPECT_EQ(canvas.Pixel(5 + width - 1, 7 + height - 1), QColor(0, 0, 128));
    EXPECT_EQ(canvas.Pixel(5 + width, 7), QColor(Qt::black)) << "no wider than the text";
    EXPECT_EQ(canvas.Pixel(5, 7 + height), QColor(Qt::black)) << "no higher than the line";
    EXPECT_EQ(canvas.Pixel(4, 7), QColor(Qt::black));
    // The background has red 0 and the text red 255, with smoothed glyph edges in between, so a
    // threshold of 200 counts only pixels that are nearly pure text colour.
    int light = 0;
    for (int y = 7; y < 7 + height; ++y)
        for (int x = 5; x < 5 + width; ++x)
            if (canvas.Pixel(x, y).red() > 200) ++light;
    EXPECT_GT(light, 20) << "the glyphs are drawn in the font colour";
}

TEST(Bitmap, DrawSkipsTheTransparentColourOnlyWhenTransparent) {
    struct Case {
        bool transparent;
        QColor expectedAtKey;
    } cases[] = {{true, QColor(Qt::blue)}, {false, QColor(Qt::red)}};
    for (const Case& c : cases) {
        TBitmap target = Filled(4, 4, Qt::blue);
        TBitmap glyph = Filled(2, 2, Qt::red);
        // Drawn at (1, 1), the glyph's own (1, 1) lands on the target's (2, 2). The target's (3,
        // 3) lies beyond the 2x2 glyph and keeps its blue.
        glyph.Canvas().SetPixel(1, 1, Qt::green);
        glyph.Transparent = c.transparent;
        glyph.TransparentColor = Qt::red;

        target.Canvas().Draw(1, 1, glyph);

        EXPECT_EQ(target.Canvas().Pixel(1, 1), c.expectedAtKey) << c.transparent;
        EXPECT_EQ(target.Canvas().Pixel(2, 2), QColor(Qt::green));
        EXPECT_EQ(target.Canvas().Pixel(3, 3), QColor(Qt::blue));
    }
}

TEST(Bitmap, DrawClipsAtEveryEdge) {
    const QPoint origins[] = {{-1, -1}, {3, 3}, {-5, 0}, {100, 100}, {0, -100}};
    for (QPoint origin : origins) {
        TBitmap target = Filled(4, 4, Qt::white);
        TBitmap source = Filled(3, 3, Qt::black);
        target.Canvas().Draw(origin.x(), origin.y(), source);
        // The expected area is worked out separately from the drawing code. For origin (-1, -1)
        // the source spans -1 to 1 each way, which leaves a 2x2 black corner; for (-5, 0) the
        // intersection is empty and contains no pixel.
        const QRect covered = QRect(origin, QSize(3, 3)).intersected(QRect(0, 0, 4, 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(target.Canvas().Pixel(x, y), covered.contains(x, y) ? QColor(Qt::black) : QColor(Qt::white))
                    << origin.x() << "," << origin.y() << " at " << x << "," << y;
    }
}

TEST(Bitmap, AssignCopiesPixelsAndTransparencyAndStaysIndependent) {
    TBitmap source = Filled(2, 2, Qt::red);
    source.Transparent = true;
    source.TransparentColor = Qt::red;
    TBitmap copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.Transparent);
    EXPECT_EQ(copy.TransparentColor, QColor(Qt::red));
    copy.Canvas().SetPixel(0, 0, Qt::green);
    EXPECT_EQ(source.Canvas().Pixel(0, 0), QColor(Qt::red)) << "the copy draws on its own pixels";

    TBitmap assigned;
    assigned = copy;
    EXPECT_EQ(assigned.Canvas().Pixel(0, 0), QColor(Qt::green));
    assigned.Canvas().FillRect(QRect(0, 0, 2, 2));  // the canvas belongs to the new bitmap
    EXPECT_EQ(copy.Canvas().Pixel(1, 1), QColor(Qt::red));
}

TEST(Bitmap, SetSizeKeepsPixelsAndZeroEmpties) {
    TBitmap bitmap = Filled(2, 2, Qt::red);
    // One column is added and one row is lost: (0, 0) and (1, 0) keep their red, and the new
    // column 2 comes up white.
    bitmap.SetSize(3, 1);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Canvas().Pixel(1, 0), QColor(Qt::red));
    EXPECT_EQ(bitmap.Canvas().Pixel(2, 0), QColor(Qt::white));
    bitmap.SetSize(0, 5);
    EXPECT_TRUE(bitmap.Empty());
    bitmap.Canvas().FillRect(QRect(0, 0, 5, 5));  // drawing on an empty bitmap does nothing
    bitmap.Canvas().TextOut(0, 0, QStringLiteral("x"));
    EXPECT_TRUE(bitmap.Empty());
}

// Pixels decoded from an entry may be let go and decoded again, identical; pixels that were drawn
// have nothing to be decoded from and stay.
TEST(Bitmap, DecodedPixelsAreDroppedOnlyWhereTheyCanBeDecodedAgain) {
    TBitmap drawn(3, 2);
    drawn.Canvas().SetPixel(1, 1, Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    drawn.SaveToStream(buffer);
    // Saving leaves the position behind the entry, and loading from there would find no entry to
    // read.
    buffer.seek(0);
    TBitmap read;
    read.LoadFromStream(buffer);
    // This QImage holds its own reference to the pixels, so it outlives the drop below and can be
    // compared with the second decoding.
    const QImage first = read.Image();
    EXPECT_TRUE(read.HoldsPixels());
    read.DropDecoded();
    EXPECT_FALSE(read.HoldsPixels());
    EXPECT_EQ(read.Width(), 3);
    EXPECT_EQ(read.Image(), first);

    drawn.DropDecoded();
    EXPECT_TRUE(drawn.HoldsPixels());
    EXPECT_EQ(drawn.Canvas().Pixel(1, 1), QColor(Qt::red));
}
