// One BMP entry: its size check, its decoder and both ways of finding where it ends must agree
// and never read outside the bytes.

#include "FuzzSupport.h"
#include "platform/BmpCodec.h"
#include "platform/Exceptions.h"

#include <QBuffer>

// Takes one input through the size check, the decoder, the stream reader and the locator, and
// calls Finding where two results conflict. EInvalidGraphic counts as a refusal, which is allowed
// everywhere except in the decoder once the size check has passed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QSize checked;
    bool valid = true;
    try {
        checked = BmpEntrySize(bytes);
    } catch (const EInvalidGraphic&) {
        valid = false;
    }
    if (valid) {
        QImage image;
        try {
            image = DecodeBmpEntry(bytes);
        } catch (const EInvalidGraphic&) {
            Finding("an entry that passed the size check failed to decode");
        }
        // A header of 0 by 5 is empty while a null image measures 0 by 0, so that pair is accepted
        // although the sizes differ.
        if (image.size() != checked && !(checked.isEmpty() && image.isNull()))
            Finding("decoded size differs from the header's");
    }
    QBuffer stream;
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    qint64 streamed = -1;
    try {
        streamed = ReadBmpEntry(stream).size();
        if (stream.pos() != streamed) Finding("the stream is not left after the entry");
    } catch (const EInvalidGraphic&) {
    }
    // As with streamed, -1 stands for a refusal, so the last comparison also reports an entry that
    // one side accepts and the other refuses.
    qint64 located = -1;
    try {
        located = LocateBmpEntry(
                      [&](qint64 offset, qint64 count) {
                          if (offset < 0 || count < 0 || offset + count > bytes.size())
                              Finding("read outside the entry");
                          return bytes.mid(offset, count);
                      },
                      bytes.size())
                      .Length;
    } catch (const EInvalidGraphic&) {
    }
    if (streamed != located) Finding("the stream reader and the locator disagree on the entry's length");
    return 0;
}
