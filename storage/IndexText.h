#pragma once
// The index read from its file: the file's bytes mapped (or read), its records walked on both
// cores into rows that view those bytes, and the discs and categories the filter boxes offer.

#include "storage/CatalogueLoadOptions.h"

#include <QString>
#include <cstddef>

struct TIndexTable;

// Reads the index file into the table; answers why it could not be read whole, empty when it was.
// Raises the list index error for a record without its disc or category, as reading it would.
QString ReadIndexText(const QString& path, TIndexTable& index, const TCatalogueLoadOptions& options = {});
