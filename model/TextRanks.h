#pragma once
// The ranks a sort by a column needs: the items' texts numbered by distinct text, and the distinct
// texts ranked under the catalogue's comparison, so that each distinct text is collated once and
// the sort compares numbers.

#include "platform/LargeMemory.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct TDistinctTexts {
    TLargeVector<uint32_t> OfItem;        // each item's distinct text
    std::vector<std::string_view> Texts;  // in the order first met, viewing Copies (or the texts)
    TLargeVector<char> Copies;            // the distinct texts, one after another
};

// The hash NumberTexts expects of each text.
size_t TextHash(std::string_view text);

// The texts numbered in the order first met, given each text's hash; a text repeating the one
// before costs a comparison. The distinct texts are copied, close together: a lookup that must
// compare texts finds its copy in the cache, however far apart the texts lie. A text of more
// than a few kilobytes is not copied: `Texts` views it where it lies, which the caller keeps.
TDistinctTexts NumberTexts(std::span<const std::string_view> texts, std::span<const size_t> hashes);

// Each distinct text's rank: texts that compare equal share one, and ranks order as the texts
// compare. Many texts are collated and ordered on both cores.
std::vector<uint32_t> RankTexts(std::span<const std::string_view> texts);
