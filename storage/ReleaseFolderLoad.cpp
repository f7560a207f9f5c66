#include "storage/ReleaseFolderLoad.h"

#include "model/Catalogue.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/CatalogueFiles.h"
#include "storage/Disc.h"
#include "storage/IndexPrefetch.h"
#include "storage/SavedFiles.h"

#include <initializer_list>

namespace {

// The failure of a file as it is reported: a read error names its file; the other errors of a
// file's loading (a picture that is no bitmap, memory running out) come from `guessedFile`.
TLoadFailure FailureOf(const QString& guessedFile, const std::exception& error, bool saved) {
    const auto* readError = dynamic_cast<const EFileReadError*>(&error);
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString message = own ? own->Message() : QString::fromLocal8Bit(error.what());
    if (readError) return {readError->FileName(), message, saved};
    return {guessedFile, guessedFile + QStringLiteral(": ") + message, saved};
}

// Notes each of the named files that is a link out of the folder: read, but never written back.
void NoteLinksOutOfFolder(const QString& folder, TCatalogue& catalogue, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (std::optional<TLoadFailure> failure = LinkOutOfFolderFailure(folder, QString::fromLatin1(name)))
            catalogue.NoteLoadFailure(std::move(*failure));
}

}  // namespace

void StampCatalogue(const QString& folder, TCatalogue& catalogue) {
    if (!IsDiscImageFolder(folder)) catalogue.FileStamps = StampCatalogueFiles(folder);
}

void LoadCatalogueCaption(const QString& folder, TCatalogue& catalogue) {
    // The first line is shown also when the file holds more, which a save would drop.
    std::optional<std::string> caption;
    try {
        ReadCaption(folder, caption);
        NoteLinksOutOfFolder(folder, catalogue, {"caption.txt"});
    } catch (const EFOpenError&) {
        // No caption file: the caption stays, and a save writes the file.
    } catch (const std::exception& e) {
        catalogue.NoteLoadFailure(FailureOf(CatalogueFile(folder, QStringLiteral("caption.txt")), e, true));
    }
    if (caption) catalogue.Caption = std::move(*caption);
}

bool LoadCatalogueGroupList(const QString& folder, TCatalogue& catalogue) {
    try {
        LoadGroupList(folder, catalogue.Groups);
        NoteLinksOutOfFolder(folder, catalogue, {"groups.tbl", "groups.img"});
        return true;
    } catch (const std::exception& e) {
        catalogue.NoteLoadFailure(FailureOf(CatalogueFile(folder, QStringLiteral("groups.img")), e, true));
        return false;
    }
}

std::optional<TLoadFailure> LoadCatalogueGroup(const QString& folder, TGroup& group, int groupIndex,
                                               size_t stripBesideFrom) {
    try {
        LoadGroupCategories(folder, group, groupIndex, stripBesideFrom);
        if (auto failure = LinkOutOfFolderFailure(folder, GroupTableName(groupIndex))) return failure;
        return LinkOutOfFolderFailure(folder, GroupStripName(groupIndex));
    } catch (const std::exception& e) {
        return FailureOf(CatalogueFile(folder, GroupStripName(groupIndex)), e, true);
    }
}

void LoadCatalogueGroups(const QString& folder, TCatalogue& catalogue, size_t stripBesideFrom,
                         const TGroupsListed& listed) {
    const bool read = LoadCatalogueGroupList(folder, catalogue);
    if (listed) listed(catalogue.Groups.Count());
    if (!read) return;
    for (int i = 0; i < catalogue.Groups.Count(); ++i)
        if (std::optional<TLoadFailure> failure =
                LoadCatalogueGroup(folder, *catalogue.Groups.Items(i), i, stripBesideFrom))
            catalogue.NoteLoadFailure(std::move(*failure));
}

void LoadCatalogueBanners(const QString& folder, TCatalogue& catalogue) {
    try {
        LoadBannerList(folder, catalogue.Banners);
        NoteLinksOutOfFolder(folder, catalogue, {"banners.tbl", "banners.img"});
    } catch (const std::exception& e) {
        // The banners after a bad strip entry have no picture: saving would write over theirs.
        catalogue.NoteLoadFailure(FailureOf(CatalogueFile(folder, QStringLiteral("banners.img")), e, true));
        throw;
    }
}

void LoadCatalogueIndex(const QString& folder, TCatalogue& catalogue, TIndexPrefetch& prefetch, size_t splitFrom) {
    try {
        prefetch.LoadInto(folder, catalogue.Index, splitFrom);
    } catch (const Exception& e) {
        catalogue.NoteLoadFailure({CatalogueFile(folder, QStringLiteral("index.tbl")), e.Message(), false});
        throw;
    } catch (const std::exception& e) {
        const QString path = CatalogueFile(folder, QStringLiteral("index.tbl"));
        catalogue.NoteLoadFailure(
            {path, QStringLiteral("Cannot read file %1: %2").arg(path, QString::fromLocal8Bit(e.what())), false});
        throw;
    }
}

void LoadCatalogue(const QString& folder, TCatalogue& catalogue, TLoadCores cores, const TGroupsListed& listed) {
    StampCatalogue(folder, catalogue);
    try {
        LoadCatalogueBanners(folder, catalogue);
    } catch (const std::exception&) {
        // Recorded.
    }
    LoadCatalogueCaption(folder, catalogue);
    LoadCatalogueGroups(folder, catalogue, cores.StripBesideFrom, listed);
    TIndexPrefetch direct;
    try {
        LoadCatalogueIndex(folder, catalogue, direct, cores.IndexSplitFrom);
    } catch (const std::exception&) {
        // Recorded.
    }
}
