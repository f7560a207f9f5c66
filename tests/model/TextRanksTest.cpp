// Numbering the distinct texts of a column: only equal bytes make equal texts, however the
// hashes collide.

#include "model/TextRanks.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

TEST(TextRanks, TextsAreNumberedByTheirBytesWhateverTheirHashes) {
    // Hashes that all collide, or collide in their upper half alone, number the texts as their
    // own hashes do: only equal bytes make equal texts. Enough texts to grow the table.
    std::vector<std::string> owned;
    for (int i = 0; i < 3000; ++i) owned.push_back("t" + std::to_string(i % 1200) + (i % 7 == 0 ? "A" : "a"));
    owned.insert(owned.begin() + 10, {"same", "same", "Same", ""});
    const std::vector<std::string_view> texts(owned.begin(), owned.end());
    std::vector<size_t> own, colliding(texts.size(), 42), sameTag(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        own.push_back(TextHash(texts[i]));
        sameTag[i] = (size_t{7} << 32) | (own[i] & 0xFFFFFFFFu);
    }
    const TDistinctTexts expected = NumberTexts(texts, own);
    std::set<std::string_view> distinct(texts.begin(), texts.end());
    ASSERT_EQ(expected.Texts.size(), distinct.size());
    for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(expected.Texts[expected.OfItem[i]], texts[i]) << i;
    for (const auto* hashes : {&colliding, &sameTag}) {
        const TDistinctTexts numbered = NumberTexts(texts, *hashes);
        EXPECT_EQ(numbered.Texts, expected.Texts);
        EXPECT_TRUE(
            std::equal(numbered.OfItem.begin(), numbered.OfItem.end(), expected.OfItem.begin(), expected.OfItem.end()));
    }
}
