/*
 * Turns a catalogue in memory into its caption, table and strip files, and refuses beforehand a
 * save that would lose or spoil data. Each writer builds a file's bytes in memory and hands them
 * by name to one TSaveTransaction, which WriteEveryFile commits after the last. SaveCatalogue
 * makes its checks first, writes under the lock, then takes new file stamps for the next save to
 * compare with. ForEachUnstorableValue walks the catalogue in the writers' order, so the record
 * numbers it reports are those the files would have.
 */
#include "storage/SaveCatalogue.h"

#include "model/Banners.h"
#include "model/Catalogue.h"
#include "model/Groups.h"
#include "platform/Bitmap.h"
#include "platform/Codepage.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFiles.h"
#include "storage/Disc.h"
#include "storage/SaveTransaction.h"
#include "storage/SavedFiles.h"
#include "storage/StripFile.h"
#include "storage/StripWriter.h"
#include "storage/TableWriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace {

// A strip in memory, noting where each picture read from a strip lands in it.
class StripBytes {
public:
    StripBytes() { buffer_.open(QIODevice::WriteOnly); }
    void Add(const TBitmap* picture) {
        const std::optional<TStripEntry> entry = writer_.Add(picture);
        // The entry is tested first, so a picture without one is not dereferenced here. The offset
        // and length noted are places in the new strip, not in the one the picture is read from
        // now.
        if (entry && picture->FromSource()) moved_.push_back({picture, entry->Offset, entry->Length});
    }
    const QByteArray& Bytes() const { return buffer_.data(); }

    // Pictures read from a strip are read from the new strip once it replaced the old one.
    void MovePicturesOnCommit(TSaveTransaction& save, const QString& name, const struct stat& written) {
        if (moved_.empty()) return;
        // Put off until the commit, because up to then the old strip is in place and the pictures
        // still read from it. The callback owns the list, the path and the stat, so this object
        // may be gone by then; the pictures are held by bare pointer and must outlive the commit.
        save.AfterCommit([moved = std::move(moved_), path = QFile::decodeName(save.CommittedPath(name)), written] {
            const auto strip = TStripFile::Written(path, written);
            for (const Moved& each : moved) each.picture->Relocated(strip, each.offset, each.length);
        });
    }

private:
    QBuffer buffer_;
    TStripWriter writer_{buffer_};
    struct Moved {
        const TBitmap* picture;
        qint64 offset;
        qint64 length;
    };
    std::vector<Moved> moved_;
};

void WriteFile(TSaveTransaction& save, const QString& name, const QByteArray& bytes) { save.WriteFile(name, bytes); }

void WriteStrip(TSaveTransaction& save, const QString& name, StripBytes& strip) {
    // WriteFile is an argument, so it runs before MovePicturesOnCommit and its stat describes the
    // strip just written.
    strip.MovePicturesOnCommit(save, name, save.WriteFile(name, strip.Bytes()));
}

// The caption is one line of its own file, where a LF ends the line too; a TAB is stored.
std::optional<QString> UnstorableCaption(const std::string& caption) {
    if (caption.find_first_of("\r\n") != std::string::npos) return QStringLiteral("it holds a line break");
    if (caption.find('\x1A') != std::string::npos)
        return QStringLiteral("it holds byte 0x1A, which ends the file for its reader");
    return std::nullopt;
}

QString Quoted(const std::string& text) { return QStringLiteral("\"%1\"").arg(FromCatalogue(text)); }

}  // namespace

void WriteCaption(TSaveTransaction& save, const std::string& caption) {
    // The bytes go out unconverted; an empty caption still writes its line end, two bytes.
    WriteFile(save, QStringLiteral("caption.txt"), QByteArray::fromStdString(caption) + "\r\n");
}

void WriteBanners(TSaveTransaction& save, const TBanners& banners) {
    TTableWriter table;
    StripBytes strip;
    table.Block({"hint", "action", "duration"});
    for (int i = 0; i < banners.Count(); ++i) {
        const TBanner* banner = banners.Items(i);
        // A duration's own text, where the banner holds one, goes back unchanged, "05" as "05";
        // without a text, a Duration of 5 is written as "5".
        table.Block({banner->Hint, banner->Action, banner->DurationText.value_or(std::to_string(banner->Duration))});
        // One Add per record, in the records' order, keeps the strip in step with the table.
        strip.Add(banner->Picture());
    }
    WriteFile(save, QStringLiteral("banners.tbl"), table.Bytes());
    WriteStrip(save, QStringLiteral("banners.img"), strip);
}

void WriteGroupList(TSaveTransaction& save, const TGroups& groups) {
    TTableWriter table;
    StripBytes strip;
    table.Block({"type", "name"});
    for (int i = 0; i < groups.Count(); ++i) {
        const TGroup* group = groups.Items(i);
        table.Block({group->GroupTypeText.value_or(std::to_string(group->GroupType)), group->Name()});
        strip.Add(&group->Picture());
    }
    WriteFile(save, QStringLiteral("groups.tbl"), table.Bytes());
    WriteStrip(save, QStringLiteral("groups.img"), strip);
}

