// A whole catalogue folder made from one input: the parts between separators become the
// catalogue's files in a fixed order (a part left out is a missing file), then everything is
// loaded and every picture decoded, as the browser does. A catalogue that loads whole is then
// saved into another folder and loaded back, and must come back the same.

#include "FuzzSupport.h"
#include "model/Banners.h"
#include "model/Groups.h"
#include "model/IndexTable.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/SaveCatalogue.h"
#include "storage/SaveTransaction.h"

#include <QDir>
#include <cstring>
#include <optional>

namespace {

const char* const kFiles[] = {"caption.txt", "groups.tbl",  "groups.img",  "0.tbl",
                              "0.img",       "banners.tbl", "banners.img", "index.tbl"};
constexpr char kSeparator[] = "\n--8<--\n";

// Runs the load; false when it raised the catalogue's error.
template <typename Load>
bool Guarded(Load&& load) {
    try {
        load();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

struct Catalogue {
    std::optional<std::string> caption;
    TGroups groups;
    TBanners banners;
};

// Loads the caption, the groups with all their programs, and the banners; false unless all of
// it loaded.
bool LoadWhole(const QString& folder, Catalogue& catalogue) {
    bool whole = Guarded([&] { catalogue.caption = ReadCaption(folder); });
    whole = Guarded([&] { LoadGroupList(folder, catalogue.groups); }) && whole;
    for (int g = 0; g < catalogue.groups.Count(); ++g)
        whole = Guarded([&] { LoadGroupCategories(folder, *catalogue.groups.Items(g), g); }) && whole;
    whole = Guarded([&] { LoadBannerList(folder, catalogue.banners); }) && whole;
    return whole;
}

// A saved picture comes back as it was shown; an entry of no pixels as it was read; a missing
// one as the writer's 1 by 1 placeholder.
void ExpectSamePicture(const TBitmap* before, const TBitmap* after) {
    if (!after) Finding("a picture was lost");
    if (before && before->Empty() && before->HasEntry()) {
        if (!after->Empty()) Finding("an entry of no pixels did not come back as read");
        return;
    }
    if (!before || before->Empty()) {
        if (after->Width() != 1 || after->Height() != 1)
            Finding("an empty picture did not come back as the placeholder");
        return;
    }
    if (before->Image() != after->Image()) Finding("a picture came back different");
}

void ExpectSame(Catalogue& before, Catalogue& after) {
    if (after.caption.value_or(std::string()) != before.caption.value_or(std::string())) Finding("the caption changed");
    if (after.groups.Count() != before.groups.Count()) Finding("the number of groups changed");
    for (int g = 0; g < before.groups.Count(); ++g) {
        TGroup& a = *before.groups.Items(g);
        TGroup& b = *after.groups.Items(g);
        if (a.Name() != b.Name() || a.GroupType != b.GroupType) Finding("a group changed");
        ExpectSamePicture(&a.Picture(), &b.Picture());
        int kept = 0;  // a category without programs is not written
        for (int c = 0; c < a.CategoryCount(); ++c) {
            TCategory& category = *a.Categories(c);
            if (category.Count() == 0) continue;
            if (kept >= b.CategoryCount()) Finding("a category was lost");
            TCategory& back = *b.Categories(kept++);
            if (back.Name != category.Name || back.Count() != category.Count()) Finding("a category changed");
            for (int p = 0; p < category.Count(); ++p) {
                if (back.ItemAt(p)->Values != category.ItemAt(p)->Values) Finding("a program's values changed");
                ExpectSamePicture(&category.ItemAt(p)->Picture(), &back.ItemAt(p)->Picture());
            }
        }
        if (kept != b.CategoryCount()) Finding("a category appeared");
    }
    if (after.banners.Count() != before.banners.Count()) Finding("the number of banners changed");
    for (int i = 0; i < before.banners.Count(); ++i) {
        const TBanner& a = *before.banners.Items(i);
        const TBanner& b = *after.banners.Items(i);
        if (a.Hint != b.Hint || a.Action != b.Action || a.Duration != b.Duration) Finding("a banner changed");
        ExpectSamePicture(a.Picture(), b.Picture());
    }
}

void SaveAndLoadBack(Catalogue& loaded) {
    const std::string caption = loaded.caption.value_or(std::string());
    if (FindUnstorableValue(caption, loaded.banners, loaded.groups)) return;  // refused, as Save does
    const QString saved = ScratchFolder() + "saved/";
    QDir(saved).removeRecursively();
    QDir().mkpath(saved);
    try {
        TSaveTransaction save(saved);
        WriteCaption(save, caption);
        WriteBanners(save, loaded.banners);
        WriteGroupList(save, loaded.groups);
        for (int g = 0; g < loaded.groups.Count(); ++g) WriteGroupCategories(save, *loaded.groups.Items(g), g);
        save.Commit();
    } catch (const Exception&) {
        Finding("a catalogue that loaded whole could not be saved");
    }
    Catalogue back;
    if (!LoadWhole(saved, back)) Finding("a saved catalogue did not load whole");
    ExpectSame(loaded, back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t separator = sizeof kSeparator - 1;
    size_t begin = 0;
    for (const char* name : kFiles) {
        const uint8_t* at = begin <= size
                                ? static_cast<const uint8_t*>(memmem(data + begin, size - begin, kSeparator, separator))
                                : nullptr;
        const size_t end = at ? static_cast<size_t>(at - data) : size;
        if (begin > size || (begin == end && !at && begin == size))
            RemoveScratchFile(name);
        else
            WriteScratchFile(name, data + begin, end - begin);
        begin = end + separator;
    }
    const QString folder = ScratchFolder();
    Catalogue catalogue;
    const bool whole = LoadWhole(folder, catalogue);
    for (int g = 0; g < catalogue.groups.Count(); ++g) {
        TGroup& group = *catalogue.groups.Items(g);
        group.Picture().Image();
        for (int c = 0; c < group.CategoryCount(); ++c)
            for (int p = 0; p < group.Categories(c)->Count(); ++p) group.Categories(c)->ItemAt(p)->Picture().Image();
    }
    for (int b = 0; b < catalogue.banners.Count(); ++b)
        if (catalogue.banners.Items(b)->Picture()) catalogue.banners.Items(b)->Picture()->Image();
    if (whole) SaveAndLoadBack(catalogue);
    TIndexTable index;
    Guarded([&] { LoadIndexTable(folder, index); });
    return 0;
}
