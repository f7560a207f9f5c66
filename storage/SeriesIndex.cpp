#include "storage/SeriesIndex.h"

#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/CatalogueFiles.h"
#include "storage/DigestCover.h"
#include "storage/Disc.h"
#include "storage/IndexDigest.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace {

// The row's value at the position; empty where the row has none.
std::string_view ValueOr(const TIndexRow& row, int position) {
    return position >= 0 && static_cast<size_t>(position) < row.size() ? row[static_cast<size_t>(position)]
                                                                       : std::string_view();
}

// A record is the same as another when its disc number and its title are, byte for byte.
struct TRecordKey {
    std::string_view Disc;
    std::string_view Title;
    bool operator==(const TRecordKey&) const = default;
};

struct TRecordKeyHash {
    size_t operator()(const TRecordKey& key) const {
        const std::hash<std::string_view> hash;
        return hash(key.Disc) * 0x9E3779B97F4A7C15ULL ^ hash(key.Title);
    }
};

using TRecordKeys = std::unordered_set<TRecordKey, TRecordKeyHash>;

// The rows the other discs add to the shown index, in texts of their own: each row's values
// written as an index file writes a record, so that the rows search as loaded ones do. The keys
// view the shown rows and these texts, which live as long as the union.
class TAddedRows {
public:
    explicit TAddedRows(const TIndexTable& shown) : shown_(shown) {
        // An index without records may have no columns, or not the ones its records need: the
        // first index that adds records then gives the union its columns.
        if (!shown.Rows.empty()) SetColumns(shown.Columns);
        const int cd = ColumnIndex(shown.Columns, "cd");
        const int title = ColumnIndex(shown.Columns, "title");
        const size_t rows = shown.Rows.size();
        const TRowSpellings* noted = shown.DiscSpellings.Cover(rows) ? &shown.DiscSpellings : nullptr;
        keys_.reserve(rows);
        for (size_t r = 0; r < rows; ++r)
            keys_.insert({noted ? noted->Of(r) : ValueOr(shown.Rows[r], cd), ValueOr(shown.Rows[r], title)});
    }

    // Adds the first `rows` rows of another index that are not there yet, in their order.
    void Take(const TIndexTable& other, size_t rows) {
        if (rows == 0) return;
        if (!columnsSet_) SetColumns(other.Columns);
        // Where each of the union's columns lies in the other index; the same index when the
        // columns are the same, so that its rows keep their own length.
        const bool same = other.Columns == columns_;
        std::vector<int> from(columns_.size());
        for (size_t c = 0; c < columns_.size(); ++c)
            from[c] = same ? static_cast<int>(c) : ColumnIndex(other.Columns, columns_[c]);
        const int cdFrom = cd_ >= 0 ? from[static_cast<size_t>(cd_)] : -1;
        const int titleFrom = title_ >= 0 ? from[static_cast<size_t>(title_)] : -1;

        std::vector<size_t> taken;
        TRecordKeys takenKeys;  // this index's own repeats are taken once
        size_t bytes = 0;
        for (size_t r = 0; r < rows; ++r) {
            const TIndexRow& row = other.Rows[r];
            const TRecordKey key{ValueOr(row, cdFrom), ValueOr(row, titleFrom)};
            if (keys_.contains(key) || !takenKeys.insert(key).second) continue;
            taken.push_back(r);
            const size_t values = same ? row.size() : columns_.size();
            for (size_t c = 0; c < values; ++c) bytes += ValueOr(row, from[c]).size() + 2;
            bytes += 3;  // the closing line
        }
        if (taken.empty()) return;

        auto text = std::make_shared<TTableText>();
        text->Bytes = TLargeBuffer(bytes);
        text->Data = text->Bytes.get();
        text->Size = bytes;
        char* at = text->Bytes.get();
        const auto put = [&at](std::string_view bytes) {
            if (bytes.empty()) return;  // a missing value views nothing
            std::memcpy(at, bytes.data(), bytes.size());
            at += bytes.size();
        };
        for (const size_t r : taken) {
            const TIndexRow& row = other.Rows[r];
            const size_t values = same ? row.size() : columns_.size();
            char* const record = at;
            for (size_t c = 0; c < values; ++c) {
                put(ValueOr(row, from[c]));
                put("\r\n");
            }
            const auto size = static_cast<uint32_t>(at - record);
            put("\t\r\n");
            const TIndexRow added = TIndexRow::View(record, size, static_cast<uint32_t>(values));
            added_.Rows.push_back(added);
            const std::string_view disc = ValueOr(added, cd_), category = ValueOr(added, category_);
            added_.Discs.Add(disc, true);
            added_.DiscSpellings.Add(disc, true);
            added_.Categories.Add(category, true);
            added_.CategorySpellings.Add(category, true);
            keys_.insert({disc, ValueOr(added, title_)});
        }
        added_.Texts.push_back(std::move(text));
    }

