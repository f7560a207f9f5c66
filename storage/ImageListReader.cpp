#include "storage/ImageListReader.h"

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "storage/FileLimits.h"
#include "storage/StripFile.h"

TImageListReader::TImageListReader(QString fileName) : fileName_(std::move(fileName)) {}

TImageListReader::~TImageListReader() { Close(); }

void TImageListReader::Open() {
    Close();
    strip_ = TStripFile::Open(fileName_, kStripSizeLimit);
    position_ = 0;
}

void TImageListReader::ReadBitmap(TBitmap& bitmap) {
    if (!strip_) throw EInOutError(QStringLiteral("File not open"));
    const qint64 available = strip_->Size() - position_;
    if (available <= 0) {
        bitmap.SetImage(QImage());
        return;
    }
    FillWindow();
    const qint64 entryInWindow = position_ - windowStart_;
    position_ += bitmap.LoadFromSource(strip_, position_, available, [&](qint64 at, qint64 count) {
        // The window is not refilled while an entry is read: the bytes handed out stay valid.
        if (count <= window_.size() - entryInWindow - at)
            return QByteArray::fromRawData(window_.constData() + entryInWindow + at, static_cast<qsizetype>(count));
        return strip_->ReadAt(position_ + at, count);
    });
}

namespace {

// An entry's headers and colour table are a few kilobytes at most; a window holds many of them.
constexpr qint64 kWindowBytes = 1024 * 1024;
constexpr qint64 kHeadersRoom = 64 * 1024;

}  // namespace

void TImageListReader::FillWindow() {
    const qint64 windowEnd = windowStart_ + window_.size();
    const bool holdsHeaders = position_ >= windowStart_ && (position_ + kHeadersRoom <= windowEnd || windowEnd == strip_->Size());
    if (holdsHeaders && position_ < windowEnd) return;
    window_ = strip_->ReadAt(position_, kWindowBytes);
    windowStart_ = position_;
}

bool TImageListReader::AtEnd() const { return !strip_ || position_ >= strip_->Size(); }

// The pictures read keep the strip open for as long as they need its bytes.
void TImageListReader::Close() {
    strip_.reset();
    window_.clear();
    windowStart_ = 0;
}
