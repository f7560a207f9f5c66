#pragma once
// The index read from its file: the file's bytes mapped (or read), its records walked on both
// cores into rows that view those bytes, and the discs and categories the filter boxes offer.

#include <QString>
#include <cstddef>

struct TIndexTable;

// From this size on, the records are read on both cores, each half of the text on one.
constexpr size_t kIndexSplitBytes = size_t{8} << 20;
// An index read while other work keeps the other core busy (the window building itself, the
// check reading the index's bytes) leaves that work its core: one core reads 64 MB in about the
// time that work takes, so only a larger index takes both.
constexpr size_t kIndexSplitBesideOtherWorkBytes = size_t{64} << 20;

// Reads the index file into the table; answers why it could not be read whole, empty when it was.
// Raises the list index error for a record without its disc or category, as reading it would.
QString ReadIndexText(const QString& path, TIndexTable& index, size_t splitFrom = kIndexSplitBytes);
