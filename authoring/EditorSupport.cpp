#include "authoring/EditorSupport.h"

#include "platform/BmpCodec.h"
#include "platform/Codepage.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"
#include "platform/ReadableFile.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <cerrno>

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
    TFileBytes file = ReadFileBytes(fileName, kMaxBitmapFileBytes);
    if (file.Missing) throw EFOpenError(fileName);
    if (!file.Error.isEmpty()) throw EFileReadError(fileName, file.Error);
    // Stored as an entry of a strip, whose headers must say what the entry holds.
    QByteArray bytes = BmpFileAsEntry(file.Bytes);
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    TBitmap picture;
    picture.LoadFromStream(stream);
    if (picture.Empty()) throw EInvalidGraphic();
    return picture;
}

QString PictureFilter() { return QStringLiteral("All (*.bmp *.ico *.emf *.wmf);;Bitmaps (*.bmp)"); }

namespace {

// Keys that reach an editor itself because no field took them. Escape closes no editor: only its
// Close command and the window's close box do, so that typing is never thrown away by a key.
// Enter in a field presses no button: a dialog's push buttons would otherwise act as its
// default button.
class UnansweredKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

}  // namespace

void SetUpDialog(QDialog* dialog, const QString& caption, int width, int height) {
    dialog->installEventFilter(new UnansweredKeys(dialog));
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(width, height);
    dialog->setFont(DesignedFont(QStringLiteral("MS Sans Serif"), 11));
    dialog->setModal(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - QPoint(width / 2, height / 2));
}
