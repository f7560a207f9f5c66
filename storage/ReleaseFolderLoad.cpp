/*
 * Loads a catalogue from its folder part by part and turns what goes wrong into load failures,
 * each with a file, a message and whether that file is one a save writes. Functions that fill the
 * catalogue note their failures in it, while those given a single group or index table return the
 * failure and leave the noting to the caller. LoadCatalogue runs the whole sequence: stamps,
 * banners, caption, groups, index. A failure in one part does not keep the later ones from
 * loading, except that groups are not loaded after a failed group list.
 */
#include "storage/ReleaseFolderLoad.h"

#include "model/Catalogue.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/CatalogueFiles.h"
#include "storage/Disc.h"
#include "storage/SavedFiles.h"

#include <initializer_list>

namespace {

// Notes each of the named files that is a link out of the folder: read, but never written back.
void NoteLinksOutOfFolder(const QString& folder, TCatalogue& catalogue, std::initializer_list<const char*> names) {
    // Each name is tested by itself, so two links out of the folder give two failures.
    for (const char* name : names)
        if (std::optional<TLoadFailure> failure = LinkOutOfFolderFailure(folder, QString::fromLatin1(name)))
            catalogue.NoteLoadFailure(std::move(*failure));
}

// A group's own failure first, then a link of its files out of the folder.
std::optional<TLoadFailure> GroupLinkFailure(const QString& folder, int groupIndex) {
    // At most one failure is returned for a group: when the table is a link out of the folder, the
    // strip is not looked at.
    if (auto failure = LinkOutOfFolderFailure(folder, GroupTableName(groupIndex))) return failure;
    return LinkOutOfFolderFailure(folder, GroupStripName(groupIndex));
}

}  // namespace

// The guessed file is only a fallback. An EFileReadError names the file it failed on, so a bad
// "groups.tbl" is reported as itself even where the caller guessed "groups.img", and its message
// is used unchanged. For other errors the guessed path is put before the message.
TLoadFailure LoadFailureOf(const QString& guessedFile, const std::exception& error, bool saved) {
    const auto* readError = dynamic_cast<const EFileReadError*>(&error);
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString message = own ? own->Message() : QString::fromLocal8Bit(error.what());
    if (readError) return {readError->FileName(), message, saved};
    return {guessedFile, guessedFile + QStringLiteral(": ") + message, saved};
}

void StampCatalogue(const QString& folder, TCatalogue& catalogue) {
    // A disc image gets no stamps here; the catalogue's stamps stay as they were.
    if (!IsDiscImageFolder(folder)) catalogue.FileStamps = StampCatalogueFiles(folder);
}

void LoadCatalogueCaption(const QString& folder, TCatalogue& catalogue) {
    // The first line is shown also when the file holds more, which a save would drop.
    std::optional<std::string> caption;
    // The caption is read into a local value that outlives the try block: if ReadCaption sets it
    // and then throws, the failure is noted and the text is still taken below.
    try {
        ReadCaption(folder, caption);
        NoteLinksOutOfFolder(folder, catalogue, {"caption.txt"});
    } catch (const EFOpenError&) {
        // No caption file: the caption stays, and a save writes the file.
    } catch (const std::exception& e) {
        catalogue.NoteLoadFailure(LoadFailureOf(CatalogueFile(folder, QStringLiteral("caption.txt")), e, true));
    }
    if (caption) catalogue.Caption = std::move(*caption);
}

// False means the list could not be read whole; groups read before the error may still be in the
// catalogue.
bool LoadCatalogueGroupList(const QString& folder, TCatalogue& catalogue) {
    try {
        LoadGroupList(folder, catalogue.Groups);
        NoteLinksOutOfFolder(folder, catalogue, {"groups.tbl", "groups.img"});
        return true;
    } catch (const std::exception& e) {
        catalogue.NoteLoadFailure(LoadFailureOf(CatalogueFile(folder, QStringLiteral("groups.img")), e, true));
        return false;
    }
}

// Does not touch the catalogue: the failure goes back to the caller, which notes it.
std::optional<TLoadFailure> LoadCatalogueGroup(const QString& folder, TGroup& group, int groupIndex,
                                               const TCatalogueLoadOptions& options) {
    try {
        LoadGroupCategories(folder, group, groupIndex, options);
        return GroupLinkFailure(folder, groupIndex);
    } catch (const std::exception& e) {
        return LoadFailureOf(CatalogueFile(folder, GroupStripName(groupIndex)), e, true);
    }
}

std::optional<TLoadFailure> LoadCatalogueGroupForFirstWindow(const QString& folder, TGroup& group, int groupIndex,
                                                             bool& predicted) {
    // Cleared first, because a load that throws never reaches the assignment below and the caller
    // must not see an old true.
    predicted = false;
    try {
        predicted = LoadGroupCategoriesForFirstWindow(folder, group, groupIndex);
        // With predicted pictures the link check is put off: ProveCatalogueGroupPictures makes it
        // once the strip's entries are at hand.
        return predicted ? std::nullopt : GroupLinkFailure(folder, groupIndex);
    } catch (const std::exception& e) {
        return LoadFailureOf(CatalogueFile(folder, GroupStripName(groupIndex)), e, true);
    }
}

