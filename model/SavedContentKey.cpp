/*
 * Folds a catalogue into one hash, passing the seed through the caption, the banners, then the
 * groups with their categories and records. Each step takes the result of the one before as its
 * seed, so order counts as well as content. Compare keys only within one run of the program,
 * because a picture not yet made is keyed by its source's address.
 */
#include "model/SavedContentKey.h"

#include "model/Catalogue.h"

#include <QHash>
#include <string_view>

namespace {

size_t Mixed(size_t seed, std::string_view text) {
    // The length goes in too, so that "ab" then "c" is hashed differently from "a" then "bc".
    return qHashMulti(seed, text.size(), qHashBits(text.data(), text.size(), seed));
}

size_t MixedOptional(size_t seed, const std::optional<std::string>& text) {
    // The leading 1 or 0 keeps an empty text apart from an absent one.
    return text ? Mixed(qHash(1, seed), std::string_view(*text)) : qHash(0, seed);
}

size_t BannersKey(size_t seed, const TBanners& banners) {
    seed = qHash(banners.Count(), seed);
    for (int i = 0; i < banners.Count(); ++i) {
        const TBanner* banner = banners.Items(i);
        seed = Mixed(Mixed(seed, banner->Hint), banner->Action);
        seed = MixedOptional(qHash(banner->Duration, seed), banner->DurationText);
        seed = banner->Picture() ? banner->Picture()->ContentKey(seed) : qHash(-1, seed);
    }
    return seed;
}

size_t CategoryKey(size_t seed, const TCategory& category) {
    seed = qHash(category.Count(), Mixed(seed, category.Name));
    for (int i = 0; i < category.Count(); ++i) {
        const TProgram* program = category.ItemAt(i);
        // A record may hold fewer or more values than there are columns, so its own count is
        // hashed.
        seed = qHash(program->Values.size(), seed);
        for (size_t column = 0; column < program->Values.size(); ++column) {
            // Save writes each record with its category's name, whatever the record held.
            const bool named = column == ColumnOf(TProgramField::Category);
            seed = Mixed(seed, named ? std::string_view(category.Name) : program->Values[column]);
        }
        seed = program->PictureKey(seed);
    }
    return seed;
}

size_t GroupsKey(size_t seed, const TGroups& groups) {
    seed = qHash(groups.Count(), seed);
    for (int i = 0; i < groups.Count(); ++i) {
        const TGroup* group = groups.Items(i);
        seed = Mixed(MixedOptional(qHash(group->GroupType, seed), group->GroupTypeText), group->Name());
        seed = qHash(group->CategoryCount(), group->Picture().ContentKey(seed));
        for (int c = 0; c < group->CategoryCount(); ++c) seed = CategoryKey(seed, *group->Categories(c));
    }
    return seed;
}

}  // namespace

size_t SavedContentKey(const TCatalogue& catalogue) {
    size_t seed = Mixed(size_t(0), catalogue.Caption);
    seed = BannersKey(seed, catalogue.Banners);
    return GroupsKey(seed, catalogue.Groups);
}
