#include "model/TextRanks.h"

#include "platform/BothCores.h"
#include "platform/Collation.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string>

namespace {

// From this many texts their keys are made, and put in order, on both cores.
constexpr size_t kBothCoresFrom = 4096;

}  // namespace

TDistinctTexts NumberTexts(std::span<const std::string_view> texts) {
    TDistinctTexts numbered;
    numbered.OfItem.resize(texts.size());
    // An open table of distinct text numbers, at most half full, each place with its text's hash:
    // a lookup compares texts only when the hashes are equal.
    struct TPlace {
        size_t Hash;
        uint32_t Number;
    };
    constexpr uint32_t kFree = UINT32_MAX;
    std::vector<TPlace, TLargeAllocator<TPlace>> table(std::bit_ceil(std::max<size_t>(texts.size() * 2, 16)), {0, kFree});
    const size_t mask = table.size() - 1;
    const std::hash<std::string_view> hash;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0 && texts[i] == texts[i - 1]) {
            numbered.OfItem[i] = numbered.OfItem[i - 1];
            continue;
        }
        const size_t h = hash(texts[i]);
        for (size_t at = h & mask;; at = (at + 1) & mask) {
            TPlace& place = table[at];
            if (place.Number == kFree) {
                place = {h, static_cast<uint32_t>(numbered.Texts.size())};
                numbered.Texts.push_back(texts[i]);
            } else if (place.Hash != h || numbered.Texts[place.Number] != texts[i]) {
                continue;
            }
            numbered.OfItem[i] = place.Number;
            break;
        }
    }
    return numbered;
}

std::vector<uint32_t> RankTexts(std::span<const std::string_view> texts) {
    // Collation keys compare byte for byte exactly as their texts compare.
    std::vector<std::string> keys(texts.size());
    std::vector<uint32_t> byKey(texts.size());
    for (uint32_t k = 0; k < byKey.size(); ++k) byKey[k] = k;
    auto keyLess = [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; };
    // Each half is keyed and put in order on its own core; the halves are then merged.
    const size_t split = OnBothCores(texts.size(), kBothCoresFrom, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) keys[k] = CollationKey(texts[k]);
        std::sort(byKey.begin() + static_cast<ptrdiff_t>(begin), byKey.begin() + static_cast<ptrdiff_t>(end), keyLess);
    });
    std::inplace_merge(byKey.begin(), byKey.begin() + static_cast<ptrdiff_t>(split), byKey.end(), keyLess);
    std::vector<uint32_t> rank(texts.size());
    for (size_t k = 0; k < byKey.size(); ++k)
        rank[byKey[k]] = k > 0 && keys[byKey[k]] == keys[byKey[k - 1]] ? rank[byKey[k - 1]] : static_cast<uint32_t>(k);
    return rank;
}