// The second half of a load that came back predicted: sets the group's pictures from the strip
// entries, then makes the link check that was left out. An error is laid to the strip unless it
// names its own file.
std::optional<TLoadFailure> ProveCatalogueGroupPictures(const QString& folder, TGroup& group, int groupIndex,
                                                        const TStripEntries::TTaken& entries) {
    const QString stripPath = CatalogueFile(folder, GroupStripName(groupIndex));
    try {
        SetGroupPictures(group, stripPath, entries);
        return GroupLinkFailure(folder, groupIndex);
    } catch (const std::exception& e) {
        return LoadFailureOf(stripPath, e, true);
    }
}

void LoadCatalogueGroups(const QString& folder, TCatalogue& catalogue, const TCatalogueLoadOptions& options,
                         const TGroupsListed& listed) {
    const bool read = LoadCatalogueGroupList(folder, catalogue);
    // Called even when the list failed, with the count read so far, so that a listener waiting for
    // the number always gets one before any group loads.
    if (listed) listed(catalogue.Groups.Count());
    if (!read) return;
    for (int i = 0; i < catalogue.Groups.Count(); ++i)
        if (std::optional<TLoadFailure> failure = LoadCatalogueGroup(folder, *catalogue.Groups.Items(i), i, options))
            catalogue.NoteLoadFailure(std::move(*failure));
}

namespace {

// Shared by both banner loads, which differ only in the function passed in, so that they record
// failures alike.
template <typename Load>
void LoadBannersWith(const QString& folder, TCatalogue& catalogue, Load&& load) {
    try {
        load(folder, catalogue.Banners);
        NoteLinksOutOfFolder(folder, catalogue, {"banners.tbl", "banners.img"});
    } catch (const std::exception& e) {
        // The banners after a bad strip entry have no picture: saving would write over theirs.
        catalogue.NoteLoadFailure(LoadFailureOf(CatalogueFile(folder, QStringLiteral("banners.img")), e, true));
        // A bare throw passes on the same exception with its type intact, so the caller can still
        // tell the kinds apart.
        throw;
    }
}

}  // namespace

void LoadCatalogueBanners(const QString& folder, TCatalogue& catalogue) {
    LoadBannersWith(folder, catalogue, [](const QString& f, TBanners& banners) { LoadBannerList(f, banners); });
}

void LoadCatalogueBannersForFirstWindow(const QString& folder, TCatalogue& catalogue) {
    LoadBannersWith(folder, catalogue,
                    [](const QString& f, TBanners& banners) { LoadBannerListForFirstWindow(f, banners); });
}

// Fills a table of the caller's choosing and needs no catalogue. Failures are marked false, as the
// index is not a file that a save writes, and errors are returned, not raised.
std::optional<TLoadFailure> LoadIndexInto(const QString& folder, TIndexTable& index,
                                          const TCatalogueLoadOptions& options) {
    try {
        LoadIndexTable(folder, index, options);
        return std::nullopt;
    } catch (const Exception& e) {
        return TLoadFailure{CatalogueFile(folder, QStringLiteral("index.tbl")), e.Message(), false};
    } catch (const std::exception& e) {
        const QString path = CatalogueFile(folder, QStringLiteral("index.tbl"));
        // Both values go into one arg call: chained calls would take a "%2" inside the path for
        // the place of the message.
        return TLoadFailure{path, QStringLiteral("Cannot read file %1: %2").arg(path, QString::fromLocal8Bit(e.what())),
                            false};
    }
}

void LoadCatalogueIndex(const QString& folder, TCatalogue& catalogue, const TCatalogueLoadOptions& options) {
    if (std::optional<TLoadFailure> failure = LoadIndexInto(folder, catalogue.Index, options)) {
        // Copied, not moved, since the message is still needed for the exception raised next.
        catalogue.NoteLoadFailure(*failure);
        throw Exception(failure->Message);
    }
}

void LoadCatalogue(const QString& folder, TCatalogue& catalogue, const TCatalogueLoadOptions& options,
                   const TGroupsListed& listed) {
    // Stamps come before any reading: a file changed during the load then differs from its stamp,
    // whereas a stamp taken afterwards would match contents that were never read.
    StampCatalogue(folder, catalogue);
    try {
        LoadCatalogueBanners(folder, catalogue);
    } catch (const std::exception&) {
        // Recorded.
    }
    LoadCatalogueCaption(folder, catalogue);
    LoadCatalogueGroups(folder, catalogue, options, listed);
    // LoadIndexInto is called directly because LoadCatalogueIndex would raise; records read before
    // an error stay in the catalogue's index.
    if (std::optional<TLoadFailure> failure = LoadIndexInto(folder, catalogue.Index, options))
        catalogue.NoteLoadFailure(std::move(*failure));
}
