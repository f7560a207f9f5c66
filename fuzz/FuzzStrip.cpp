// Image strips: entries read one after another from any bytes, each decoded as when drawn.

#include "FuzzSupport.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "storage/ImageListReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TImageListReader strip(WriteScratchFile(QStringLiteral("s.img"), data, size));
    try {
        strip.Open();
        for (int i = 0; i < 16; ++i) {
            TBitmap picture;
            strip.ReadBitmap(picture);
            const QImage& image = picture.Image();
            if (!image.isNull() && (image.width() != picture.Width() || image.height() != picture.Height()))
                Finding("a picture's size changed when it was decoded");
        }
    } catch (const Exception&) {
    }
    strip.Close();
    return 0;
}
