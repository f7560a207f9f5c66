/*
 * Pools the entries of the digests added in one set; a digest is covered when each of its entries
 * is there, whichever digest brought it.
 */
#include "storage/DigestCover.h"

#include <algorithm>

void TDigestCover::Add(const std::vector<TIndexDigest>& digest) {
    for (const TIndexDigest& entry : digest) entries_.emplace(entry.Disc, entry.Titles, entry.Hash);
}

bool TDigestCover::Covers(const std::vector<TIndexDigest>& digest) const {
    return std::all_of(digest.begin(), digest.end(), [this](const TIndexDigest& entry) {
        return entries_.count({entry.Disc, entry.Titles, entry.Hash}) > 0;
    });
}
