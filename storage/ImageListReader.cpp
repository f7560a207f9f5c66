#include "storage/ImageListReader.h"

#include "platform/Bitmap.h"
#include "platform/BmpCodec.h"
#include "platform/Exceptions.h"
#include "storage/FileLimits.h"
#include "storage/StripFile.h"

#include <algorithm>

TImageListReader::TImageListReader(QString fileName) : fileName_(std::move(fileName)) {}

TImageListReader::~TImageListReader() { Close(); }

void TImageListReader::Open() {
    Close();
    strip_ = TStripFile::Open(fileName_, kStripSizeLimit);
    position_ = 0;
}

void TImageListReader::ReadBitmap(TBitmap& bitmap) {
    const TPictureEntry entry = ReadEntry();
    if (entry.Source) {
        bitmap.LoadFromEntry(entry);
    } else {
        bitmap.SetImage(QImage());
    }
}

bool TImageListReader::OpenIfPresent() {
    try {
        Open();
        return true;
    } catch (const EFOpenError&) {
        return false;
    }
}

TPictureEntry TImageListReader::ReadEntry() {
    const TPlace place = ReadPlace();
    if (place.Length == 0) return {};
    return {strip_, place.Offset, place.Length, place.Size};
}

std::shared_ptr<const TPictureSource> TImageListReader::Source() const { return strip_; }

TImageListReader::TPlace TImageListReader::ReadPlace() {
    if (!strip_) throw EInOutError(QStringLiteral("File not open"));
    const qint64 available = strip_->Size() - position_;
    if (available <= 0) return {};
    FillWindow();
    const qint64 entryInWindow = position_ - windowStart_;
    const TBmpEntryExtent extent = LocateBmpEntry(
        [&](qint64 at, qint64 count) {
            // The window is not refilled while an entry is read: the bytes handed out stay valid.
            if (count <= window_.size() - entryInWindow - at)
                return QByteArray::fromRawData(window_.constData() + entryInWindow + at, static_cast<qsizetype>(count));
            return strip_->ReadAt(position_ + at, count);
        },
        available);
    const TPlace place{position_, extent.Length, BmpEntrySize(extent.Head)};
    position_ += extent.Length;
    return place;
}

namespace {

// An entry's headers and colour table are at most about a kilobyte.
constexpr qint64 kHeadersBytes = 2 * 1024;
// The first read holds the first entry's headers and a few small entries: a window that shows
// one picture of the strip reads no more of it. After it the strip is read in large blocks in
// order, so that a medium where each request costs a seek (an optical drive, a network share)
// is asked a few times for a strip of large pictures, not once for each entry's headers.
constexpr qint64 kFirstWindowBytes = 64 * 1024;
constexpr qint64 kBlockBytes = 1024 * 1024;

}  // namespace

void TImageListReader::FillWindow() {
    const qint64 windowEnd = windowStart_ + window_.size();
    const bool inWindow = position_ >= windowStart_ && position_ < windowEnd;
    if (inWindow && (position_ + kHeadersBytes <= windowEnd || windowEnd == strip_->Size())) return;
    window_ = strip_->ReadAt(position_, position_ == 0 ? kFirstWindowBytes : kBlockBytes);
    windowStart_ = position_;
}

bool TImageListReader::AtEnd() const { return !strip_ || position_ >= strip_->Size(); }

qint64 TImageListReader::BytesLeft() const { return strip_ ? std::max<qint64>(0, strip_->Size() - position_) : 0; }

// The pictures read keep the strip open for as long as they need its bytes.
void TImageListReader::Close() {
    strip_.reset();
    window_.clear();
    windowStart_ = 0;
}
