#pragma once
// Writing the catalogue back in the forms the loaders read: table files of CR LF lines with a
// TAB line closing each block, and picture strips of BMP entries.

#include <QString>
#include <functional>
#include <optional>
#include <string>

class TBanners;
class TCatalogue;
class TSaveTransaction;
class TGroup;
class TGroups;

// "caption.txt": the caption and CR LF.
void WriteCaption(TSaveTransaction& save, const std::string& caption);
// "banners.tbl" and "banners.img".
void WriteBanners(TSaveTransaction& save, const TBanners& banners);
// "groups.tbl" and "groups.img" (not the groups' own files).
void WriteGroupList(TSaveTransaction& save, const TGroups& groups);
// n.tbl and n.img of the group: its programs category by category, fetched through the
// category so that each carries its category's name; both files empty for a group without
// programs.
void WriteGroupCategories(TSaveTransaction& save, TGroup& group, int groupIndex);

// The whole catalogue in one save, all or nothing: the caption, the banners, the groups and each
// group's own files.
void WriteCatalogue(const QString& folder, const std::string& caption, const TBanners& banners, TGroups& groups);

// Saves the catalogue to the folder as the author's Save does: refused, with the reason and before
// anything is written, when the catalogue did not load whole (a save would lose what the files
// that failed hold) or holds a value the files cannot store (it would shift every value after it).
void SaveCatalogue(const QString& folder, TCatalogue& catalogue);

// The first value the files cannot hold, described for the author with why: in a table a CR
// (it ends the line), a lone TAB (it ends the record) or byte 0x1A (it ends the file); in the
// caption any line break. Nothing when all can be stored.
std::optional<QString> FindUnstorableValue(const std::string& caption, const TBanners& banners, const TGroups& groups);

// A value the files cannot hold, where it would be written.
struct TUnstorableValue {
    QString File;     // "banners.tbl", "0.tbl"...
    int Record = 0;   // from 1 in the file's records; 0 for the caption
    QString Field;    // the field's name; empty where the whole record is at fault
    QString Message;  // the sentence Save refuses with
};
// Each value the files cannot hold, in the order Save meets them; `found` answers whether to go on.
void ForEachUnstorableValue(const std::string& caption, const TBanners& banners, const TGroups& groups,
                            const std::function<bool(const TUnstorableValue&)>& found);
