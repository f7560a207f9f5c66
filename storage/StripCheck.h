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
// False when the strip holds what its loader refuses, named here: an entry that does not decode
// (the entries after it cannot be found), or pictures beyond the records, which a save would drop.
bool CheckStrip(const QString& path, const QString& file, int records, const TPictureSize& size, TFindings& findings);
