#include "platform/BmpCodec.h"

#include "platform/Exceptions.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr qint64 kFileHeaderBytes = 14;
// The file header and the information header's own size field: enough to know how long the
// information header is.
constexpr qint64 kHeaderSizeFieldEnd = kFileHeaderBytes + 4;
constexpr qint64 kCoreHeaderBytes = 12;
constexpr qint64 kInfoHeaderBytes = 40;
// The bit-field masks of a 40-byte header follow it; longer headers carry them inside.
constexpr qint64 kMaskBytes = 12;
// Decoded pictures are 32-bit RGB: the pixel limit is measured in that form.
constexpr qint64 kDecodedPixelBytes = 4;

// The information header forms read: the core form, the ordinary form, the ordinary form with
// its masks inside (52 and 56 bytes, written by some image editors), and the two later forms.
constexpr std::array<qint64, 6> kHeaderSizes = {12, 40, 52, 56, 108, 124};

enum TCompression : quint32 { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

struct TBmpLayout {
    qint64 HeaderSize = 0;
    qint64 Width = 0;
    qint64 Height = 0;  // rows, whatever their order
    bool TopDown = false;
    int BitCount = 0;
    quint32 Compression = BI_RGB;
    qint64 MaskBytes = 0;  // masks stored after the header
    qint64 ColourCount = 0;
    qint64 ColourEntryBytes = 4;
    qint64 PixelDataSize = 0;

