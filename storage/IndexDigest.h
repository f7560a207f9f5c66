#pragma once
// The digest of an index: for each disc number it lists, how many distinct titles and a hash of
// their set. Kept in the library's scan cache, it tells whether a disc's index adds anything to
// another's without reading it again.

#include "storage/Library.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class TIndexDigester {
public:
    // Notes one record's "cd" and "title" values, byte for byte.
    void Add(std::string_view disc, std::string_view title);
    // The digest, one entry per "cd" value, sorted by it.
    std::vector<TIndexDigest> Digest() const;

private:
    std::map<std::string, std::unordered_set<std::string>, std::less<>> titles_;
};

// The hash of one title: the same in every run and on every machine, since the cache keeps it.
uint64_t TitleHash(std::string_view title);
