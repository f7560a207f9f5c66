#pragma once
// The program's icon for the desktop: the series' disc on a night-blue tile, with the amber
// install arrow.

#include "tools/artwork/VectorIcon.h"

#include <QString>

// The icon drawn for the given number of pixels. Its edges and circles fall on whole pixels at
// that size, and below 32 pixels its finer details are left out, so small icons stay crisp.
TVectorIcon AppIcon(int pixels);

// Writes discbrowser.svg and discbrowser-N.png for every size the desktop looks for.
bool SaveAppIcons(const QString& folder);
