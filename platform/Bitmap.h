#pragma once
// The system's bitmap: a picture with an empty state, a transparent colour and a canvas.
// Pixels live in a QImage of 32-bit RGB; the canvas draws the way the views compose their
// elements (filled rectangles, text on an opaque background, other bitmaps with a colour key).

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;
class TPictureSource;
class TBitmap;

class TCanvas {
public:
    struct TBrush {
        QColor Color = Qt::white;
    };
    struct TFont {
        QString Name = QStringLiteral("MS Sans Serif");
        int Height = 11;  // character height in pixels
        bool Bold = false;
        QColor Color = Qt::black;
        QFont ToQFont() const;
    };

    TBrush Brush;
    TFont Font;

    // Fills the rectangle (right and bottom edges excluded) with the brush colour.
    void FillRect(const QRect& rect);
    // Writes the text with its cell's top-left corner at (x, y), on an opaque background of the
    // brush colour as wide as the text and as high as the font's line.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // The pixel's colour; outside the bitmap, an invalid colour.
    QColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, const QColor& color);
    // Copies the bitmap with its top-left corner at (x, y); pixels of its transparent colour are
    // skipped when it is transparent.
    void Draw(int x, int y, const TBitmap& source);
    // Copies the source rectangle of a bitmap into the destination rectangle, scaling it.
    void StretchDraw(const QRect& destination, const TBitmap& source);

private:
    friend class TBitmap;
    explicit TCanvas(TBitmap* owner) : owner_(owner) {}
    TBitmap* owner_;
};

// Where a picture read from a source lies, and its size: all that a picture read and not yet
// drawn needs. No source: no such picture.
struct TPictureEntry {
    std::shared_ptr<const TPictureSource> Source;
    qint64 Offset = 0;
    qint64 Length = 0;
    QSize Size;
};

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    explicit TBitmap(const QImage& image);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap() = default;

    bool Empty() const { return decoded_ ? image_.isNull() : entrySize_.isEmpty(); }
    int Width() const { return decoded_ ? image_.width() : entrySize_.width(); }
    int Height() const { return decoded_ ? image_.height() : entrySize_.height(); }
    // Resizes the picture; new pixels are white, kept pixels stay where they were.
    void SetSize(int width, int height);

    // The pixels; a picture read from a stream is decoded here, when it is first needed.
    const QImage& Image() const;
    // Writable pixels; the caller is about to draw.
    QImage& MutableImage();
    void SetImage(const QImage& image);

    // Colour-key transparency used by Draw.
    bool Transparent = false;
    QColor TransparentColor;

    // Made when first asked for: most pictures are only read and drawn, never drawn on.
    TCanvas& Canvas() { return MadeCanvas(); }
    const TCanvas& Canvas() const { return MadeCanvas(); }

    // Takes over the other bitmap's picture, the entry it was read from, and transparency.
    void Assign(const TBitmap& other);
    void Clear();

    // Reads one BMP entry from the stream's position and leaves the stream after it. With no
    // bytes left the picture becomes empty; that is not an error. Raises EInvalidGraphic for an
    // entry that is not a bitmap, and then leaves the bitmap as it was.
    void LoadFromStream(QIODevice& stream);
    // Writes the picture as one BMP entry: the very bytes it was read from while its pixels are
    // untouched (so a picture strip that is read and saved keeps every byte), otherwise a 24-bit
    // entry; nothing for an empty picture that was not read. Raises EWriteError on a short write.
    void SaveToStream(QIODevice& stream) const;
    // The entry SaveToStream writes.
    QByteArray SavedBytes() const;
    // The picture's entry was written to the source at the offset: it is read from there from
    // now on, since the file it was read from has been replaced.
    void Relocated(const std::shared_ptr<const TPictureSource>& source, qint64 offset, qint64 length) const;
    // Becomes the picture of an entry of a source, whose headers were read and checked: its bytes
    // are read from the source when the picture is first drawn or saved.
    void LoadFromEntry(const TPictureEntry& entry);
    // Lets go of the decoded pixels when they can be decoded again from the entry they were read
    // from: a picture that was copied onto the screen needs no pixels of its own meanwhile.
    void DropDecoded() const;
    // Whether decoded pixels are held in memory.
    bool HoldsPixels() const { return decoded_ && !image_.isNull(); }
    // Whether the picture is an entry read from a file, its pixels untouched since: it is saved
    // as the very bytes it was read from, also when it has no pixels at all.
    bool HasEntry() const { return !entry_.isEmpty() || source_; }
    // Whether the picture is the entry of a source still unchanged, so that it is saved as its
    // very bytes.
    bool FromSource() const { return static_cast<bool>(source_); }

    // A key of what Save would write for the picture: the same while the picture is the same
    // entry of the same source, or holds the same pixels. Cheap for an entry never decoded.
    size_t ContentKey(size_t seed = 0) const;

private:
    friend class TCanvas;
    void Decode() const;
    // The bytes of the entry the picture was read from; empty for a drawn picture.
    QByteArray EntryBytes() const;
    void DropEntry();

    // Decoded on first use: a catalogue holds thousands of pictures, few of them ever shown.
    mutable QImage image_;
    mutable bool decoded_ = true;
    QSize entrySize_;
    // The entry the pixels were read from; dropped as soon as anything may draw on them.
    QByteArray entry_;
    // Or where that entry lies in a source; a save that rewrote the source moves it.
    mutable std::shared_ptr<const TPictureSource> source_;
    mutable qint64 sourceOffset_ = 0;
    mutable qint64 sourceLength_ = 0;
    TCanvas& MadeCanvas() const;
    // Its brush and font are the bitmap's own, not copied with the picture.
    mutable std::unique_ptr<TCanvas> canvas_;
};
