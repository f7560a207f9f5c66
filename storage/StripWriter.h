#pragma once
// Writing a picture strip in the form TImageListReader reads: one BMP entry per record, back to
// back, with nothing between them.

#include <QImage>
#include <optional>

class QIODevice;
class TBitmap;

// Where an entry was written in the strip.
struct TStripEntry {
    qint64 Offset = 0;
    qint64 Length = 0;
};

class TStripWriter {
public:
    // Writes to the device from its current position on.
    explicit TStripWriter(QIODevice& device) : device_(device) {}

    // Writes the record's picture: the very bytes it was read from while its pixels are
    // untouched, otherwise a 24-bit entry. The format has no entry for a missing picture, so a
    // 1 by 1 placeholder stands in for one (null, or empty and not read), and every later
    // picture stays with its own record; an entry read with no pixels (0 wide or high) is
    // written back as it was read (cut short, with its pixel size stated as what it holds). An
    // entry read cut short is written as it is shown, since the next entry would otherwise be
    // read as its missing pixels. Answers where the picture's own
    // entry lies; nothing when a stand-in was written. Raises EWriteError on a short write.
    std::optional<TStripEntry> Add(const TBitmap* picture);
    // A picture drawn by the caller.
    std::optional<TStripEntry> Add(const QImage& picture);

    // The bytes written so far.
    qint64 Size() const { return size_; }

private:
    TStripEntry Write(const QByteArray& entry);

    QIODevice& device_;
    qint64 size_ = 0;
};
