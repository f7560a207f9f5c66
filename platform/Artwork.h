#pragma once
// The designed pictures built into the program.

#include "platform/Bitmap.h"

#include <QString>

// The built-in picture of that name ("banner", "catback", "prghi"); empty when there is none.
TBitmap Artwork(const QString& name);