void WriteGroupCategories(TSaveTransaction& save, TGroup& group, int groupIndex) {
    TTableWriter table;
    StripBytes strip;
    // Set at the first program, not at the first category, so that a group whose categories are
    // all empty still gives two empty files.
    bool headerWritten = false;
    for (int c = 0; c < group.CategoryCount(); ++c) {
        TCategory* category = group.Categories(c);
        for (int p = 0; p < category->Count(); ++p) {
            // Fetched before Values is read, since the fetch puts the category's name into the
            // record. This is why the group cannot be const here.
            TProgram* program = category->Items(p);
            if (!headerWritten) {
                table.Block(Columns());
                headerWritten = true;
            }
            table.Block(program->Values);
            strip.Add(&program->Picture());
        }
    }
    WriteFile(save, GroupTableName(groupIndex), table.Bytes());
    WriteStrip(save, GroupStripName(groupIndex), strip);
}

namespace {

void WriteEveryFile(TSaveTransaction& save, const std::string& caption, const TBanners& banners, TGroups& groups) {
    WriteCaption(save, caption);
    WriteBanners(save, banners);
    WriteGroupList(save, groups);
    // A group's place in the list names its files: the third group, i = 2, goes to
    // GroupTableName(2) and GroupStripName(2), so a change in the groups' order changes which
    // files hold them.
    for (int i = 0; i < groups.Count(); ++i) WriteGroupCategories(save, *groups.Items(i), i);
    // Comes last so that an exception from a writer above skips it and a catalogue handed over in
    // part is not committed.
    save.Commit();
}

}  // namespace

// Makes none of SaveCatalogue's checks and updates no stamps: the caller must know that the values
// can be stored.
void WriteCatalogue(const QString& folder, const std::string& caption, const TBanners& banners, TGroups& groups) {
    TSaveTransaction save(folder);
    WriteEveryFile(save, caption, banners, groups);
}

void SaveCatalogue(const QString& folder, TCatalogue& catalogue) {
    if (IsDiscImageFolder(folder))
        throw Exception(
            QStringLiteral("The catalogue was not saved: a disc image cannot be written; copy its files "
                           "to a folder to edit them."));
    if (!catalogue.LoadedWhole())
        throw Exception(QStringLiteral("The catalogue was not saved: it did not load whole, and saving "
                                       "would lose what these files hold: %1.")
                            .arg(catalogue.FilesNotLoaded().join(QStringLiteral(", "))));
    // A link out of the folder made since the load, before anything is written.
    const QStringList names = SavedFileNames(catalogue.Groups.Count());
    // The names follow the group count as it is now, so a group added since the load is looked at
    // too. The same list serves the lock, the comparison and the new stamps.
    for (const QString& name : names) {
        const QString path = CatalogueFile(folder, name);
        if (const std::optional<QByteArray> outside = LinkOutOfFolder(folder, path))
            throw Exception(QStringLiteral("The catalogue was not saved: ") + LinkOutOfFolderMessage(path, *outside));
    }
    if (auto problem = FindUnstorableValue(catalogue.Caption, catalogue.Banners, catalogue.Groups))
        throw Exception(QStringLiteral("The catalogue was not saved. ") + *problem);
    TSaveTransaction save(folder);
    // Under the lock, no other copy writes between this look and the save's end.
    save.Lock(CatalogueFile(folder, names.first()));
    const QStringList changed = ChangedSinceStamped(folder, catalogue.FileStamps.value_or(TFileStamps()), names);
    if (!changed.isEmpty())
        throw Exception(QStringLiteral("The catalogue was not saved: %1 changed on disk since the catalogue was loaded "
                                       "(another copy of the program may have saved it). Saving would write over those "
                                       "changes; open the catalogue again to see them.")
                            .arg(changed.join(QStringLiteral(", "))));
    // The files as this save leaves them are the ones the next save must find, whether it
    // committed or put everything back. What is no regular file (a folder in a file's place)
    // is none this save wrote: the file's stamp from before stays.
    const auto restamp = [&] {
        // Works on a copy and replaces the whole set at the end, so an exception while stamping
        // leaves the catalogue's stamps as they were.
        TFileStamps stamps = catalogue.FileStamps.value_or(TFileStamps());
        for (const QString& name : names) {
            const QString path = CatalogueFile(folder, name);
            if (QFileInfo(path).isFile()) stamps[name] = StampOf(path);
        }
        catalogue.FileStamps = std::move(stamps);
    };
    // Registered before WriteEveryFile, because the commit happens inside it. What the callback
    // refers to was declared before the transaction and so outlives it.
    save.AfterCommit(restamp);
    try {
        WriteEveryFile(save, catalogue.Caption, catalogue.Banners, catalogue.Groups);
    } catch (...) {
        // Files that were put back may no longer match the old stamps, and the next save would
        // then be refused as if another program had written them.
        restamp();
        throw;
    }
}

