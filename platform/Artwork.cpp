/*
 * Loads a built-in picture: "banner" reads :/artwork/banner.png.
 */
#include "platform/Artwork.h"

#include <QImage>

TBitmap Artwork(const QString& name) { return TBitmap(QImage(QStringLiteral(":/artwork/%1.png").arg(name))); }
