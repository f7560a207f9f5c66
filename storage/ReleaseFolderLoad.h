#pragma once
// Loading a release folder into a catalogue object, file by file, with no window on the way. A
// file that cannot be read whole is recorded in the catalogue's load state with why, and what
// could be read stays: the caption and each group load on their own, so that one bad file costs
// no other file its contents.

#include "model/Catalogue.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/CatalogueLoadOptions.h"
#include "storage/IndexText.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

// Notes how every catalogue file Save may write stands before any is read, so that Save can
// tell one another program wrote since. A file that is a symbolic link leading out of the folder
// is read by the loaders below but noted as not loaded whole: Save never writes through it.
void StampCatalogue(const QString& folder, TCatalogue& catalogue);

// The first line of "caption.txt"; a missing or empty file leaves the caption as it is.
void LoadCatalogueCaption(const QString& folder, TCatalogue& catalogue);
// Told the number of groups once the group list is read, or has failed, before the groups load.
using TGroupsListed = std::function<void(int groups)>;
// The group list, then each group's categories, programs and pictures.
void LoadCatalogueGroups(const QString& folder, TCatalogue& catalogue, const TCatalogueLoadOptions& options = {},
                         const TGroupsListed& listed = {});
// Its two steps. The group list, false after a failure (recorded), which leaves no groups to load.
bool LoadCatalogueGroupList(const QString& folder, TCatalogue& catalogue);
// One group's categories, programs and pictures; its failure is returned to be recorded in order.
std::optional<TLoadFailure> LoadCatalogueGroup(const QString& folder, TGroup& group, int groupIndex,
                                               const TCatalogueLoadOptions& options = {});
// The same for the first window (LoadGroupCategoriesForFirstWindow): `predicted` tells whether its
// pictures' entries were taken from the first alone; then no failure is answered yet, since the
// strip's walk (ProveCatalogueGroupPictures) tells the group's failure.
std::optional<TLoadFailure> LoadCatalogueGroupForFirstWindow(const QString& folder, TGroup& group, int groupIndex,
                                                             bool& predicted);
// Gives the group its pictures as the strip's walk found them, answering the group's failure as
// LoadCatalogueGroup would have.
std::optional<TLoadFailure> ProveCatalogueGroupPictures(const QString& folder, TGroup& group, int groupIndex,
                                                        const TStripEntries::TTaken& entries);
// The banners with their pictures. A failure is recorded and raised again: the window reports it.
void LoadCatalogueBanners(const QString& folder, TCatalogue& catalogue);
// The same for the first window: the list, and the first banner's picture alone.
void LoadCatalogueBannersForFirstWindow(const QString& folder, TCatalogue& catalogue);
// The index. A failure is recorded (the index is never saved, so it does not stop a save) and
// raised again with the records read so far in place. An index is
// read on two cores from the options' IndexSplitFrom bytes.
void LoadCatalogueIndex(const QString& folder, TCatalogue& catalogue, const TCatalogueLoadOptions& options = {});
// The same into an index of its own, answering the failure the catalogue would record.
std::optional<TLoadFailure> LoadIndexInto(const QString& folder, TIndexTable& index,
                                          const TCatalogueLoadOptions& options);

// The failure of a file as it is recorded: a read error names its file; the other errors of a
// file's loading (a picture that is no bitmap, memory running out) come from `guessedFile`.
TLoadFailure LoadFailureOf(const QString& guessedFile, const std::exception& error, bool saved);

// The whole catalogue of the folder on the caller's thread, every failure recorded and none raised.
void LoadCatalogue(const QString& folder, TCatalogue& catalogue, const TCatalogueLoadOptions& options = {},
                   const TGroupsListed& listed = {});
