#pragma once
// A picture strip checked against its table: one entry per record, each a picture that decodes,
// of the size its view draws.

#include "storage/Finding.h"

#include <QString>

struct TPictureSize {
    int Width = 0;
    int Height = 0;
    // A group button's picture may hold two to four pictures side by side, one per state.
    bool StatesSideBySide = false;
    QString Drawn;  // what draws it, for the message: "the banner's place"
};

// `records` is the number of records of the strip's table; `file` the name the findings carry.
// False when an entry does not decode: the entries after it cannot be found.
bool CheckStrip(const QString& path, const QString& file, int records, const TPictureSize& size, TFindings& findings);
