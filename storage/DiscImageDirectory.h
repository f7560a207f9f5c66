#pragma once
// A first pass over an ISO 9660 image's directory, before libarchive reads it. libarchive sizes
// its buffers by the lengths the image claims (a folder of 4 GiB is a 4 GiB buffer) and holds
// every entry in memory, so every claim is checked here against the image's own size, and the
// entries and folder bytes are counted against limits, before it sees the image. The pass also
// finds files stored in several extents, which libarchive joins into one file.

#include <QtGlobal>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The most entries one directory tree of an image may hold. libarchive and the image's own
// index take about 700 bytes an entry, so the limit costs at most about 175 MB; a full DVD of
// programs holds a few tens of thousands.
constexpr qint64 kImageEntryLimit = 250000;
// The most bytes of folder records one tree may hold: the limit's entries with long Rock Ridge
// names and attributes are under 40 MB.
constexpr qint64 kImageFolderBytesLimit = 64LL * 1024 * 1024;

struct TImageExtent {
    qint64 Offset = 0;
    qint64 Size = 0;
};

struct TImageDirectory {
    // Files stored in several extents, by where their first extent starts: the extents in order.
    std::map<qint64, std::vector<TImageExtent>> SplitFiles;
    // Each extent of such a file: where it starts and its size.
    std::set<std::pair<qint64, qint64>> SplitExtents;
    // Every file record's extent, where it starts and its size: a file lies in the image as it is
    // read when libarchive finds it at one of these, with the same size.
    std::set<std::pair<qint64, qint64>> FileExtents;
};

// Reads the volume descriptors and every folder the image's trees reach. Raises Exception with
// the reason when a length the image claims reaches past its end, when a tree holds more than
// the limits allow, or when a record is damaged.
TImageDirectory SurveyImageDirectory(int fd, qint64 imageSize);
