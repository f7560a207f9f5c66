// The public BMP conformance files: good files decode to their reference pixels and are written
// back unchanged; questionable and bad files are either read or refused as not a bitmap, never
// anything worse.

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The path starts at the source directory compiled into the program, so the tests do not depend on
// the working directory.
QString SuitePath(const QString& relative) {
    return QStringLiteral(DISCBROWSER_SOURCE_DIR "/tests/data/bmpsuite/") + relative;
}

// "g/pal8.bmp" and the like, in name order.
std::vector<std::string> SuiteFiles(const QString& folder) {
    // A folder that does not exist gives an empty list, not an error.
    std::vector<std::string> files;
    const QStringList names = QDir(SuitePath(folder)).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    for (const QString& name : names) files.push_back((folder + u'/' + name).toStdString());
    return files;
}

// Test names may hold only letters, digits and underscores, so "g/pal8.bmp" becomes "g_pal8_bmp".
// Names must also stay unique after the replacement.
std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

QByteArray FileBytes(const std::string& relative) {
    QFile file(SuitePath(QString::fromStdString(relative)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 16-bit channels are widened from 5 or 6 bits, and decoders round that differently.
int ChannelTolerance(const std::string& file) { return file.starts_with("g/rgb16") ? 2 : 0; }

}  // namespace

// The parameterised tests below get their cases from folder listings, so missing files would mean
// missing cases. This test turns that into a failure.
TEST(BmpSuite, IsPresent) {
    EXPECT_GE(SuiteFiles(QStringLiteral("g")).size(), 20u);
    EXPECT_FALSE(SuiteFiles(QStringLiteral("q")).empty());
    EXPECT_FALSE(SuiteFiles(QStringLiteral("b")).empty());
}

class GoodBmp : public testing::TestWithParam<std::string> {};

TEST_P(GoodBmp, DecodesToTheReferencePixelsAndIsWrittenBackUnchanged) {
    const std::string file = GetParam();
    const QByteArray bytes = FileBytes(file);
    ASSERT_FALSE(bytes.isEmpty());
    // Only the last suffix is removed: "g/pal8.bmp" is compared with "ref/g/pal8.png".
    const QString name = QFileInfo(QString::fromStdString(file)).completeBaseName();
    // Converted to plain RGB so that references with a palette or other depths compare by colour.
    // A file that failed to load stays null and is caught below.
    const QImage reference =
        QImage(SuitePath(QStringLiteral("ref/g/%1.png").arg(name))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull());

    QBuffer stream;
    stream.setData(bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    EXPECT_TRUE(stream.atEnd()) << "the entry's own headers give the file's length";
    // The loops below use the reference's size to read both images, so the test must stop if the
    // sizes differ.
    ASSERT_EQ(bitmap.Image().size(), reference.size());

    // A 5-bit value of 3 widens to 24 by repeating its bits and to 25 by rounding 3 * 255 / 31,
    // and both are acceptable. Other files must match exactly.
    const int tolerance = ChannelTolerance(file);
    int wrong = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb got = bitmap.Image().pixel(x, y);
            const QRgb want = reference.pixel(x, y);
            const bool close = std::abs(qRed(got) - qRed(want)) <= tolerance &&
                               std::abs(qGreen(got) - qGreen(want)) <= tolerance &&
                               std::abs(qBlue(got) - qBlue(want)) <= tolerance;
            // The counter rises for each wrong pixel but for no good one, and only the first three
            // are printed, so a badly decoded file does not flood the log.
            if (!close && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << (got & 0xFFFFFF) << " instead of "
                              << (want & 0xFFFFFF);
        }
    }
    EXPECT_EQ(wrong, 0);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    bitmap.SaveToStream(out);
    EXPECT_EQ(out.data(), bytes);
}

// Each file becomes a test of its own, named by TestName, so a failure points to the file.
INSTANTIATE_TEST_SUITE_P(Suite, GoodBmp, testing::ValuesIn(SuiteFiles(QStringLiteral("g"))), TestName);

// Kept apart from GoodBmp because these files have no required pixels: being read and being
// refused both count as a pass.
class OtherBmp : public testing::TestWithParam<std::string> {};

// Any other exception fails the test through the framework; sanitizers catch the rest.
TEST_P(OtherBmp, IsReadOrRefusedAsNotABitmap) {
    const QByteArray bytes = FileBytes(GetParam());
    ASSERT_FALSE(bytes.isEmpty());
    QBuffer stream;
    stream.setData(bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    TBitmap bitmap;
    try {
        bitmap.LoadFromStream(stream);
        EXPECT_LE(stream.pos(), bytes.size());
        // The outcome goes into the test report only and does not decide the result.
        RecordProperty("outcome", QStringLiteral("read %1x%2").arg(bitmap.Width()).arg(bitmap.Height()).toStdString());
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Bitmap image is not valid"));
        // The bitmap was empty before the load, and a refused file must not leave a partial
        // picture in it.
        EXPECT_TRUE(bitmap.Empty());
        RecordProperty("outcome", "refused");
    }
}

INSTANTIATE_TEST_SUITE_P(Questionable, OtherBmp, testing::ValuesIn(SuiteFiles(QStringLiteral("q"))), TestName);
INSTANTIATE_TEST_SUITE_P(Bad, OtherBmp, testing::ValuesIn(SuiteFiles(QStringLiteral("b"))), TestName);
