#pragma once
// The index of a whole library: every disc's index together, each record once.

#include "model/IndexTable.h"
#include "storage/Library.h"

#include <QString>
#include <QStringList>
#include <memory>

struct TSeriesIndex {
    // The union; null when the shown disc's own index already holds every record of the library.
    std::unique_ptr<TIndexTable> Index;
    // One sentence for each disc whose index could not be read; those discs add nothing.
    QStringList Failures;
};

// The records of the shown disc's index (`shown`, already loaded from `shownDisc`, which is not
// read again), followed by the records of the other discs' indexes, newest disc first, that are
// not there yet: a record is the same as another when its disc number and title are. A disc whose
// digest shows it lists nothing new is not read. Rows of an index with other columns are taken
// by the columns' names.
TSeriesIndex LoadSeriesIndex(const TLibrary& library, const TLibraryDisc* shownDisc, const TIndexTable& shown);
