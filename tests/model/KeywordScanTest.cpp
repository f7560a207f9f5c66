// The keyword scan over the index's title and description columns: what it marks is what
// ContainsText finds, at every place in a value and with either vector width.

#include "model/IndexSearch.h"
#include "model/KeywordScan.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(KeywordScan, FindsTheKeywordInTheTitleOrDescriptionAsContainsTextDoes) {
    const std::vector<TIndexRow> rows = {
        {"5", "Igre", "a sah", "Lumora", "Igra za dvoje"},  // "\na" would span the category's line end
        {"5", "Igre", "Dama", "Lumora", "Sah\nalat"},       // an LF inside a value is the value's
        {"5", "SAH", "Dama", "Lumora", "x"},                // not in the title or description
        {"5", "Igre", "Veliki SAH", "Lumora", "sah"},       // in both
    };
    struct Case {
        const char* keyword;
        TKeywordMarks marks;
    } cases[] = {
        {"sah", {1, 2, 0, 3}},  {"\na", {0, 2, 0, 0}},   {"a\r", {0, 0, 0, 0}},
        {"igra", {2, 0, 0, 0}}, {"DVOJE", {2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanKeyword(c.keyword, rows, 2, 4).Marks, c.marks) << c.keyword;
        for (size_t r = 0; r < rows.size(); ++r) {
            const uint8_t expected =
                (ContainsText(c.keyword, rows[r][2]) ? 1 : 0) | (ContainsText(c.keyword, rows[r][4]) ? 2 : 0);
            EXPECT_EQ(c.marks[r], expected) << c.keyword << " " << r;
        }
    }
}

TEST(KeywordScan, BothVectorWidthsFindEveryPlaceOfTheKeyword) {
    // Long values of a few letters, the keyword in either case at every distance from a vector's
    // edge, and near misses that hold its first, middle and last letters in place.
    const char* const keywords[] = {"galaksija", "Sah", "ab", "x",
                                    "\xE8"
                                    "arobnjak"};
    const char* const pieces[] = {"g",
                                  "a",
                                  "l",
                                  "k",
                                  "s",
                                  "i",
                                  "j",
                                  "h",
                                  "b",
                                  " ",
                                  "\n",
                                  "G",
                                  "A",
                                  "\xC8",
                                  "\xE8",
                                  "galaxsija",
                                  "GALAKSIJA",
                                  "Galaksija",
                                  "sAH",
                                  "AB",
                                  "X",
                                  "\xC8"
                                  "AROBNJAK",
                                  "\xE8"
                                  "ArObNjAk"};
    std::vector<TIndexRow> rows;
    unsigned seed = 20261217;
    auto next = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (int r = 0; r < 400; ++r) {
        std::string title, description;
        for (unsigned n = next(12); n > 0; --n) title += pieces[next(std::size(pieces))];
        for (unsigned n = next(120); n > 0; --n) description += pieces[next(std::size(pieces))];
        rows.emplace_back(std::vector<std::string>{"5", "Igre", title, "Lumora", description});
    }
    const bool wide = UseWideVectors(true);
    for (const char* keyword : keywords) {
        TKeywordMarks expected(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            expected[r] = (ContainsText(keyword, rows[r][2]) ? 1 : 0) | (ContainsText(keyword, rows[r][4]) ? 2 : 0);
        ASSERT_GT(std::count(expected.begin(), expected.end(), 3), 0) << keyword;
        for (const bool use : {true, false}) {
            UseWideVectors(use);
            EXPECT_EQ(ScanKeyword(keyword, rows, 2, 4).Marks, expected) << keyword << (use ? " wide" : " narrow");
        }
    }
    UseWideVectors(wide);
}
