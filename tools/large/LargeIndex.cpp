/*
 * Composes the series index in memory: a heading block, then one block a record, drawn from the
 * vocabulary for one disc after another. One random generator runs through the whole table, so an
 * extra draw shifts the records that follow it. The result carries the finished bytes with the
 * counts of records and of keyword records.
 */
#include "tools/large/LargeIndex.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/common/CheckedTable.h"

namespace {

// The discs come out monthly from January 2002.
int DiscYear(int disc) { return 2002 + (disc - 1) / 12; }

const char* Flag(bool on) { return on ? "yes" : "no"; }

}  // namespace

TLargeIndex LargeIndex(const TLargeVocabulary& vocabulary, int records, int discs, double keywordShare,
                       std::uint64_t seed) {
    TLargeIndex index;
    // Some 290 bytes a record; reserving them spares the copies of a growing 50 MB buffer.
    TCheckedTable table(static_cast<qsizetype>(records) * 300 + 4096);
    table.TextBlock(
        {"cd", "category", "title", "vendor", "description", "price", "demo", "shareware", "freeware", "ostalo"});

    TSampleRandom random(seed);
    const auto& categories = vocabulary.Categories();
    std::vector<int> discCategories;
    for (int disc = 1; disc <= discs; ++disc) {
        // A disc ends where the next one starts, so no record is lost or doubled: 10 records on 3
        // discs fall into 0-3, 3-6 and 6-10, the upper end excluded. The product is taken in 64
        // bits because disc times records can outgrow an int.
        const int first = static_cast<int>(static_cast<long long>(disc - 1) * records / discs);
        const int last = static_cast<int>(static_cast<long long>(disc) * records / discs);
        discCategories.clear();
        for (int i = first; i < last; ++i) discCategories.push_back(vocabulary.DrawCategory(random));
        std::sort(discCategories.begin(), discCategories.end());

        const std::string cd = std::to_string(disc);
        for (const int position : discCategories) {
            const TLargeCategory& category = categories[static_cast<size_t>(position)];
            TKeyword keyword = TKeyword::None;
            if (random.Chance(keywordShare)) keyword = random.Chance(0.5) ? TKeyword::Title : TKeyword::Description;
            const TLargeProgram program = vocabulary.DrawProgram(random, category, DiscYear(disc), 150, 250, keyword);
            // The ten values follow the order of the heading.
            table.Value(cd);
            table.Value(category.Name);
            table.Value(program.Title);
            table.Value(program.Vendor);
            table.Value(program.Description);
            table.Value(program.Price);
            table.Value(Flag(program.Demo));
            table.Value(Flag(program.Shareware));
            table.Value(Flag(program.Freeware));
            table.Value(Flag(program.Ostalo));
            table.EndBlock();
            index.KeywordRecords += keyword != TKeyword::None;
        }
    }
    // The heading is a block too, but no record.
    index.Records = table.Blocks() - 1;
    index.Table = table.Bytes();
    return index;
}
