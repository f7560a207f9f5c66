/*
 * Lets bitmaps load one after another from a single unbuffered file stream, held between Open and
 * Close.
 */
#include "storage/ImgListRW.h"

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"

TImageListReader::TImageListReader(QString fileName) : fileName_(std::move(fileName)) {}

TImageListReader::~TImageListReader() { Close(); }

void TImageListReader::Open() {
    Close();
    auto stream = std::make_unique<QFile>(fileName_);
    if (!stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) throw EFOpenError(fileName_);
    // Kept only once it has opened: after a failed Open, ReadBitmap raises "File not open".
    stream_ = std::move(stream);
}

void TImageListReader::ReadBitmap(TBitmap& bitmap) {
    if (!stream_) throw EInOutError(QStringLiteral("File not open"));
    bitmap.LoadFromStream(*stream_);
}

void TImageListReader::Close() { stream_.reset(); }
