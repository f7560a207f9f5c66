/*
 * Holds a picture as decoded pixels, as the BMP entry it was read from, or both, and decodes the
 * entry only when pixels are needed. The entry is either bytes in memory or a place in a shared
 * source. While it is kept, a save can write it back unchanged; MutableImage and SetSize decode it
 * first and then drop it, since the pixels may differ from then on. The canvas works on its owning
 * bitmap, reading through Image and drawing through MutableImage.
 */
#include "platform/Bitmap.h"

#include "platform/BmpCodec.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"
#include "platform/PictureSource.h"

#include <QFontMetrics>
#include <QHash>
#include <QIODevice>
#include <QPainter>
#include <algorithm>

namespace {

// Draw walks scan lines as 32-bit QRgb values, so images handed in are converted to this format
// first.
constexpr QImage::Format kPixelFormat = QImage::Format_RGB32;

QImage ToPixelFormat(const QImage& image) {
    if (image.isNull() || image.format() == kPixelFormat) return image;
    return image.convertToFormat(kPixelFormat);
}

}  // namespace

QFont TCanvas::TFont::ToQFont() const { return DesignedFont(Name, Height, Bold); }

void TCanvas::FillRect(const QRect& rect) {
    QImage& image = owner_->MutableImage();
    if (image.isNull()) return;
    QPainter painter(&image);
    painter.fillRect(rect, Brush.Color);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    QImage& image = owner_->MutableImage();
    if (image.isNull()) return;
    const QFont font = Font.ToQFont();
    const QFontMetrics metrics(font);
    QPainter painter(&image);
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Brush.Color);
    painter.setFont(font);
    painter.setPen(Font.Color);
    // drawText places the baseline, not the top: with y = 20 and an ascent of 9 the text is drawn
    // at 29, inside the cell filled above.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

int TCanvas::TextWidth(const QString& text) const { return QFontMetrics(Font.ToQFont()).horizontalAdvance(text); }

int TCanvas::TextHeight(const QString&) const { return QFontMetrics(Font.ToQFont()).height(); }

QColor TCanvas::Pixel(int x, int y) const {
    const QImage& image = owner_->Image();
    if (!image.valid(x, y)) return {};
    return QColor(image.pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, const QColor& color) {
    QImage& image = owner_->MutableImage();
    if (image.valid(x, y)) image.setPixel(x, y, color.rgb());
}

void TCanvas::Draw(int x, int y, const TBitmap& source) {
    // Returns before MutableImage is called, so drawing nothing leaves the target's entry in
    // place.
    if (source.Empty()) return;
    QImage& target = owner_->MutableImage();
    if (target.isNull()) return;
    const QImage& pixels = source.Image();
    // Clipped to the target: a source 10 wide drawn at x = -3 fills columns 0 to 6 from its own
    // columns 3 to 9. The loops include right and bottom, which in a QRect are the last pixels
    // inside.
    const QRect area = QRect(x, y, pixels.width(), pixels.height()).intersected(target.rect());
    if (area.isEmpty()) return;
    const bool keyed = source.Transparent && source.TransparentColor.isValid();
    // The top byte of an RGB32 pixel carries no colour, so it is set on both sides and the
    // comparison rests on colour alone.
    const QRgb key = source.TransparentColor.rgb() | 0xFF000000u;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(row - y));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(row));
        for (int column = area.left(); column <= area.right(); ++column) {
            const QRgb pixel = from[column - x] | 0xFF000000u;
            if (!keyed || pixel != key) to[column] = pixel;
        }
    }
}

void TCanvas::StretchDraw(const QRect& destination, const TBitmap& source) {
    if (source.Empty()) return;
    QImage& target = owner_->MutableImage();
    if (target.isNull()) return;
    QPainter painter(&target);
    // The colour key plays no part here: pixels of the transparent colour are drawn too.
    painter.drawImage(destination, source.Image());
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::TBitmap(const QImage& image) : image_(ToPixelFormat(image)) {}

// The canvas is left out because it points at its owner; the copy makes its own when asked. Pixels
// and entry bytes are shared until one side writes, so a copy is cheap.
TBitmap::TBitmap(const TBitmap& other)
    : Transparent(other.Transparent),
      TransparentColor(other.TransparentColor),
      image_(other.image_),
      decoded_(other.decoded_),
      entrySize_(other.entrySize_),
      entry_(other.entry_),
      source_(other.source_),
      sourceOffset_(other.sourceOffset_),
      sourceLength_(other.sourceLength_) {}

TCanvas& TBitmap::MadeCanvas() const {
    // The canvas draws on this very bitmap; a const bitmap's canvas only measures and reads.
    if (!canvas_) canvas_.reset(new TCanvas(const_cast<TBitmap*>(this)));
    return *canvas_;
}

const QImage& TBitmap::Image() const {
    Decode();
    return image_;
}

// After either failure the black picture keeps the entry's size and counts as decoded, so the
// entry is not tried again at each drawing.
void TBitmap::Decode() const {
    if (decoded_) return;
    // The entry's headers were checked when it was read, so its pixels decode, unless its file
    // changed on disk since: then the picture is black rather than wrong or missing.
    try {
        image_ = DecodeBmpEntry(EntryBytes());
    } catch (const EInvalidGraphic&) {
        image_ = QImage(entrySize_, kPixelFormat);
        image_.fill(Qt::black);
    } catch (const EFileReadError&) {
        // Drawing goes on; a save reads the entry again and reports the file.
        image_ = QImage(entrySize_, kPixelFormat);
        image_.fill(Qt::black);
    }
    decoded_ = true;
}

// Bytes in memory come first; a source is read anew at each call, and nothing of it is kept.
QByteArray TBitmap::EntryBytes() const {
    if (!entry_.isEmpty() || !source_) return entry_;
    return source_->ReadAt(sourceOffset_, sourceLength_);
}

void TBitmap::DropEntry() {
    entry_.clear();
    source_.reset();
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) Assign(other);
    return *this;
}

