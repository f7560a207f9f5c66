/*
 * Registers fallback families for two font names and builds fonts sized in pixels.
 */
#include "platform/Fonts.h"

#include <QStringList>
#include <cmath>

void InstallFontSubstitutes() {
    // Order matters: the first family installed is used.
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
}

QFont DesignedFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

// Rounds to the nearest pixel: 10 points give 13.33, so 13.
int PointsToPixels(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }
