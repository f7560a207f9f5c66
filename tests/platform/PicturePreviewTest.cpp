// The preview of the picture dialogs: a bitmap decoded by our reader with its size and depth,
// a clear note for a file that is not one, nothing for no file.

#include "common/CatalogueFolder.h"
#include "platform/PicturePreview.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// One preview object takes each file in turn, so each later check also shows that nothing of the
// file before is left, as when the text file after large.bmp leaves a null picture.
TEST(PicturePreview, ShowsABitmapWithItsSizeAndDepthAndNotesAnythingElse) {
    QTemporaryDir dir;
    // Returns the path so that it can go straight to ShowFile; the local QFile closes on return,
    // which puts the bytes on disk before the preview reads them.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QBuffer small;
    small.open(QIODevice::WriteOnly);
    CatalogueFolder::Solid(3, 2, Qt::red).SaveToStream(small);
    QBuffer large;
    large.open(QIODevice::WriteOnly);
    CatalogueFolder::Solid(468, 60, Qt::blue).SaveToStream(large);

    TPicturePreview preview;
    preview.ShowFile(write("small.bmp", small.data()));
    EXPECT_EQ(preview.Description().toStdString(), "3 × 2 pixels, 24 bits per pixel");
    ASSERT_FALSE(preview.Picture().isNull());
    // Coordinates count from zero, so (2, 1) is the last pixel of the 3 × 2 picture; a row of 9
    // bytes is padded to 12 in a bitmap, and wrong padding would show here.
    EXPECT_EQ(preview.Picture().pixelColor(2, 1), QColor(Qt::red));

    preview.ShowFile(write("large.bmp", large.data()));
    EXPECT_EQ(preview.Description().toStdString(), "468 × 60 pixels, 24 bits per pixel");
    const QLabel* image = preview.findChild<QLabel*>("previewImage");
    ASSERT_NE(image, nullptr);
    EXPECT_LE(image->pixmap().width(), image->width()) << "scaled to fit";

    preview.ShowFile(write("readme.txt", "Read me first."));
    EXPECT_TRUE(preview.Picture().isNull());
    EXPECT_EQ(preview.Description().toStdString(), "Not a picture this program can read (Bitmap image is not valid)");

    // A folder leaves the description empty, while a path that does not exist gives the system's
    // reason.
    preview.ShowFile(dir.path());
    EXPECT_EQ(preview.Description().toStdString(), "");
    preview.ShowFile(dir.filePath("none.bmp"));
    EXPECT_EQ(preview.Description().toStdString(), "Cannot read this file: No such file or directory");
}
