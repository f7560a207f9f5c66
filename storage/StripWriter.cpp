#include "storage/StripWriter.h"

#include "platform/Bitmap.h"
#include "platform/BmpCodec.h"
#include "platform/Exceptions.h"

#include <QIODevice>

std::optional<TStripEntry> TStripWriter::Add(const TBitmap* picture) {
    if (!picture || (picture->Empty() && !picture->HasEntry())) {
        Write(TBitmap(1, 1).SavedBytes());
        return std::nullopt;
    }
    const QByteArray entry = picture->SavedBytes();
    // A picture of no pixels has nothing to write as it is shown: its entry stays, stating the
    // pixel bytes it holds, so that the next entry is not taken for the rest of its pixels.
    if (picture->Empty() && BmpEntryCut(entry)) return Write(BmpEntryStatingItsPixels(entry));
    if (BmpEntryCut(entry)) {
        Write(EncodeBmp24(picture->Image()));
        return std::nullopt;
    }
    return Write(entry);
}

std::optional<TStripEntry> TStripWriter::Add(const QImage& picture) {
    const TBitmap drawn(picture);
    return Add(&drawn);
}

TStripEntry TStripWriter::Write(const QByteArray& entry) {
    const TStripEntry written{size_, entry.size()};
    if (device_.write(entry) != entry.size()) throw EWriteError(QStringLiteral("Stream write error"));
    size_ += entry.size();
    return written;
}
