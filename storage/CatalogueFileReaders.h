#pragma once
// Loading the catalogue of a release folder into the model: the caption, the groups with their
// button pictures, and each group's categories, programs and pictures. Loaders append to what
// the model already holds and raise the catalogue's errors to their caller.

#include "storage/IndexText.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <string>

class TBanners;
class TGroup;
class TGroups;
struct TIndexTable;

// A group table of this many bytes (some 40,000 programs) or more has its strip's entries read
// on the second core while it is taken apart; below, a thread costs more than it saves.
constexpr size_t kStripBesideTableBytes = size_t{8} << 20;

// Every loader raises "Cannot read file %s: reason" for a file that exists but cannot be read
// whole: one it may not read, a FIFO or device in its place, one larger than its kind's limit,
// an input/output error part-way, memory running out. What was read before the failure stays.

// The first line of "caption.txt" (a line ends at CR, LF or CR LF); nullopt for an empty file.
// Raises "Cannot open file %s" when there is no such file.
std::optional<std::string> ReadCaption(const QString& folder);
// The same, the first line set in `caption` before a file holding more than it raises (more
// lines, or bytes after an end-of-file mark): a save would drop those.
void ReadCaption(const QString& folder, std::optional<std::string>& caption);

// Appends one group per record of "groups.tbl" ("type" read strictly, 0 when it does not
// convert; "name"), then gives each group of the list its picture from "groups.img". A missing
// table is no groups, a missing strip no pictures (a save writes one); an entry that is not a
// bitmap raises "Bitmap image is not valid".
void LoadGroupList(const QString& folder, TGroups& groups);

// Appends the categories and programs of n.tbl to the group and reads their pictures from
// n.img. A run of records with the same "category" value is one category; the first record
// always opens one. A missing table is no programs, a missing strip no pictures; a bad entry
// raises "Bitmap image is not valid" after the pictures before it. The strip of a table of
// `stripBesideFrom` bytes or more is read on the second core while the table is taken apart.
void LoadGroupCategories(const QString& folder, TGroup& group, int groupIndex,
                         size_t stripBesideFrom = kStripBesideTableBytes);

// Appends one banner per record of "banners.tbl" ("hint", "action", "duration" read strictly,
// 0 when it does not convert), then gives each banner of the list its own picture from
// "banners.img". A missing table is no banners, a missing strip no pictures; a bad entry raises
// "Bitmap image is not valid" with the banners before it holding their pictures.
void LoadBannerList(const QString& folder, TBanners& banners);

// Appends the field names and records of "index.tbl" and notes each record's disc number and
// category among the distinct values. A missing file is no records. A record without a "cd" or
// "category" value raises the list index error; the records read so far, the failing one
// included, stay. An index of `splitFrom` bytes or more is read on both cores.
void LoadIndexTable(const QString& folder, TIndexTable& index, size_t splitFrom = kIndexSplitBytes);
