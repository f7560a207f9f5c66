#include "storage/IndexDigest.h"

void TIndexDigester::Add(std::string_view disc, std::string_view title) {
    auto found = titles_.find(disc);
    if (found == titles_.end()) found = titles_.emplace(std::string(disc), std::unordered_set<std::string>()).first;
    found->second.emplace(title);
}

std::vector<TIndexDigest> TIndexDigester::Digest() const {
    std::vector<TIndexDigest> digest;
    digest.reserve(titles_.size());
    for (const auto& [disc, titles] : titles_) {
        TIndexDigest entry{disc, static_cast<uint32_t>(titles.size()), 0};
        // A sum does not depend on the order the titles were met in.
        for (const std::string& title : titles) entry.Hash += TitleHash(title);
        digest.push_back(std::move(entry));
    }
    return digest;
}

uint64_t TitleHash(std::string_view title) {
    // FNV-1a, then a finaliser that spreads its bits, so that sums of hashes rarely collide.
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : title) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ULL;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebULL;
    hash ^= hash >> 31;
    return hash;
}
