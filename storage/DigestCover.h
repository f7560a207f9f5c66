#pragma once
// The digests of the indexes taken so far, and whether another index lists anything they do not.

#include "storage/Library.h"

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class TDigestCover {
public:
    void Add(const std::vector<TIndexDigest>& digest);
    // Whether each entry of the digest equals an entry taken: for each of its disc numbers the
    // index lists the very titles an index taken lists, so it holds no record they do not.
    bool Covers(const std::vector<TIndexDigest>& digest) const;

private:
    std::set<std::tuple<std::string, uint32_t, uint64_t>> entries_;
};