std::optional<QString> FindUnstorableValue(const std::string& caption, const TBanners& banners, const TGroups& groups) {
    std::optional<QString> first;
    // Answering false ends the walk at the first value; its message is copied out because the
    // value lives only for the call.
    ForEachUnstorableValue(caption, banners, groups, [&first](const TUnstorableValue& value) {
        first = value.Message;
        return false;
    });
    return first;
}

void ForEachUnstorableValue(const std::string& caption, const TBanners& banners, const TGroups& groups,
                            const std::function<bool(const TUnstorableValue&)>& found) {
    // Both texts go into one arg call, so a "%2" inside the caption stays text and is not filled
    // in.
    if (auto why = UnstorableCaption(caption))
        if (!found({QStringLiteral("caption.txt"),
                    0,
                    {},
                    QStringLiteral("The caption %1 cannot be saved: %2.").arg(Quoted(caption), *why)}))
            return;
    for (int i = 0; i < banners.Count(); ++i) {
        const TBanner* banner = banners.Items(i);
        const std::pair<const char*, const std::string*> fields[] = {{"hint", &banner->Hint},
                                                                     {"action", &banner->Action}};
        for (const auto& [field, value] : fields)
            if (auto why = UnstorableTableValue(*value))
                if (!found({QStringLiteral("banners.tbl"), i + 1, QString::fromLatin1(field),
                            QStringLiteral("The \"%1\" of banner %2 (%3) cannot be saved: %4.")
                                .arg(field)
                                .arg(i + 1)
                                .arg(Quoted(banner->Hint), *why)}))
                    return;
    }
    for (int g = 0; g < groups.Count(); ++g) {
        const TGroup* group = groups.Items(g);
        if (auto why = UnstorableTableValue(group->Name()))
            if (!found({QStringLiteral("groups.tbl"), g + 1, QStringLiteral("name"),
                        QStringLiteral("The name of group %1 %2 cannot be saved: %3.")
                            .arg(g + 1)
                            .arg(Quoted(group->Name()), *why)}))
                return;
        const QString file = GroupTableName(g);
        // Counts the group's programs across its categories, without the heading, as
        // WriteGroupCategories lays them out: after a category of 2 programs, the next one's first
        // program is record 3, though its p + 1 is 1.
        int record = 0;
        for (int c = 0; c < group->CategoryCount(); ++c) {
            // A bad category name is reported once, at record + 1, the place its first program
            // will take. A category without programs writes nothing, so its name does no harm.
            // Programs whose values already hold the bad name are reported again below.
            const TCategory* category = group->Categories(c);
            // The category's name is stamped into every program it writes.
            if (auto why = UnstorableTableValue(category->Name); why && category->Count() > 0)
                if (!found({file, record + 1, QStringLiteral("category"),
                            QStringLiteral("The category %1 of group %2 cannot be saved: in its name %3.")
                                .arg(Quoted(category->Name), Quoted(group->Name()), *why)}))
                    return;
            for (int p = 0; p < category->Count(); ++p) {
                const TProgram* program = category->ItemAt(p);
                ++record;
                // The writer stamps the category's name into each record: a record read cut short
                // before that value has no place for it.
                if (program->Values.size() <= ColumnOf(TProgramField::Category)) {
                    if (!found({file,
                                record,
                                {},
                                QStringLiteral(
                                    "Program %1 of category %2 in group %3 cannot be saved: its record holds %4 "
                                    "of the %5 values, too few to hold its category.")
                                    .arg(p + 1)
                                    .arg(Quoted(category->Name), Quoted(group->Name()))
                                    .arg(program->Values.size())
                                    .arg(Columns().size())}))
                        return;
                    // The short record is reported once and its values are not looked at. The
                    // count has already moved on, so the records after it keep their numbers.
                    continue;
                }
                size_t v = 0;
                for (auto value = program->Values.begin(); value != program->Values.end(); ++value, ++v) {
                    const auto why = UnstorableTableValue(*value);
                    if (!why) continue;
                    // A record may hold more values than there are columns; those are named by
                    // place, so with 10 columns v = 10 gives "value 11".
                    const QString field = v < Columns().size() ? QString::fromStdString(Columns()[v])
                                                               : QStringLiteral("value %1").arg(v + 1);
                    constexpr size_t kTitle = ColumnOf(TProgramField::Title);
                    // The title names the program in the message, unless it is itself at fault,
                    // empty or cut off. The program's place is given then: p = 2 reads as 3 of its
                    // category.
                    const std::string title = v == kTitle || program->Values.size() <= kTitle
                                                  ? std::string()
                                                  : std::string(program->Values[kTitle]);
                    if (!found(
                            {file, record, field,
                             QStringLiteral("The \"%1\" of program %2 in group %3 cannot be saved: %4.")
                                 .arg(field,
                                      title.empty()
                                          ? QStringLiteral("%1 of category %2").arg(p + 1).arg(Quoted(category->Name))
                                          : Quoted(title),
                                      Quoted(group->Name()), *why)}))
                        return;
                }
            }
        }
    }
}
