#pragma once
// Image strips: one BMP entry per record, back to back, with nothing else in the file. The
// reader hands out the entries in order; past the last one it yields empty bitmaps. Only each
// entry's headers are read here: a picture reads its bytes from the strip when it is first
// drawn or saved, so a strip of 200,000 pictures costs no memory for their pixels.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <memory>

class TBitmap;
struct TPictureEntry;
class TPictureSource;
class TStripFile;

class TImageListReader {
public:
    explicit TImageListReader(QString fileName);
    ~TImageListReader();

    // Opens the strip at its first entry; raises "Cannot open file %s" when it cannot.
    void Open();
    // The same, but false when there is no strip: a missing strip is a strip of no pictures, which
    // holds nothing a save could lose. Any other failure is raised.
    bool OpenIfPresent();
    // Reads the next entry into the bitmap; an empty bitmap past the last entry. Raises
    // "Bitmap image is not valid" for an entry that is not a bitmap, leaving the bitmap as it was.
    void ReadBitmap(TBitmap& bitmap);
    // The same, answering where the entry lies and its size instead of filling a picture; no
    // source past the last entry.
    TPictureEntry ReadEntry();
    // Where the next entry lies and its size, without a hold on the strip: for a reader noting
    // the places of many entries, whose pictures all read from Source(). Zero length past the
    // last entry.
    struct TPlace {
        qint64 Offset = 0;
        qint64 Length = 0;
        QSize Size;
    };
    TPlace ReadPlace();
    // The open strip the entries read from; null when it is not open.
    std::shared_ptr<const TPictureSource> Source() const;
    void Close();
    // Whether every entry has been read.
    bool AtEnd() const;
    // The bytes after the entries read so far; 0 when the strip is not open.
    qint64 BytesLeft() const;

    const QString& FileName() const { return fileName_; }

private:
    QString fileName_;
    // Reads the window from the position on, unless it holds the next entry's headers already.
    void FillWindow();

    std::shared_ptr<TStripFile> strip_;
    qint64 position_ = 0;
    // The strip's bytes from windowStart_ on: a block of entries read at once.
    QByteArray window_;
    qint64 windowStart_ = 0;
};