    qint64 TableOffset() const { return kFileHeaderBytes + HeaderSize + MaskBytes; }
    qint64 PixelOffset() const { return TableOffset() + ColourCount * ColourEntryBytes; }
    bool EmptyPicture() const { return Width == 0 || Height == 0; }
};

quint16 U16(const QByteArray& bytes, qint64 at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 U32(const QByteArray& bytes, qint64 at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
qint32 I32(const QByteArray& bytes, qint64 at) { return qFromLittleEndian<qint32>(bytes.constData() + at); }

// Bytes of one stored row: rows are padded to whole 32-bit words.
qint64 RowStride(qint64 width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

bool ValidBitCount(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

bool ValidCompression(quint32 compression, int bitCount) {
    switch (compression) {
        case BI_RGB: return true;
        case BI_RLE8: return bitCount == 8;
        case BI_RLE4: return bitCount == 4;
        case BI_BITFIELDS: return bitCount == 16 || bitCount == 32;
        default: return false;  // JPEG and PNG payloads are not bitmaps we can draw
    }
}

// Checks the signature and returns the information header's size; `bytes` holds at least the
// file header and the size field.
qint64 HeaderSizeOf(const QByteArray& bytes) {
    if (bytes.size() < kHeaderSizeFieldEnd || !bytes.startsWith("BM")) throw EInvalidGraphic();
    const qint64 size = U32(bytes, kFileHeaderBytes);
    if (std::find(kHeaderSizes.begin(), kHeaderSizes.end(), size) == kHeaderSizes.end()) throw EInvalidGraphic();
    return size;
}

// Reads the headers at the front of `bytes`, which holds at least the whole information header,
// and checks everything about them that does not need the bytes after it.
TBmpLayout ParseLayout(const QByteArray& bytes) {
    TBmpLayout layout;
    layout.HeaderSize = HeaderSizeOf(bytes);
    if (bytes.size() < kFileHeaderBytes + layout.HeaderSize) throw EInvalidGraphic();
    constexpr qint64 at = kFileHeaderBytes;
    int planes = 0;
    qint64 signedHeight = 0;
    quint32 sizeImage = 0;
    quint32 coloursUsed = 0;
    if (layout.HeaderSize == kCoreHeaderBytes) {
        // The core form: 16-bit unsigned sizes, no compression, 3-byte colour entries.
        layout.Width = U16(bytes, at + 4);
        signedHeight = U16(bytes, at + 6);
        planes = U16(bytes, at + 8);
        layout.BitCount = U16(bytes, at + 10);
        layout.ColourEntryBytes = 3;
    } else {
        layout.Width = I32(bytes, at + 4);
        signedHeight = I32(bytes, at + 8);
        planes = U16(bytes, at + 12);
        layout.BitCount = U16(bytes, at + 14);
        layout.Compression = U32(bytes, at + 16);
        sizeImage = U32(bytes, at + 20);
        coloursUsed = U32(bytes, at + 32);
    }
    if (planes != 1 || !ValidBitCount(layout.BitCount) || !ValidCompression(layout.Compression, layout.BitCount) ||
        layout.Width < 0)
        throw EInvalidGraphic();
    layout.TopDown = signedHeight < 0;
    layout.Height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (!layout.EmptyPicture() && layout.Width > kMaxBitmapPixelBytes / kDecodedPixelBytes / layout.Height)
        throw EInvalidGraphic();

    if (layout.Compression == BI_BITFIELDS && layout.HeaderSize == kInfoHeaderBytes) layout.MaskBytes = kMaskBytes;
    layout.ColourCount = coloursUsed;
    if (coloursUsed == 0 && layout.BitCount <= 8) layout.ColourCount = qint64(1) << layout.BitCount;
    // Bounded by the dimension check above, so the product cannot overflow.
    layout.PixelDataSize =
        sizeImage != 0 ? qint64(sizeImage) : RowStride(layout.Width, layout.BitCount) * layout.Height;
    return layout;
}

// One colour channel of a 16- or 32-bit pixel, widened to 8 bits with rounding.
struct TChannel {
    quint32 Mask = 0;
    int Shift = 0;
    quint64 Max = 0;

    explicit TChannel(quint32 mask) : Mask(mask), Shift(mask ? std::countr_zero(mask) : 0), Max(mask >> Shift) {}
    int Level(quint32 pixel) const {
        if (Max == 0) return 0;
        return int(((quint64(pixel & Mask) >> Shift) * 255 + Max / 2) / Max);
    }
};

struct TPixelFormat {
    int BitCount = 0;
    std::vector<QRgb> Palette;  // 2^bits entries for indexed pixels
    std::array<TChannel, 3> Channels{TChannel(0), TChannel(0), TChannel(0)};
};

std::array<quint32, 3> MasksOf(const QByteArray& entry, const TBmpLayout& layout) {
    if (layout.Compression == BI_BITFIELDS) {
        const qint64 at = kFileHeaderBytes + kInfoHeaderBytes;  // after or inside the header
        return {U32(entry, at), U32(entry, at + 4), U32(entry, at + 8)};
    }
    if (layout.BitCount == 16) return {0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

TPixelFormat PixelFormatOf(const QByteArray& entry, const TBmpLayout& layout) {
    TPixelFormat format;
    format.BitCount = layout.BitCount;
    if (layout.BitCount <= 8) {
        // Indices past the stored colours draw black; colours past 2^bits are never indexed.
        format.Palette.assign(size_t(1) << layout.BitCount, qRgb(0, 0, 0));
        const qint64 stored = std::min<qint64>(layout.ColourCount, qint64(format.Palette.size()));
        const auto* table = reinterpret_cast<const uchar*>(entry.constData() + layout.TableOffset());
        for (qint64 i = 0; i < stored; ++i) {
            const uchar* colour = table + i * layout.ColourEntryBytes;
            format.Palette[size_t(i)] = qRgb(colour[2], colour[1], colour[0]);
        }
    } else if (layout.BitCount != 24) {
        const auto masks = MasksOf(entry, layout);
        format.Channels = {TChannel(masks[0]), TChannel(masks[1]), TChannel(masks[2])};
    }
    return format;
}

void DecodeRow(const uchar* row, QRgb* out, qint64 width, const TPixelFormat& format) {
    const int bits = format.BitCount;
    switch (bits) {
        case 1:
        case 4:
        case 8: {
            const unsigned indexMask = (1u << bits) - 1;
            for (qint64 x = 0; x < width; ++x) {
                const qint64 bit = x * bits;
                const int shift = 8 - bits - int(bit % 8);
                out[x] = format.Palette[(row[bit / 8] >> shift) & indexMask];
            }
            break;
        }
        case 24:
            for (qint64 x = 0; x < width; ++x) out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            break;
        default: {
            const auto& [red, green, blue] = format.Channels;
            for (qint64 x = 0; x < width; ++x) {
                const quint32 pixel =
                    bits == 16 ? qFromLittleEndian<quint16>(row + 2 * x) : qFromLittleEndian<quint32>(row + 4 * x);
                out[x] = qRgb(red.Level(pixel), green.Level(pixel), blue.Level(pixel));
            }
            break;
        }
    }
}

QRgb* RowOf(QImage& image, const TBmpLayout& layout, qint64 storedRow) {
    const qint64 y = layout.TopDown ? storedRow : layout.Height - 1 - storedRow;
    return reinterpret_cast<QRgb*>(image.scanLine(int(y)));
}

void DecodeRows(const uchar* data, qint64 size, const TBmpLayout& layout, const TPixelFormat& format, QImage& image) {
    const qint64 stride = RowStride(layout.Width, layout.BitCount);
    std::vector<uchar> partialRow(size_t(stride), 0);
    for (qint64 r = 0; r < layout.Height; ++r) {
        const qint64 offset = r * stride;
        if (offset + stride <= size) {
            DecodeRow(data + offset, RowOf(image, layout, r), layout.Width, format);
            continue;
        }
        // Missing bytes of a cut entry read as zero.
        std::fill(partialRow.begin(), partialRow.end(), uchar(0));
        if (offset < size) std::memcpy(partialRow.data(), data + offset, size_t(size - offset));
        DecodeRow(partialRow.data(), RowOf(image, layout, r), layout.Width, format);
    }
}

// Expands run-length data into one colour index per pixel, stored rows in file order. Pixels no
// run reaches keep index 0, as missing bytes do. Runs and deltas that leave a row or the picture
// are clipped; the data ends at an end-of-bitmap code or when the bytes run out.
std::vector<uchar> ExpandRunLength(const uchar* data, qint64 size, const TBmpLayout& layout) {
    const qint64 width = layout.Width;
    const qint64 height = layout.Height;
    const bool nibbles = layout.BitCount == 4;
    std::vector<uchar> indices(size_t(width * height), 0);
    qint64 x = 0;
    qint64 y = 0;
    auto put = [&](uchar index) {
        if (x < width) indices[size_t(y * width + x)] = index;
        ++x;
    };
    qint64 at = 0;
    while (y < height && at + 2 <= size) {
        const int count = data[at];
        const int code = data[at + 1];
        at += 2;
        if (count > 0) {  // `count` pixels of one index, or of two alternating nibbles
            const qint64 start = x;
            for (int i = 0; i < count && start + i < width; ++i)
                indices[size_t(y * width + start + i)] =
                    nibbles ? uchar(i % 2 == 0 ? code >> 4 : code & 0x0F) : uchar(code);
            x = start + count;
            continue;
        }
        if (code == 0) {  // end of line
            x = 0;
            ++y;
        } else if (code == 1) {  // end of bitmap
            break;
        } else if (code == 2) {  // delta: move on by columns and stored rows
            if (at + 2 > size) break;
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {  // absolute run of `code` pixels, padded to a 16-bit word
            const qint64 bytes = nibbles ? (code + 1) / 2 : code;
            for (int i = 0; i < code; ++i) {
                const qint64 source = at + (nibbles ? i / 2 : i);
                if (source >= size) return indices;
                const uchar byte = data[source];
                put(nibbles ? uchar(i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
            }
            at += (bytes + 1) / 2 * 2;
        }
    }
    return indices;
}

void DecodeRunLength(const uchar* data, qint64 size, const TBmpLayout& layout, const TPixelFormat& format,
                     QImage& image) {
    const std::vector<uchar> indices = ExpandRunLength(data, size, layout);
    for (qint64 r = 0; r < layout.Height; ++r) {
        QRgb* out = RowOf(image, layout, r);
        const uchar* row = indices.data() + r * layout.Width;
        for (qint64 x = 0; x < layout.Width; ++x) out[x] = format.Palette[row[x]];
    }
}

template <typename T>
void Put(QByteArray& bytes, qint64 at, T value) {
    qToLittleEndian<T>(value, bytes.data() + at);
}

}  // namespace

QByteArray ReadBmpEntry(QIODevice& stream) {
    // The headers are looked at without moving on, so the entry is then read in one go.
    const TBmpEntryExtent extent =
        LocateBmpEntry([&stream](qint64 offset, qint64 count) { return stream.peek(offset + count).mid(offset); },
                       stream.bytesAvailable());
    QByteArray entry = stream.read(extent.Length);
    if (entry.size() < extent.Head.size()) throw EInvalidGraphic();
    return entry;
}

TBmpEntryExtent LocateBmpEntry(const std::function<QByteArray(qint64, qint64)>& read, qint64 available) {
    auto exactly = [&](qint64 offset, qint64 count) {
        if (count > available - offset) throw EInvalidGraphic();
        QByteArray bytes = read(offset, count);
        if (bytes.size() != count) throw EInvalidGraphic();
        return bytes;
    };
    const qint64 headerSize = HeaderSizeOf(exactly(0, kHeaderSizeFieldEnd));
    const TBmpLayout layout = ParseLayout(exactly(0, kFileHeaderBytes + headerSize));
    // Masks and colour table must be there in full; the pixel data may be cut short.
    TBmpEntryExtent extent;
    extent.Head = exactly(0, layout.PixelOffset());
    extent.Length = layout.PixelOffset() + std::min(layout.PixelDataSize, available - layout.PixelOffset());
    return extent;
}

QByteArray BmpFileAsEntry(const QByteArray& file) {
    auto slice = [](const QByteArray& bytes) {
        return [&bytes](qint64 offset, qint64 count) {
            return bytes.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(count));
        };
    };
    const TBmpEntryExtent headers = LocateBmpEntry(slice(file), file.size());
    const qint64 head = headers.Head.size();
    constexpr qint64 kPixelOffsetField = 10;
    const qint64 stated = qFromLittleEndian<quint32>(file.constData() + kPixelOffsetField);
    // Pixels said to lie inside the headers, or past the file's end, follow the colour table.
    const qint64 pixelsAt = stated > head && stated < file.size() ? stated : head;
    QByteArray entry = headers.Head + file.mid(static_cast<qsizetype>(pixelsAt));
    entry.truncate(static_cast<qsizetype>(LocateBmpEntry(slice(entry), entry.size()).Length));
    constexpr qint64 kSizeField = 2;
    qToLittleEndian<quint32>(static_cast<quint32>(entry.size()), entry.data() + kSizeField);
    qToLittleEndian<quint32>(static_cast<quint32>(head), entry.data() + kPixelOffsetField);
    return entry;
}

QSize BmpEntrySize(const QByteArray& entry) {
    const TBmpLayout layout = ParseLayout(entry);
    if (entry.size() < layout.PixelOffset()) throw EInvalidGraphic();
    if (layout.EmptyPicture()) return QSize(0, 0);
    // A row of 32-bit pixels must fit the image type's 31-bit row size in bits.
    if (layout.Width > (qint64(1) << 26) - 1) throw EInvalidGraphic();
    return QSize(int(layout.Width), int(layout.Height));
}

bool BmpEntryCut(const QByteArray& entry) {
    const TBmpLayout layout = ParseLayout(entry);
    return entry.size() < layout.PixelOffset() + layout.PixelDataSize;
}

QByteArray BmpEntryStatingItsPixels(const QByteArray& entry) {
    const TBmpLayout layout = ParseLayout(entry);
    constexpr qint64 kSizeImageField = kFileHeaderBytes + 20;
    if (layout.HeaderSize < kInfoHeaderBytes || entry.size() < layout.PixelOffset()) return entry;
    QByteArray stated = entry;
    qToLittleEndian<quint32>(static_cast<quint32>(entry.size() - layout.PixelOffset()),
                             stated.data() + kSizeImageField);
    return stated;
}

QImage DecodeBmpEntry(const QByteArray& entry) {
    const TBmpLayout layout = ParseLayout(entry);
    if (entry.size() < layout.PixelOffset()) throw EInvalidGraphic();
    if (layout.EmptyPicture()) return {};

    const TPixelFormat format = PixelFormatOf(entry, layout);
    const auto* pixels = reinterpret_cast<const uchar*>(entry.constData() + layout.PixelOffset());
    const qint64 pixelBytes = std::min(layout.PixelDataSize, entry.size() - layout.PixelOffset());
    QImage image(int(layout.Width), int(layout.Height), QImage::Format_RGB32);
    // Within the byte limit QImage still refuses rows of more than 2^31 bits.
    if (image.isNull()) throw EInvalidGraphic();
    if (layout.Compression == BI_RLE8 || layout.Compression == BI_RLE4)
        DecodeRunLength(pixels, pixelBytes, layout, format, image);
    else
        DecodeRows(pixels, pixelBytes, layout, format, image);
    return image;
}

QByteArray EncodeBmp24(const QImage& image) {
    if (image.isNull()) return {};
    const qint64 width = image.width();
    const qint64 height = image.height();
    // A picture the reader would refuse is not written: it would cost every picture after it.
    if (width > kMaxBitmapPixelBytes / kDecodedPixelBytes / height) throw EInvalidGraphic();
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const qint64 stride = RowStride(width, 24);
    const qint64 imageBytes = stride * height;
    const qint64 offset = kFileHeaderBytes + kInfoHeaderBytes;

    QByteArray entry(offset + imageBytes, '\0');
    entry[0] = 'B';
    entry[1] = 'M';
    Put<quint32>(entry, 2, quint32(entry.size()));
    Put<quint32>(entry, 10, quint32(offset));
    constexpr qint64 at = kFileHeaderBytes;
    Put<quint32>(entry, at, quint32(kInfoHeaderBytes));
    Put<qint32>(entry, at + 4, qint32(width));
    Put<qint32>(entry, at + 8, qint32(height));  // positive: bottom-up rows
    Put<quint16>(entry, at + 12, 1);
    Put<quint16>(entry, at + 14, 24);
    Put<quint32>(entry, at + 16, BI_RGB);
    Put<quint32>(entry, at + 20, quint32(imageBytes));

    for (qint64 y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(int(y)));
        auto* to = reinterpret_cast<uchar*>(entry.data()) + offset + (height - 1 - y) * stride;
        for (qint64 x = 0; x < width; ++x) {
            to[3 * x] = uchar(qBlue(from[x]));
            to[3 * x + 1] = uchar(qGreen(from[x]));
            to[3 * x + 2] = uchar(qRed(from[x]));
        }
    }
    return entry;
}
