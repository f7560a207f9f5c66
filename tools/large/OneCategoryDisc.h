#pragma once
// A disc of one group whose one category holds many programs, made for the bench: loading such a
// group must take time in proportion to its programs.

#include <QString>

// Writes "groups.tbl", "groups.img", "0.tbl" and "0.img" of `programs` programs into the folder
// (ending in the separator).
void MakeOneCategoryDisc(const QString& folder, int programs);
