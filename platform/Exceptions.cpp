/*
 * Composes each message once, at construction, so that a catcher only reads it.
 */
#include "platform/Exceptions.h"

// The parameter is already moved from when utf8_ is built, so it converts message_, which is
// declared and so initialised first.
Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

EListError::EListError(int index) : Exception(QStringLiteral("List index out of bounds (%1)").arg(index)) {}

EInvalidGraphic::EInvalidGraphic() : Exception(QStringLiteral("Bitmap image is not valid")) {}

EFOpenError::EFOpenError(const QString& fileName) : Exception(QStringLiteral("Cannot open file %1").arg(fileName)) {}

// One arg() call fills both places, so a "%2" within the file name stays as it is.
EFileReadError::EFileReadError(const QString& fileName, const QString& reason)
    : Exception(QStringLiteral("Cannot read file %1: %2").arg(fileName, reason)), fileName_(fileName) {}

EFCreateError::EFCreateError(const QString& fileName)
    : Exception(QStringLiteral("Cannot create file %1").arg(fileName)) {}

EConvertError EConvertError::NotAnInteger(const QString& text) {
    return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

EAbstractError::EAbstractError() : Exception(QStringLiteral("Abstract Error")) {}