void TBitmap::SetSize(int width, int height) {
    // Decoding must come before the entry is dropped, or the pixels to be kept would be lost.
    Decode();
    DropEntry();
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == image_.width() && height == image_.height()) return;
    if (width == 0 || height == 0) {
        image_ = QImage();
        return;
    }
    // Going from 10 by 10 to 15 by 10 keeps columns 0 to 9 and leaves 10 to 14 white.
    QImage resized(width, height, kPixelFormat);
    resized.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
}

// With the entry gone, DropDecoded can no longer discard the pixels the caller is about to change.
QImage& TBitmap::MutableImage() {
    Decode();
    DropEntry();
    return image_;
}

void TBitmap::SetImage(const QImage& image) {
    decoded_ = true;
    DropEntry();
    image_ = ToPixelFormat(image);
}

// Copies the same members as the copy constructor; a new member that belongs to the picture has to
// be added to both. An existing canvas stays, with its brush and font.
void TBitmap::Assign(const TBitmap& other) {
    if (this == &other) return;
    image_ = other.image_;
    decoded_ = other.decoded_;
    entrySize_ = other.entrySize_;
    entry_ = other.entry_;
    source_ = other.source_;
    sourceOffset_ = other.sourceOffset_;
    sourceLength_ = other.sourceLength_;
    Transparent = other.Transparent;
    TransparentColor = other.TransparentColor;
}

void TBitmap::Clear() {
    image_ = QImage();
    decoded_ = true;
    DropEntry();
    Transparent = false;
    TransparentColor = QColor();
}

void TBitmap::LoadFromStream(QIODevice& stream) {
    if (stream.bytesAvailable() <= 0) {
        image_ = QImage();
        decoded_ = true;
        entry_.clear();
        return;
    }
    // A raise from either call leaves the bitmap untouched, as its members are first written after
    // both have returned.
    QByteArray entry = ReadBmpEntry(stream);
    entrySize_ = BmpEntrySize(entry);
    image_ = QImage();
    decoded_ = false;
    // Has to precede the next line, since it would clear the new entry as well.
    DropEntry();
    entry_ = std::move(entry);
}

QByteArray TBitmap::SavedBytes() const {
    // An entry of an empty picture (0 pixels wide or high) is written back as read, so that a
    // strip keeps one entry per record.
    if (!HasEntry()) return EncodeBmp24(Image());
    const QByteArray entry = EntryBytes();
    // A file cut short on disk since the entry was read: write the picture as it is shown.
    if (source_ && entry.size() != sourceLength_) return EncodeBmp24(Image());
    return entry;
}

// Tries the cheapest key first: a source's place is hashed without reading the file, then the
// entry's bytes, then the pixels.
size_t TBitmap::ContentKey(size_t seed) const {
    if (source_) return qHashMulti(seed, source_.get(), sourceOffset_, sourceLength_);
    if (!entry_.isEmpty()) return qHash(entry_, seed);
    const QImage& image = Image();
    if (image.isNull()) return qHash(0, seed);
    // Width and height are hashed too, because 2 by 8 and 4 by 4 pixels both fill 64 bytes.
    return qHashMulti(seed, image.width(), image.height(),
                      qHashBits(image.constBits(), size_t(image.sizeInBytes()), seed));
}

void TBitmap::SaveToStream(QIODevice& stream) const {
    const QByteArray entry = SavedBytes();
    if (entry.isEmpty()) return;
    if (stream.write(entry) != entry.size()) throw EWriteError(QStringLiteral("Stream write error"));
}

// Pixels without an entry are the only copy and stay. Once dropped, size questions are answered
// from entrySize_.
void TBitmap::DropDecoded() const {
    if (!decoded_ || !HasEntry() || image_.isNull()) return;
    image_ = QImage();
    decoded_ = false;
}

// A picture no longer tied to a source is left alone: it was drawn on or replaced, and the
// rewritten file must not become its entry.
void TBitmap::Relocated(const std::shared_ptr<const TPictureSource>& source, qint64 offset, qint64 length) const {
    if (!source_) return;
    source_ = source;
    sourceOffset_ = offset;
    sourceLength_ = length;
}

// Reads nothing yet: the size in the entry answers Width, Height and Empty until the pixels are
// decoded. Transparency stays as it was.
void TBitmap::LoadFromEntry(const TPictureEntry& entry) {
    image_ = QImage();
    decoded_ = false;
    entrySize_ = entry.Size;
    DropEntry();
    source_ = entry.Source;
    sourceOffset_ = entry.Offset;
    sourceLength_ = entry.Length;
}
