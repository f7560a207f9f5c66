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
    std::vector<uint32_t, TLargeAllocator<uint32_t>> OfItem;  // each item's distinct text
    std::vector<std::string_view> Texts;                      // in the order first met
};

// The texts numbered in the order first met; a text repeating the one before costs a comparison.
TDistinctTexts NumberTexts(std::span<const std::string_view> texts);

// Each distinct text's rank: texts that compare equal share one, and ranks order as the texts
// compare. Many texts are collated and ordered on both cores.
std::vector<uint32_t> RankTexts(std::span<const std::string_view> texts);
