#pragma once
// The words programs are named and described with, taken from the categories of the series
// index and kept as catalogue bytes, so that hundreds of thousands of records are composed
// without a conversion each.

#include <string>
#include <vector>

#include "tools/sample/IndexCategories.h"
#include "tools/sample/SamplePictures.h"

struct TWordPool {
    std::vector<std::string> Words;
    const std::string& Pick(TSampleRandom& random) const;
};

struct TLargeCategory {
    std::string Name;
    bool Games = false;
    TVersioning Versioning = TVersioning::None;
    int Weight = 1;
    TWordPool Heads, Tails, EnglishHeads, EnglishTails;
    TWordPool Openings;  // a subject and one of its details, as a sentence
    TWordPool Vendors;
};

// Where the keyword the benchmarks search for goes in a program, if anywhere.
enum class TKeyword { None, Title, Description };

struct TLargeProgram {
    std::string Title, Vendor, Description, Price;
    bool Demo = false, Shareware = false, Freeware = false, Ostalo = false;
};

class TLargeVocabulary {
public:
    TLargeVocabulary();

    const std::vector<TLargeCategory>& Categories() const { return categories_; }
    // The position of a category drawn by the categories' weights.
    int DrawCategory(TSampleRandom& random) const;
    // A program of the category as it came out in the given year, with a description of
    // shortest to longest characters, most of them near the short end (the lower bound is
    // reached unless the sentences run out).
    TLargeProgram DrawProgram(TSampleRandom& random, const TLargeCategory& category, int year, int shortest,
                              int longest, TKeyword keyword) const;

private:
    std::vector<TLargeCategory> categories_;
    std::vector<int> weightSums_;
    TWordPool gameSentences_, toolSentences_, commonSentences_, keywordSentences_;
    TWordPool gameVendors_, toolVendors_;
    TWordPool demoPrices_, sharewarePrices_, otherPrices_;
};

// The word the benchmarks search the index for, as it is written in the records.
constexpr const char* kLargeKeyword = "galaksija";
