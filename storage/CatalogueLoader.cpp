/*
 * Fills the model from the files of a catalogue folder: caption, group list, one group's
 * categories and pictures, banners, index. Where a table has a strip of pictures, the table is
 * read to its end first and the strip after it, because a picture belongs to a record by its place
 * in the order alone. The functions share no state and append to the object they are given. No
 * exception is caught here, so after a failure that object keeps what was added before it.
 */
#include "storage/CatalogueLoader.h"

#include "model/IndexTable.h"
#include "model/banner.h"
#include "model/groups.h"
#include "platform/Bitmap.h"
#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "platform/StripFile.h"
#include "platform/TextReader.h"
#include "storage/CatalogueFiles.h"
#include "storage/ImgListRW.h"
#include "storage/dbfile.h"

#include <QFile>

// Only the first line counts. A file that cannot be opened raises, while one without a line gives
// no caption, so a caller can tell the two apart.
std::optional<std::string> ReadCaption(const QString& folder) {
    const QString path = CatalogueFile(folder, QStringLiteral("caption.txt"));
    TTextReader reader(TTextReader::LineFeed::EndsLine);
    if (!reader.Open(path)) throw EFOpenError(path);
    std::string line;
    if (reader.Eof() || !reader.ReadLine(line)) return std::nullopt;
    return line;
}

// Expects an empty list: the strip's first picture goes to item 0, so groups already there would
// take the pictures of the new ones.
void LoadGroupList(const QString& folder, TGroups& groups) {
    {
        TTabDBFile table(CatalogueFile(folder, QStringLiteral("groups.tbl")));
        auto reader = table.OpenRecordset(fmOpenRead);
        for (const TStringList* record = reader->First(); record; record = reader->Next()) {
            auto group = std::make_unique<TGroup>();
            // A type that is not a number becomes 0 and does not stop the load.
            group->GroupType = StrToIntDef(reader->FieldByName("type"), 0);
            group->Name(reader->FieldByName("name"));
            groups.Add(std::move(group));
        }
    }
    // No groups, no pictures to read: a disc without groups needs no strip either.
    if (groups.Count() == 0) return;
    TImageListReader strip(CatalogueFile(folder, QStringLiteral("groups.img")));
    strip.Open();
    for (int i = 0; i < groups.Count(); ++i) {
        TBitmap picture;
        strip.ReadBitmap(picture);
        groups.Items(i)->SetPicture(picture);
    }
    strip.Close();
}

// Appends to the group; categories it held before the call keep their pictures, as the strip is
// read from the first new one on.
void LoadGroupCategories(const QString& folder, TGroup& group, int groupIndex) {
    const int firstNew = group.CategoryCount();
    {
        TTabDBFile table(CatalogueFile(folder, GroupTableName(groupIndex)));
        auto reader = table.OpenRecordset(fmOpenRead);
        std::string previous;
        TCategory* current = nullptr;
        for (const TStringList* record = reader->First(); record; record = reader->Next()) {
            // Only neighbouring records share a category: the values A, A, B, A make three
            // categories, the last a second A.
            const std::string value = reader->FieldByName("category");
            // The first record opens a category even when its value is empty, so that no
            // record is left without one.
            if (!current || value != previous) {
                previous = value;
                current = group.Categories(group.AddNewCategory());
                current->Name = value;
            }
            current->AddNew()->Values = *record;
        }
    }
    const auto strip = TStripFile::Open(CatalogueFile(folder, GroupStripName(groupIndex)));
    // Declared outside both loops, so that the place in the strip carries over from one category
    // to the next.
    qint64 position = 0;
    for (int c = firstNew; c < group.CategoryCount(); ++c) {
        TCategory* category = group.Categories(c);
        for (int p = 0; p < category->Count(); ++p)
            category->ItemAt(p)->Picture().LoadFromStrip(strip, position);
    }
}

// Expects an empty list, for the same reason as LoadGroupList.
void LoadBannerList(const QString& folder, TBanners& banners) {
    {
        TTabDBFile table(CatalogueFile(folder, QStringLiteral("banners.tbl")));
        auto reader = table.OpenRecordset(fmOpenRead);
        for (const TStringList* record = reader->First(); record; record = reader->Next()) {
            auto banner = std::make_unique<TBanner>();
            banner->Hint = reader->FieldByName("hint");
            banner->Action = reader->FieldByName("action");
            banner->Duration = StrToIntDef(reader->FieldByName("duration"), 0);
            banners.Add(std::move(banner));
        }
    }
    TImageListReader strip(CatalogueFile(folder, QStringLiteral("banners.img")));
    strip.Open();
    for (int i = 0; i < banners.Count(); ++i) {
        // The banner takes ownership of its picture, so each one is allocated on its own.
        auto picture = std::make_unique<TBitmap>();
        strip.ReadBitmap(*picture);
        banners.Items(i)->SetPicture(std::move(picture));
    }
    strip.Close();
}

void LoadIndexTable(const QString& folder, TIndexTable& index) {
    TTabDBFile table(CatalogueFile(folder, QStringLiteral("index.tbl")));
    auto reader = table.OpenRecordset(fmOpenRead);
    index.Columns = reader->FieldNames();
    const int cd = ColumnIndex(index.Columns, "cd");
    const int category = ColumnIndex(index.Columns, "category");
    // Each filter box offers an empty entry: no filter.
    index.Discs.Add({});
    index.Categories.Add({});
    // A table without records still leaves the column names and the two empty filter entries.
    const TStringList* first = reader->First();
    if (!first) return;
    index.Rows.emplace_back(*first);
    // Each later record is read straight into its row, sized like the one before it.
    for (;;) {
        // This reference must not be used after the push_back below, which may move the rows
        // elsewhere.
        const TIndexRow& row = index.Rows.back();
        index.Discs.Add(ValueAt(row, cd));
        index.Categories.Add(ValueAt(row, category));
        if (reader->Eof()) break;
        TIndexRow next;
        next.Reserve(index.Columns.size(), row.Bytes());
        // A record that cannot be read ends the load, and its partly filled row is dropped.
        if (!reader->ReadBlockTo([&next](const std::string& value) { next.Append(value); })) break;
        index.Rows.push_back(std::move(next));
    }
}
