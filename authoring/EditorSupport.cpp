#include "authoring/EditorSupport.h"

#include "platform/Codepage.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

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

TBitmap LoadPictureFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw EFOpenError(fileName);
    TBitmap picture;
    picture.LoadFromStream(file);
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
