/*
 * Shows a chosen picture file as a small image with one line of text beneath it. ShowFile first
 * wipes the last result, then reads the whole file, decodes it and fills the two labels. When
 * reading or decoding fails, the picture stays null and the text gives the reason.
 */
#include "platform/PicturePreview.h"

#include "platform/BmpCodec.h"
#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QtEndian>

namespace {

constexpr int kPreviewSide = 180;

// Bits per pixel from the information header (the core form keeps them 10 bytes in, the others
// 14), once the entry has been read as a bitmap.
int BitsPerPixel(const QByteArray& entry) {
    // The information header follows the 14-byte file header and begins with its own length. A
    // length of 12 puts the depth at byte 24, a length of 40 at byte 28.
    const auto* bytes = reinterpret_cast<const uchar*>(entry.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes + 14);
    return qFromLittleEndian<quint16>(bytes + 14 + (headerSize == 12 ? 10 : 14));
}

}  // namespace

TPicturePreview::TPicturePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picturePreview"));
    auto* layout = new QVBoxLayout(this);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("previewImage"));
    image_->setFixedSize(kPreviewSide, kPreviewSide);
    image_->setAlignment(Qt::AlignCenter);
    image_->setFrameShape(QFrame::StyledPanel);
    description_ = new QLabel(this);
    description_->setObjectName(QStringLiteral("previewDescription"));
    // Error messages land in this label; as plain text, angle brackets in them are shown as
    // written and not taken for markup.
    description_->setTextFormat(Qt::PlainText);
    description_->setWordWrap(true);
    description_->setFixedWidth(kPreviewSide);
    layout->addWidget(image_);
    layout->addWidget(description_);
    layout->addStretch();
}

QString TPicturePreview::Description() const { return description_->text(); }

void TPicturePreview::ShowFile(const QString& path) {
    picture_ = QImage();
    image_->clear();
    description_->clear();
    if (path.isEmpty() || QFileInfo(path).isDir()) return;
    const TFileBytes file = ReadFileBytes(path, kMaxBitmapFileBytes);
    if (!file.Error.isEmpty()) {
        description_->setText(QStringLiteral("Cannot read this file: %1").arg(file.Error));
        return;
    }
    const QByteArray& bytes = file.Bytes;
    try {
        const QSize size = BmpEntrySize(bytes);
        // Decoding comes before BitsPerPixel, which reads its offsets without checking the length.
        // If it raises, picture_ keeps the null set above.
        picture_ = DecodeBmpEntry(bytes);
        description_->setText(QStringLiteral("%1 × %2 pixels, %3 bits per pixel")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(BitsPerPixel(bytes)));
    } catch (const EInvalidGraphic& e) {
        description_->setText(QStringLiteral("Not a picture this program can read (%1)").arg(e.Message()));
        return;
    }
    // Only the shown copy is shrunk, with its shape kept: 400 × 200 appears as 180 × 90, while
    // picture_ stays at full size.
    if (!picture_.isNull())
        image_->setPixmap(QPixmap::fromImage(
            picture_.width() > kPreviewSide || picture_.height() > kPreviewSide
                ? picture_.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : picture_));
}
