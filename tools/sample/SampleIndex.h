#pragma once
// The index of the whole disc series: the programs of every earlier disc as the magazine
// catalogued them, each new version where it came out, and the programs of this disc.

#include "tools/sample/SampleCatalogue.h"

#include <QStringList>
#include <vector>

// The field names of the index, in column order.
QStringList SampleIndexColumns();

// One record per program on a disc, disc by disc from firstDisc to thisDisc, the values in the
// order of SampleIndexColumns. The records of thisDisc are the programs of thisDiscGroups.
std::vector<QStringList> SampleIndexRecords(const std::vector<TSampleGroup>& thisDiscGroups, int firstDisc,
                                            int thisDisc);
