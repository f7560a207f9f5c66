#pragma once
// The designed fonts. Sizes are character heights in pixels, so the layout paints the same on
// every screen; "Arial" and "MS Sans Serif" resolve to the metric-compatible faces installed here.

#include <QFont>
#include <QString>

// Registers the stand-ins for the designed font names; called once by the application.
void InstallFontSubstitutes();

// A font of the designed family, with its character height in pixels.
QFont DesignedFont(const QString& family, int pixelHeight, bool bold = false);

// The character height of a size given in points at 96 dots per inch: 8 pt is 11 px.
int PointsToPixels(int points);
