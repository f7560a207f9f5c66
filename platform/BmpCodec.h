#pragma once
// The BMP entry form of a bitmap, as image strips and picture files hold it: a 14-byte file
// header, an information header (12-byte core form; 40, 108 or 124 bytes, and the 52- and 56-byte
// forms that carry the masks inside a 40-byte header), bit-field masks where present, a colour
// table and the pixel rows. An entry's length comes from its own headers; the file header's size
// and pixel offset fields are not used: the pixels follow the colour table.
//
// Pictures 0 pixels wide or high are valid and empty. Pixels that run-length data never reaches,
// like pixel bytes missing from a cut entry, take colour index 0 (black for 16 to 32 bits); an
// index past the stored colours is black. Runs and deltas that leave a row or the picture are
// dropped, never wrapped to the next row.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <functional>

class QIODevice;

// The largest pixel buffer a header may ask for: a catalogue picture is a few hundred pixels on
// a side, so anything near this is a corrupt header, not a picture.
constexpr qint64 kMaxBitmapPixelBytes = 256LL * 1024 * 1024;
// The largest picture file read whole: its largest pixel buffer, with room for its headers.
constexpr qint64 kMaxBitmapFileBytes = kMaxBitmapPixelBytes + 64 * 1024;

// Reads one whole entry from the stream's position and leaves the stream at the byte after it.
// The pixel data read is never longer than the bytes remaining. Raises EInvalidGraphic
// ("Bitmap image is not valid") for an entry that is not a bitmap.
QByteArray ReadBmpEntry(QIODevice& stream);

// Where the entry that starts a region of a file ends, read through `read(offset, count)` with
// `available` bytes from the entry's start: its headers, masks and colour table, which must be
// there in full, and its length, which takes in as much of its pixel data as there is. Raises
// EInvalidGraphic for an entry that is not a bitmap.
struct TBmpEntryExtent {
    QByteArray Head;
    qint64 Length = 0;
};
TBmpEntryExtent LocateBmpEntry(const std::function<QByteArray(qint64 offset, qint64 count)>& read, qint64 available);

// The picture's size from the entry's headers, which it checks as the decoder would: an entry
// that passes decodes without an error. Raises EInvalidGraphic for an entry that is not a bitmap.
QSize BmpEntrySize(const QByteArray& entry);

// Whether the entry holds fewer pixel bytes than its headers give (a cut entry, read with its
// missing pixels black). Raises EInvalidGraphic for an entry that is not a bitmap.
bool BmpEntryCut(const QByteArray& entry);
// The entry with its stated pixel size (the info header's image size) set to the pixel bytes it
// holds, so that it is no longer cut short; an entry whose header has no such field is returned
// as it is.
QByteArray BmpEntryStatingItsPixels(const QByteArray& entry);

// Decodes the bytes of one entry into 32-bit RGB pixels; missing pixel bytes read as zero.
// Raises EInvalidGraphic for an entry that is not a bitmap.
QImage DecodeBmpEntry(const QByteArray& entry);

// A BMP file as a strip entry: the pixels taken from where its file header says they lie (a file
// may leave a gap after its colour table), and the file header's size and pixel offset fields
// set to the bytes of the entry, so that the entries of a strip chain. Raises EInvalidGraphic
// for a file that is not a bitmap.
QByteArray BmpFileAsEntry(const QByteArray& file);

// One entry of 24-bit bottom-up rows for the pixels, with correct sizes in its headers.
QByteArray EncodeBmp24(const QImage& image);