    // The shown index followed by the rows added; null when none were.
    std::unique_ptr<TIndexTable> Union() const {
        if (added_.Rows.empty()) return nullptr;
        auto index = std::make_unique<TIndexTable>();
        index->Columns = columns_;
        index->Rows.reserve(shown_.Rows.size() + added_.Rows.size());
        index->Rows.insert(index->Rows.end(), shown_.Rows.begin(), shown_.Rows.end());
        index->Rows.insert(index->Rows.end(), added_.Rows.begin(), added_.Rows.end());
        index->Texts = shown_.Texts;
        index->Texts.insert(index->Texts.end(), added_.Texts.begin(), added_.Texts.end());
        // The filter boxes offer an empty entry first, as a loaded index's do.
        index->Discs = shown_.Discs;
        index->Discs.Add({});
        index->Discs.Append(added_.Discs);
        index->Categories = shown_.Categories;
        index->Categories.Add({});
        index->Categories.Append(added_.Categories);
        // Notes that stood for every shown row stand for every row of the union; others stand
        // for none of them, as the counts then differ.
        index->DiscSpellings = shown_.DiscSpellings;
        index->DiscSpellings.Append(added_.DiscSpellings);
        index->CategorySpellings = shown_.CategorySpellings;
        index->CategorySpellings.Append(added_.CategorySpellings);
        return index;
    }

private:
    void SetColumns(const std::vector<std::string>& columns) {
        columns_ = columns;
        columnsSet_ = true;
        cd_ = ColumnIndex(columns_, "cd");
        title_ = ColumnIndex(columns_, "title");
        category_ = ColumnIndex(columns_, "category");
    }

    const TIndexTable& shown_;
    std::vector<std::string> columns_;
    bool columnsSet_ = false;
    int cd_ = -1, title_ = -1, category_ = -1;
    TRecordKeys keys_;
    TIndexTable added_;  // the rows added, their texts and their notes
};

// The digest of an index in memory.
std::vector<TIndexDigest> DigestOf(const TIndexTable& index) {
    const int cd = ColumnIndex(index.Columns, "cd");
    const int title = ColumnIndex(index.Columns, "title");
    TIndexDigester digester;
    for (const TIndexRow& row : index.Rows) digester.Add(ValueOr(row, cd), ValueOr(row, title));
    return digester.Digest();
}

// The other discs, the newest first; discs of one number in the library's order, numberless last.
std::vector<const TLibraryDisc*> OthersNewestFirst(const TLibrary& library, const TLibraryDisc* shownDisc) {
    std::vector<const TLibraryDisc*> others;
    for (const TLibraryDisc& disc : library.Discs)
        if (&disc != shownDisc && !(shownDisc && disc.Path == shownDisc->Path)) others.push_back(&disc);
    std::stable_sort(others.begin(), others.end(),
                     [](const TLibraryDisc* a, const TLibraryDisc* b) { return a->Number > b->Number; });
    return others;
}

// How many of the loaded rows are whole: a load that failed on a record keeps it without its notes.
size_t WholeRows(const TIndexTable& index) {
    return std::min({index.Rows.size(), index.DiscSpellings.Rows(), index.CategorySpellings.Rows()});
}

// What the shown index lists: the digest the scan kept, unless the index holds fewer rows than
// it lists titles (its load stopped part-way), or the disc is none of the library's.
std::vector<TIndexDigest> ShownDigest(const TLibraryDisc* shownDisc, const TIndexTable& shown) {
    if (!shownDisc) return DigestOf(shown);
    size_t listed = 0;
    for (const TIndexDigest& entry : shownDisc->IndexDigest) listed += entry.Titles;
    return listed <= shown.Rows.size() ? shownDisc->IndexDigest : DigestOf(shown);
}

// Loads the folder's index; `failure` says why it could not be read whole, naming the file.
void ReadIndex(const QString& folder, TIndexTable& index, QString& failure) {
    try {
        LoadIndexTable(folder, index);
    } catch (const EFileReadError& e) {
        failure = e.Message();
    } catch (const std::exception& e) {
        // A record without its disc or category: the error names no file.
        failure = QStringLiteral("Cannot read file %1: %2")
                      .arg(CatalogueFile(folder, QStringLiteral("index.tbl")), QString::fromUtf8(e.what()));
    }
}

}  // namespace

TSeriesIndex LoadSeriesIndex(const TLibrary& library, const TLibraryDisc* shownDisc, const TIndexTable& shown) {
    TSeriesIndex series;
    TDigestCover merged;
    merged.Add(ShownDigest(shownDisc, shown));
    std::optional<TAddedRows> added;  // made once a disc is read: most libraries read none
    for (const TLibraryDisc* disc : OthersNewestFirst(library, shownDisc)) {
        if (merged.Covers(disc->IndexDigest)) continue;
        if (!added) added.emplace(shown);
        // The image stays open while its rows are taken: their bytes may be read from it.
        std::optional<TOpenedDisc> opened;
        TIndexTable index;
        QString failure;
        try {
            opened = OpenDisc(disc->Path);
            ReadIndex(opened->ReleaseFolder, index, failure);
        } catch (const Exception& e) {
            failure = e.Message();  // names the disc
        }
        added->Take(index, WholeRows(index));
        if (failure.isEmpty())
            merged.Add(disc->IndexDigest);
        else
            series.Failures << failure;
    }
    if (added) series.Index = added->Union();
    return series;
}
