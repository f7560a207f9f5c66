// A whole catalogue folder made from one input: the parts between separators become the
// catalogue's files in a fixed order (a part left out is a missing file), then everything is
// loaded and every picture decoded, as the browser does.

#include "FuzzSupport.h"
#include "model/IndexTable.h"
#include "model/banner.h"
#include "model/groups.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueLoader.h"

#include <cstring>

namespace {

const char* const kFiles[] = {"caption.txt", "groups.tbl", "groups.img", "0.tbl",
                              "0.img",       "banners.tbl", "banners.img", "index.tbl"};
constexpr char kSeparator[] = "\n--8<--\n";

template <typename Load>
void Guarded(Load&& load) {
    try {
        load();
    } catch (const Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t separator = sizeof kSeparator - 1;
    size_t begin = 0;
    for (const char* name : kFiles) {
        const uint8_t* at = begin <= size ? static_cast<const uint8_t*>(memmem(data + begin, size - begin, kSeparator, separator)) : nullptr;
        const size_t end = at ? static_cast<size_t>(at - data) : size;
        if (begin > size || (begin == end && !at && begin == size)) RemoveScratchFile(name);
        else WriteScratchFile(name, data + begin, end - begin);
        begin = end + separator;
    }
    const QString folder = ScratchFolder();
    Guarded([&] { ReadCaption(folder); });
    TGroups groups;
    Guarded([&] { LoadGroupList(folder, groups); });
    if (groups.Count() > 0) Guarded([&] { LoadGroupCategories(folder, *groups.Items(0), 0); });
    for (int g = 0; g < groups.Count(); ++g) {
        TGroup& group = *groups.Items(g);
        group.Picture().Image();
        for (int c = 0; c < group.CategoryCount(); ++c)
            for (int p = 0; p < group.Categories(c)->Count(); ++p) group.Categories(c)->ItemAt(p)->Picture().Image();
    }
    TBanners banners;
    Guarded([&] { LoadBannerList(folder, banners); });
    for (int b = 0; b < banners.Count(); ++b)
        if (banners.Items(b)->Picture()) banners.Items(b)->Picture()->Image();
    TIndexTable index;
    Guarded([&] { LoadIndexTable(folder, index); });
    return 0;
}
