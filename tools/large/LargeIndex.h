#pragma once
// The index of a long series of discs, large enough to measure loading and searching it.

#include <QByteArray>

#include "tools/large/LargeVocabulary.h"

struct TLargeIndex {
    QByteArray Table;  // index.tbl in the writer's form
    int Records = 0;
    int KeywordRecords = 0;  // records whose title or description holds the keyword
};

// records programs spread evenly over discs "1" to discs, disc by disc and, within a disc, in
// the order of the categories; keywordShare of them carry the keyword.
TLargeIndex LargeIndex(const TLargeVocabulary& vocabulary, int records, int discs, double keywordShare,
                       std::uint64_t seed);
