#include "authoring/EditorSupport.h"

#include "platform/BmpCodec.h"
#include "platform/Codepage.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <cerrno>

namespace {

// The largest picture file read: the most pixels a picture may hold, with room for its headers.
constexpr qint64 kPictureFileSizeLimit = kMaxBitmapPixelBytes + 64 * 1024;

}  // namespace

QString FieldText(const std::string& value) { return FromCatalogue(value); }

std::string FieldValue(const QString& text) {
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QChar::LineSeparator, QLatin1Char(' '));
    line.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return ToCatalogue(line);
}

void ExpectStorable(const QStringList& texts) {
    for (const QString& text : texts) {
        const QString unstorable = UnstorableCharacters(text);
        if (!unstorable.isEmpty())
            throw Exception(QStringLiteral("\"%1\" cannot be stored: the catalogue's code page (1250) has no %2. "
                                           "Type it without them.")
                                .arg(text, unstorable));
    }
}

TBitmap LoadPictureFile(const QString& fileName) {
    // Opened as every catalogue file is: a FIFO or a device chosen by mistake is refused at once.
    const TReadableFile file = OpenReadableFile(fileName, kPictureFileSizeLimit);
    if (file.Missing) throw EFOpenError(fileName);
    if (file.Fd < 0) throw EFileReadError(fileName, file.Error);
    struct Closer {
        int fd;
        ~Closer() { Sys::Close(fd); }
    } closer{file.Fd};
    QByteArray bytes(static_cast<qsizetype>(file.Size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < file.Size) {
        const ssize_t got = Sys::Read(file.Fd, bytes.data() + done, static_cast<size_t>(file.Size - done));
        if (got < 0) throw EFileReadError(fileName, SystemMessage(errno));
        if (got == 0) break;
        done += got;
    }
    bytes.resize(static_cast<qsizetype>(done));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    TBitmap picture;
    picture.LoadFromStream(stream);
    if (picture.Empty()) throw EInvalidGraphic();
    return picture;
}

QString PictureFilter() {
    return QStringLiteral("All (*.bmp *.ico *.emf *.wmf);;Bitmaps (*.bmp)");
}

void SetUpDialog(QDialog* dialog, const QString& caption, int width, int height) {
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(width, height);
    dialog->setFont(DesignedFont(QStringLiteral("MS Sans Serif"), 11));
    dialog->setModal(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - QPoint(width / 2, height / 2));
}
