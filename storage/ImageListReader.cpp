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
    position_ += bitmap.LoadFromSource(strip_, position_, available);
}

bool TImageListReader::AtEnd() const { return !strip_ || position_ >= strip_->Size(); }

// The pictures read keep the strip open for as long as they need its bytes.
void TImageListReader::Close() { strip_.reset(); }
