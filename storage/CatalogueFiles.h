#pragma once
// The names of the catalogue files in a release folder. Discs often carry upper-case names:
// when the exact name is not there, the file is found without regard to letter case.

#include <QString>

// The path of the named file in the folder (which ends in the separator): the exact name when
// that exists or no other spelling does, else the one spelling that differs only in case.
QString CatalogueFile(const QString& folder, const QString& name);

// Whether the folder holds any catalogue file at all, whatever its case: the caption, the
// groups' or the banners' files, the index or a group's own files.
bool HoldsCatalogue(const QString& folder);
// Whether a file of that name is one of the catalogue's, whatever its case.
bool IsCatalogueFileName(const QString& name);

// "0.tbl", "1.img": a group's files are named by its position.
QString GroupTableName(int groupIndex);
QString GroupStripName(int groupIndex);
