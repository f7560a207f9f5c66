#pragma once
// The designed pictures built into the program.

#include "platform/Bitmap.h"

#include <QString>

// The picture of that name ("banner", "logo", "coolbg"); empty when there is none.
TBitmap Artwork(const QString& name);
