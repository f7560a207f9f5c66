#include "storage/CatalogueFileReaders.h"

#include "model/Banners.h"
#include "model/Groups.h"
#include "model/IndexTable.h"
#include "platform/Bitmap.h"
#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "platform/TextReader.h"
#include "platform/WholeText.h"
#include "storage/CatalogueFiles.h"
#include "storage/FileLimits.h"
#include "storage/ImageListReader.h"
#include "storage/IndexText.h"
#include "storage/StripEntries.h"
#include "storage/TabDBFile.h"
#include "storage/TableBytes.h"
#include "storage/TableFields.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <new>

namespace {

// Runs the reading of one file. A failure that is not already the catalogue's own (memory
// running out, say) becomes a read error naming the file, so that nothing escapes unrecorded.
template <typename Read>
void ReadingFile(const QString& path, Read&& read) {
    try {
        read();
    } catch (const Exception&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw EFileReadError(path, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        throw EFileReadError(path, QString::fromLocal8Bit(e.what()));
    }
}

// A header of fields the program knows: any other would be dropped by a save.
void ExpectKnownFields(const TStringList& header, const std::vector<std::string>& known, const QString& path) {
    const TFieldMap fields = MapFields(header, known);
    if (!fields.Problem.isEmpty()) throw EFileReadError(path, fields.Problem);
}

// A table read to its end: an error part-way, or a file that exists but cannot be read, is a
// failure of the file, not the end of its records.
void ExpectReadWhole(const TTabDBRecordset& reader, const QString& path) {
    if (reader.Failed()) throw EFileReadError(path, reader.LastError());
}

// Bytes after a table's end-of-file mark are never read, and a save, which writes what was
// read, would drop them.
QString BytesAfterMarkProblem(qint64 bytes) {
    return QStringLiteral(
               "It holds %1 bytes after its end-of-file mark (byte 0x1A), which are never read; saving would drop them")
        .arg(bytes);
}

// Values past the header's names are read by no field name, and a save would drop them.
QString ValuesPastHeaderProblem(int record, size_t values, size_t fields) {
    return QStringLiteral("Record %1 holds %2 values where its header names %3 fields; saving would drop the others")
        .arg(record)
        .arg(values)
        .arg(fields);
}

// Whether a record holds text past the header's fields: empty values there lose nothing.
bool HoldsValuesPastHeader(const TStringList& record, size_t fields) {
    return record.size() > fields && std::any_of(record.begin() + static_cast<std::ptrdiff_t>(fields), record.end(),
                                                 [](const std::string& value) { return !value.empty(); });
}

// A strip's bytes after the pictures of its records are read as no picture, and a save, which
// writes one picture per record, would drop them.
QString StripBytesAfterProblem(qint64 bytes) {
    return QStringLiteral("It holds %1 bytes after the pictures of its records; saving would drop them").arg(bytes);
}

// A table read by field names: what it holds that a save would not write back fails the file.
void ExpectNothingDropped(const TTabDBRecordset& reader, int longRecord, size_t longRecordValues, const QString& path) {
    if (longRecord > 0)
        throw EFileReadError(path, ValuesPastHeaderProblem(longRecord, longRecordValues, reader.FieldNames().size()));
    if (const qint64 after = reader.BytesAfterMark(); after > 0)
        throw EFileReadError(path, BytesAfterMarkProblem(after));
}

// The programs of a group's table, in categories: a record whose category differs from the one
// before opens the next category. Records whose values are in column order view the text. Without
// `lastOpenBlock` the lines after the last closed record are no record: the text was cut there.
// Reads a list table ("groups.tbl", "banners.tbl") record by record into `add`, then raises when
// it was not read whole, names a field this program does not know, or a record held values past
// the header's, which a save would drop.
void ReadListTable(const QString& tablePath, const std::vector<std::string>& known,
                   const std::function<void(const TTabDBRecordset& record)>& add) {
    ReadingFile(tablePath, [&] {
        TTabDBFile table(tablePath);
        auto reader = table.OpenRecordset(fmOpenRead);
        int records = 0, longRecord = 0;
        size_t longRecordValues = 0;
        for (const TStringList* record = reader->First(); record; record = reader->Next()) {
            ++records;
            if (!longRecord && HoldsValuesPastHeader(*record, reader->FieldNames().size())) {
                longRecord = records;
                longRecordValues = record->size();
            }
            add(*reader);
        }
        ExpectReadWhole(*reader, tablePath);
        ExpectKnownFields(reader->FieldNames(), known, tablePath);
        ExpectNothingDropped(*reader, longRecord, longRecordValues, tablePath);
    });
}

// Reads one picture of a list's strip for each of its `count` items into `take`; a missing strip
// is no pictures. Raises when bytes follow the last picture.
void ReadListStrip(const QString& stripPath, int count,
                   const std::function<void(int item, TImageListReader& strip)>& take) {
    ReadingFile(stripPath, [&] {
        TImageListReader strip(stripPath);
        if (!strip.OpenIfPresent()) return;
        for (int i = 0; i < count; ++i) take(i, strip);
        if (strip.BytesLeft() > 0) throw EFileReadError(stripPath, StripBytesAfterProblem(strip.BytesLeft()));
        strip.Close();
    });
}

void ReadProgramRecords(const std::shared_ptr<const TTableText>& text, TGroup& group, QString& fieldProblem,
                        bool lastOpenBlock) {
    bool header = true;
    TFieldMap fields;
    size_t headerSize = 0;
    int categoryAt = -1;
    size_t record = 0;  // counted from 1, as the messages count
    std::string_view previous;
    TCategory* current = nullptr;
    auto headerRead = [&](const std::vector<std::string>& names) {
        header = false;
        fields = MapFields(names, Columns());
        fieldProblem = fields.Problem;
        headerSize = names.size();
        categoryAt = fields.Positions[ColumnOf(TProgramField::Category)];
    };
    ForEachBlock(
        text->Data, text->Size,
        [&](const std::string_view* values, size_t count) {
            if (header) {
                headerRead(std::vector<std::string>(values, values + count));
                return;
            }
            ++record;
            // A record cut short (a lone closing line is one of no values) would be saved with
            // empty values where its own are missing.
            if (count < headerSize && fieldProblem.isEmpty())
                fieldProblem = QStringLiteral(
                                   "Record %1 holds %2 values where its header names %3 fields; saving would write it "
                                   "with empty values in their place")
                                   .arg(record)
                                   .arg(count)
                                   .arg(headerSize);
            const std::string_view value =
                categoryAt >= 0 && static_cast<size_t>(categoryAt) < count ? values[categoryAt] : std::string_view();
            // The first record opens a category even when its value is empty, so that no record
            // is left without one.
            if (!current || value != previous) {
                previous = value;
                current = group.Categories(group.AddNewCategory());
                current->Name = value;
            }
            // Records of a header in the usual order are kept whole, values past the header
            // included, so that they are written back as they were read.
            if (fields.InOrder && count >= Columns().size()) {
                const char* first = values[0].data();
                const char* recordEnd = values[count - 1].data() + values[count - 1].size();
                const auto bytes = static_cast<uint32_t>(recordEnd - first);
                current->AddAsRead(std::make_unique<TProgram>(
                    TProgramValues(text, TIndexRow::View(first, bytes, static_cast<uint32_t>(count)))));
                return;
            }
            // A record shorter than a program is given empty values for the fields it lacks, so
            // that every field of it can be shown.
            if (fields.InOrder) {
                std::vector<std::string> owned(values, values + count);
                owned.resize(Columns().size());
                current->AddAsRead(std::make_unique<TProgram>(TProgramValues(std::move(owned))));
                return;
            }
            if (count > headerSize && fieldProblem.isEmpty())
                fieldProblem =
                    QStringLiteral("A record holds more values than its header names fields; saving would drop them");
            current->AddAsRead(std::make_unique<TProgram>(
                TProgramValues(ValuesByField(std::vector<std::string>(values, values + count), fields))));
        },
        lastOpenBlock);
    if (header) headerRead({});
}

}  // namespace

std::optional<std::string> ReadCaption(const QString& folder) {
    std::optional<std::string> caption;
    ReadCaption(folder, caption);
    return caption;
}

void ReadCaption(const QString& folder, std::optional<std::string>& caption) {
    const QString path = CatalogueFile(folder, QStringLiteral("caption.txt"));
    ReadingFile(path, [&] {
        TTextReader reader(TTextReader::LineFeed::EndsLine);
        if (!reader.Open(path, kCaptionSizeLimit)) {
            if (reader.Missing()) throw EFOpenError(path);
            throw EFileReadError(path, reader.Error());
        }
        std::string line;
        const bool read = !reader.Eof() && reader.ReadLine(line);
        // The caption is one line, and a save writes that line alone: any other text would be
        // lost by it. Empty lines after it hold nothing to lose.
        std::string more;
        bool moreText = false;
        while (!moreText && !reader.Eof() && reader.ReadLine(more)) moreText = !more.empty();
        if (!reader.Error().isEmpty()) throw EFileReadError(path, reader.Error());
        if (read) caption = line;
        if (moreText)
            throw EFileReadError(
                path, QStringLiteral("It holds more than one line; the caption is the first, and saving would drop "
                                     "the others"));
        if (reader.BytesAfterMark() > 0) throw EFileReadError(path, BytesAfterMarkProblem(reader.BytesAfterMark()));
    });
}

void LoadGroupList(const QString& folder, TGroups& groups) {
    ReadListTable(CatalogueFile(folder, QStringLiteral("groups.tbl")), {"type", "name"},
                  [&](const TTabDBRecordset& record) {
                      auto group = std::make_unique<TGroup>();
                      const std::string type = record.FieldByName("type");
                      group->GroupType = StrToIntDef(type, 0);
                      if (!TryStrToInt(type)) group->GroupTypeText = type;
                      group->Name(record.FieldByName("name"));
                      groups.Add(std::move(group));
                  });
    // A disc without groups needs no strip; one that holds pictures all the same is read.
    ReadListStrip(CatalogueFile(folder, QStringLiteral("groups.img")), groups.Count(),
                  [&](int i, TImageListReader& strip) {
                      TBitmap picture;
                      strip.ReadBitmap(picture);
                      groups.Items(i)->SetPicture(picture);
                  });
}

namespace {

size_t ProgramsFrom(const TGroup& group, int firstCategory) {
    size_t programs = 0;
    for (int c = firstCategory; c < group.CategoryCount(); ++c)
        programs += static_cast<size_t>(group.Categories(c)->Count());
    return programs;
}

// The table of a group appended to it; its problem (a field or record a save would drop) is
// left in `fieldProblem` for the caller to raise once the pictures are in place. A table of
// `stripBesideFrom` bytes or more has its strip's entries found beside it, on the thread pool,
// into `strip`.
void ReadGroupTable(const QString& tablePath, const QString& stripPath, TGroup& group, size_t stripBesideFrom,
                    std::unique_ptr<TStripEntries>& strip, QString& fieldProblem) {
    ReadingFile(tablePath, [&] {
        // Read, not mapped: the programs keep these bytes, which must not change when another
        // program rewrites the file in place.
        TWholeText whole = ReadWholeText(tablePath, kTableSizeLimit);
        // A large table's pictures are found beside it while it is taken apart here.
        if (whole.Size >= stripBesideFrom) strip = TStripEntries::Beside(stripPath);
        auto text = std::make_shared<TTableText>();
        text->Bytes = std::move(whole.Bytes);
        text->Data = text->Bytes.get();
        text->Size = whole.Size;
        // After a read error the text ends at a line end; the record it cut is left out.
        ReadProgramRecords(text, group, fieldProblem, whole.Error.isEmpty());
        if (fieldProblem.isEmpty() && whole.BytesAfterMark > 0)
            fieldProblem = BytesAfterMarkProblem(whole.BytesAfterMark);
        if (!whole.Missing && !whole.Error.isEmpty()) throw EFileReadError(tablePath, whole.Error);
    });
}

// The entries of a strip of one picture size for `programs` programs, back to back from its
// start, told by the first entry's headers alone: only when the strip's size is exactly that many
// entries of the first's length. Nothing for any other strip, nor one that cannot be read.
std::optional<TStripEntries::TTaken> PredictedEntries(const QString& stripPath, size_t programs) {
    if (programs == 0) return std::nullopt;
    try {
        TImageListReader strip(stripPath);
        if (!strip.OpenIfPresent()) return std::nullopt;
        const qint64 size = strip.BytesLeft();
        const TImageListReader::TPlace first = strip.ReadPlace();
        if (first.Length <= 0 || size / first.Length != static_cast<qint64>(programs) || size % first.Length != 0)
            return std::nullopt;
        TStripEntries::TTaken taken;
        taken.Present = true;
        taken.Source = strip.Source();
        taken.Read.resize(programs);
        for (size_t i = 0; i < programs; ++i)
            taken.Read[i] = {static_cast<qint64>(i) * first.Length, first.Length, first.Size};
        return taken;
    } catch (const std::exception&) {
        return std::nullopt;  // the walk meets it again and tells it as it always does
    }
}

// Raised once the pictures are in place: the programs are shown, but never saved over. The
// table's problem is named first: its records are what the strip is counted against.
void RaiseGroupProblems(const QString& tablePath, const QString& fieldProblem, const QString& stripPath,
                        qint64 stripBytesAfter) {
    if (!fieldProblem.isEmpty()) throw EFileReadError(tablePath, fieldProblem);
    if (stripBytesAfter > 0) throw EFileReadError(stripPath, StripBytesAfterProblem(stripBytesAfter));
}

// Gives the group's programs from its category `firstCategory` on one entry each, in order; past
// the strip's end, none. Raises the strip's failure once the entries before it are in place, and
// answers the strip's bytes after the entries.
qint64 PlacePictures(TGroup& group, int firstCategory, const QString& stripPath, const TStripEntries::TTaken& entries) {
    qint64 bytesAfter = 0;
    ReadingFile(stripPath, [&] {
        if (!entries.Present) return;
        size_t next = 0;
        for (int c = firstCategory; c < group.CategoryCount(); ++c) {
            TCategory* category = group.Categories(c);
            for (int p = 0; p < category->Count(); ++p, ++next) {
                if (next == entries.Read.size() && entries.Failure) std::rethrow_exception(entries.Failure);
                category->ItemAt(p)->SetPictureEntry(next < entries.Read.size() ? entries.At(next) : TPictureEntry());
            }
        }
        if (entries.Failure) std::rethrow_exception(entries.Failure);
        bytesAfter = entries.BytesAfter;
    });
    return bytesAfter;
}

// The group's table, then its strip's entries: told from the first entry alone when `predict`
// asks for it and the strip allows it, else walked. Answers whether they were told.
bool LoadGroup(const QString& folder, TGroup& group, int groupIndex, size_t stripBesideFrom, bool predict) {
    const int firstNew = group.CategoryCount();
    const QString tablePath = CatalogueFile(folder, GroupTableName(groupIndex));
    const QString stripPath = CatalogueFile(folder, GroupStripName(groupIndex));
    std::unique_ptr<TStripEntries> strip;
    QString fieldProblem;
    ReadGroupTable(tablePath, stripPath, group, stripBesideFrom, strip, fieldProblem);
    std::optional<TStripEntries::TTaken> entries;
    // A table with a problem fails its group: its strip is read as a whole load reads it.
    if (predict && fieldProblem.isEmpty()) entries = PredictedEntries(stripPath, ProgramsFrom(group, firstNew));
    const bool predicted = entries.has_value();
    if (!entries) {
        ReadingFile(stripPath, [&] {
            if (!strip) strip = std::make_unique<TStripEntries>(stripPath);
            entries = strip->Take(ProgramsFrom(group, firstNew));
        });
    }
    const qint64 bytesAfter = PlacePictures(group, firstNew, stripPath, *entries);
    RaiseGroupProblems(tablePath, fieldProblem, stripPath, bytesAfter);
    return predicted;
}

}  // namespace

TStripEntries::TTaken ReadGroupStrip(const QString& stripPath, size_t programs) {
    TStripEntries::TTaken taken;
    ReadingFile(stripPath, [&] { taken = TStripEntries(stripPath).Take(programs); });
    return taken;
}

size_t GroupPrograms(const TGroup& group) { return ProgramsFrom(group, 0); }

void SetGroupPictures(TGroup& group, const QString& stripPath, const TStripEntries::TTaken& entries) {
    // The programs past a failure keep no entry, as a group loaded afresh.
    for (int c = 0; c < group.CategoryCount(); ++c)
        for (int p = 0; p < group.Categories(c)->Count(); ++p) group.Categories(c)->ItemAt(p)->SetPictureEntry({});
    RaiseGroupProblems({}, {}, stripPath, PlacePictures(group, 0, stripPath, entries));
}

void LoadGroupCategories(const QString& folder, TGroup& group, int groupIndex, const TCatalogueLoadOptions& options) {
    LoadGroup(folder, group, groupIndex, options.StripBesideFrom, false);
}

bool LoadGroupCategoriesForFirstWindow(const QString& folder, TGroup& group, int groupIndex) {
    return LoadGroup(folder, group, groupIndex, SIZE_MAX, true);
}

namespace {

void ReadBannerTable(const QString& folder, TBanners& banners) {
    ReadListTable(CatalogueFile(folder, QStringLiteral("banners.tbl")), {"hint", "action", "duration"},
                  [&](const TTabDBRecordset& record) {
                      auto banner = std::make_unique<TBanner>();
                      banner->Hint = record.FieldByName("hint");
                      banner->Action = record.FieldByName("action");
                      const std::string duration = record.FieldByName("duration");
                      banner->Duration = StrToIntDef(duration, 0);
                      if (!TryStrToInt(duration)) banner->DurationText = duration;
                      banners.Add(std::move(banner));
                  });
}

}  // namespace

void LoadBannerList(const QString& folder, TBanners& banners) {
    ReadBannerTable(folder, banners);
    ReadListStrip(CatalogueFile(folder, QStringLiteral("banners.img")), banners.Count(),
                  [&](int i, TImageListReader& strip) {
                      auto picture = std::make_unique<TBitmap>();
                      strip.ReadBitmap(*picture);
                      banners.Items(i)->SetPicture(std::move(picture));
                  });
}

void LoadBannerListForFirstWindow(const QString& folder, TBanners& banners) {
    ReadBannerTable(folder, banners);
    if (banners.Count() == 0) return;
    const QString stripPath = CatalogueFile(folder, QStringLiteral("banners.img"));
    ReadingFile(stripPath, [&] {
        TImageListReader strip(stripPath);
        if (!strip.OpenIfPresent()) return;
        auto picture = std::make_unique<TBitmap>();
        strip.ReadBitmap(*picture);
        banners.Items(0)->SetPicture(std::move(picture));
    });
}

void ReadBannerPicturesAfterFirst(const QString& folder, int count, std::vector<std::unique_ptr<TBitmap>>& pictures) {
    pictures.resize(static_cast<size_t>(std::max(count, 0)));
    ReadListStrip(CatalogueFile(folder, QStringLiteral("banners.img")), count, [&](int i, TImageListReader& strip) {
        if (i == 0) {
            strip.ReadPlace();  // the first window's own, read then
            return;
        }
        auto picture = std::make_unique<TBitmap>();
        strip.ReadBitmap(*picture);
        pictures[static_cast<size_t>(i)] = std::move(picture);
    });
}

void LoadIndexTable(const QString& folder, TIndexTable& index, const TCatalogueLoadOptions& options) {
    const QString path = CatalogueFile(folder, QStringLiteral("index.tbl"));
    QString failure;
    ReadingFile(path, [&] { failure = ReadIndexText(path, index, options); });
    if (!failure.isEmpty()) throw EFileReadError(path, failure);
}
