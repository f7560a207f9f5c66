#pragma once
// The largest catalogue files the program reads, each with why. A larger file is refused with a
// message that says so: it can only be damaged or foreign, and reading it would cost the
// machine its memory.

#include <QtGlobal>

constexpr qint64 kMiB = 1024 * 1024;

// One line: the disc's title.
constexpr qint64 kCaptionSizeLimit = 1 * kMiB;
// "groups.tbl", "banners.tbl" and a group's programs, held in memory as one string per value (a
// few times the file's size). A category of 200,000 programs is about 100 MB.
constexpr qint64 kTableSizeLimit = 512 * kMiB;
// "index.tbl", read whole into memory. The index of a whole series is under 100 MB; ten series
// in one index about 520 MB.
constexpr qint64 kIndexSizeLimit = 2048 * kMiB;
// A picture strip is never read whole: at load only each entry's headers are read, and a
// picture's bytes when it is drawn or saved. 200,000 pictures of 150 by 100 pixels are 9 GB.
constexpr qint64 kStripSizeLimit = 64 * 1024 * kMiB;
