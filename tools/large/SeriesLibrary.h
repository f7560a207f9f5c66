#pragma once
// A library of a whole series for the bench: one small disc folder per disc, numbered 1 to N,
// each with its own programs and an index of every disc up to its own, as a series' later discs
// carry the earlier ones' records.

#include <QString>

// Writes the discs into the folder (ending in the separator), as "disk-001/" and on.
void MakeSeriesLibrary(const QString& folder, int discs);
