#pragma once
// Loading the catalogue of a release folder into the model: the caption, the groups with their
// button pictures, and each group's categories, programs and pictures. Loaders append to what
// the model already holds and raise the catalogue's errors to their caller.

#include "storage/CatalogueLoadOptions.h"
#include "storage/IndexText.h"
#include "storage/StripEntries.h"

#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBanners;
class TBitmap;
class TGroup;
class TGroups;
struct TIndexTable;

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
// the options' StripBesideFrom bytes or more is read on the second core while the table is taken apart.
void LoadGroupCategories(const QString& folder, TGroup& group, int groupIndex,
                         const TCatalogueLoadOptions& options = {});
// The same for the first window, which shows one picture of the group: when the strip holds
// exactly one entry of the first entry's length for each program, as a strip of pictures of one
// size does, the entries are taken to lie back to back from the first entry's headers alone, and
// true is answered: the strip's walk (ReadGroupStrip, SetGroupPictures) then proves them, or puts
// right what it finds otherwise. Any other strip is read as LoadGroupCategories reads it.
bool LoadGroupCategoriesForFirstWindow(const QString& folder, TGroup& group, int groupIndex);
// The entries of the strip's first `programs` pictures, found by walking it in order, and what
// reading the one after them raised.
TStripEntries::TTaken ReadGroupStrip(const QString& stripPath, size_t programs);
// Gives the group's programs the strip's entries as LoadGroupCategories does, raising what it
// raises for the strip.
void SetGroupPictures(TGroup& group, const QString& stripPath, const TStripEntries::TTaken& entries);
// How many programs the group holds in all its categories.
size_t GroupPrograms(const TGroup& group);

// Appends one banner per record of "banners.tbl" ("hint", "action", "duration" read strictly,
// 0 when it does not convert), then gives each banner of the list its own picture from
// "banners.img". A missing table is no banners, a missing strip no pictures; a bad entry raises
// "Bitmap image is not valid" with the banners before it holding their pictures.
void LoadBannerList(const QString& folder, TBanners& banners);
// The same for the first window, which shows the first banner: the list, and the first banner's
// picture alone.
void LoadBannerListForFirstWindow(const QString& folder, TBanners& banners);
// The pictures of the `count` banners after the first one, in `pictures` by the banner's place
// (the first left empty), raising what LoadBannerList raises for the strip, with the pictures
// before the failure in place.
void ReadBannerPicturesAfterFirst(const QString& folder, int count, std::vector<std::unique_ptr<TBitmap>>& pictures);

// Appends the field names and records of "index.tbl" and notes each record's disc number and
// category among the distinct values. A missing file is no records. A record without a "cd" or
// "category" value raises the list index error; the records read so far, the failing one
// included, stay. An index of the options' IndexSplitFrom bytes or more is read on two cores.
void LoadIndexTable(const QString& folder, TIndexTable& index, const TCatalogueLoadOptions& options = {});
