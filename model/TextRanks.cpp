#include "model/TextRanks.h"

#include "platform/Collation.h"
#include "platform/ParallelWork.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string>

namespace {

// From this many texts their keys are made, and put in order, on every core.
constexpr size_t kPartsFrom = 4096;
// Distinct texts up to this long are copied close together; a longer one is compared where it
// lies, which costs a cache miss beside its length.
constexpr size_t kCopiedTextLength = 4096;

}  // namespace

size_t TextHash(std::string_view text) { return std::hash<std::string_view>()(text); }

TDistinctTexts NumberTexts(std::span<const std::string_view> texts, std::span<const size_t> hashes) {
    TDistinctTexts numbered;
    numbered.OfItem.resize(texts.size());
    // An open table of the distinct texts' numbers, at most half full and grown as they come, so
    // that it stays small enough for the cache. Each place holds the upper half of its text's
    // hash: a lookup compares texts only when that is equal, and then with the text's copy.
    struct TPlace {
        uint32_t Tag;
        uint32_t Number;
    };
    constexpr uint32_t kFree = UINT32_MAX;
    auto tag = [](size_t hash) { return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32); };
    // Lists that may grow to megabytes are kept in large memory: fresh small pages cost a fault each.
    TLargeVector<TPlace> table(1024, {0, kFree});
    TLargeVector<size_t> hashOf;  // each distinct text's hash
    // Each one's place in the copies; a text too long to copy (a damaged index's value of up to
    // gigabytes) is viewed where it lies.
    struct TCopy {
        size_t Offset;
        size_t Size;
        const char* Outside;
    };
    TLargeVector<TCopy> copies;
    auto copy = [&numbered, &copies](uint32_t number) {
        const TCopy& at = copies[number];
        return std::string_view(at.Outside ? at.Outside : numbered.Copies.data() + at.Offset, at.Size);
    };
    auto grow = [&] {
        table.assign(table.size() * 2, {0, kFree});
        const size_t mask = table.size() - 1;
        for (uint32_t number = 0; number < hashOf.size(); ++number) {
            size_t at = hashOf[number] & mask;
            while (table[at].Number != kFree) at = (at + 1) & mask;
            table[at] = {tag(hashOf[number]), number};
        }
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0 && texts[i] == texts[i - 1]) {
            numbered.OfItem[i] = numbered.OfItem[i - 1];
            continue;
        }
        const size_t h = hashes[i];
        const size_t mask = table.size() - 1;
        for (size_t at = h & mask;; at = (at + 1) & mask) {
            TPlace& place = table[at];
            if (place.Number == kFree) {
                const auto number = static_cast<uint32_t>(copies.size());
                place = {tag(h), number};
                hashOf.push_back(h);
                if (texts[i].size() > kCopiedTextLength) {
                    copies.push_back({0, texts[i].size(), texts[i].data()});
                } else {
                    copies.push_back({numbered.Copies.size(), texts[i].size(), nullptr});
                    numbered.Copies.insert(numbered.Copies.end(), texts[i].begin(), texts[i].end());
                }
                numbered.OfItem[i] = number;
                if (copies.size() * 2 > table.size()) grow();
                break;
            }
            if (place.Tag == tag(h) && copy(place.Number) == texts[i]) {
                numbered.OfItem[i] = place.Number;
                break;
            }
        }
    }
    numbered.Texts.reserve(copies.size());
    for (uint32_t number = 0; number < copies.size(); ++number) numbered.Texts.push_back(copy(number));
    return numbered;
}

std::vector<uint32_t> RankTexts(std::span<const std::string_view> texts) {
    // Collation keys compare byte for byte exactly as their texts compare. Each part's keys are
    // made into one buffer of its own and put in order on its own core; the parts are then merged.
    const size_t parts = PartsFor(texts.size(), kPartsFrom);
    std::vector<std::string> partKeys(parts);
    std::vector<std::pair<size_t, size_t>> places(texts.size());  // each key's place in its part's buffer
    std::vector<uint32_t> partOf(texts.size(), 0);
    // Texts longer than the collation weighs, whose equal keys leave a tie to break.
    std::vector<char> beyond(texts.size(), 0);
    std::vector<uint32_t> byKey(texts.size());
    for (uint32_t k = 0; k < byKey.size(); ++k) byKey[k] = k;
    auto key = [&](uint32_t k) {
        const std::string& keys = partKeys[partOf[k]];
        return std::string_view(keys.data() + places[k].first, places[k].second);
    };
    // As CompareText orders them: by key, then a text within the collation's length before one
    // beyond it, and two beyond it by their bytes.
    auto order = [&](uint32_t a, uint32_t b) {
        const int byKeys = key(a).compare(key(b));
        if (byKeys != 0) return byKeys;
        if (beyond[a] != beyond[b]) return beyond[a] ? 1 : -1;
        return beyond[a] ? texts[a].compare(texts[b]) : 0;
    };
    auto keyLess = [&order](uint32_t a, uint32_t b) { return order(a, b) < 0; };
    const std::vector<size_t> starts = ForEachPart(texts.size(), kPartsFrom, [&](size_t begin, size_t end) {
        // The parts begin where ForEachPart cuts them: this part's number is how many begin before.
        const auto part = static_cast<uint32_t>(parts == 1 ? 0 : begin / (texts.size() / parts));
        std::string& keys = partKeys[part];
        for (size_t k = begin; k < end; ++k) {
            const size_t start = keys.size();
            AppendCollationKey(texts[k], keys);
            places[k] = {start, keys.size() - start};
            partOf[k] = part;
            beyond[k] = BeyondCollation(texts[k]) ? 1 : 0;
        }
        std::sort(byKey.begin() + static_cast<ptrdiff_t>(begin), byKey.begin() + static_cast<ptrdiff_t>(end), keyLess);
    });
    for (size_t p = 1; p < starts.size(); ++p) {
        const auto end = p + 1 < starts.size() ? byKey.begin() + static_cast<ptrdiff_t>(starts[p + 1]) : byKey.end();
        std::inplace_merge(byKey.begin(), byKey.begin() + static_cast<ptrdiff_t>(starts[p]), end, keyLess);
    }
    std::vector<uint32_t> rank(texts.size());
    for (size_t k = 0; k < byKey.size(); ++k)
        rank[byKey[k]] = k > 0 && order(byKey[k], byKey[k - 1]) == 0 ? rank[byKey[k - 1]] : static_cast<uint32_t>(k);
    return rank;
}
