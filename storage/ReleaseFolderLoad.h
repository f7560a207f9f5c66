#pragma once
// Loading a release folder into a catalogue object, file by file, with no window on the way. A
// file that cannot be read whole is recorded in the catalogue's load state with why, and what
// could be read stays: the caption and each group load on their own, so that one bad file costs
// no other file its contents.

#include "model/Catalogue.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/IndexText.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class TIndexPrefetch;

// Notes how every catalogue file Save may write stands before any is read, so that Save can
// tell one another program wrote since. A file that is a symbolic link leading out of the folder
// is read by the loaders below but noted as not loaded whole: Save never writes through it.
void StampCatalogue(const QString& folder, TCatalogue& catalogue);

// The first line of "caption.txt"; a missing or empty file leaves the caption as it is.
void LoadCatalogueCaption(const QString& folder, TCatalogue& catalogue);
// Told the number of groups once the group list is read, or has failed, before the groups load.
using TGroupsListed = std::function<void(int groups)>;
// The group list, then each group's categories, programs and pictures; a table of
// `stripBesideFrom` bytes or more has its strip read on the second core.
void LoadCatalogueGroups(const QString& folder, TCatalogue& catalogue, size_t stripBesideFrom = kStripBesideTableBytes,
                         const TGroupsListed& listed = {});
// Its two steps. The group list, false after a failure (recorded), which leaves no groups to load.
bool LoadCatalogueGroupList(const QString& folder, TCatalogue& catalogue);
// One group's categories, programs and pictures; its failure is returned to be recorded in order.
std::optional<TLoadFailure> LoadCatalogueGroup(const QString& folder, TGroup& group, int groupIndex,
                                               size_t stripBesideFrom = kStripBesideTableBytes);
// The banners with their pictures. A failure is recorded and raised again: the window reports it.
void LoadCatalogueBanners(const QString& folder, TCatalogue& catalogue);
// The index, taken from the prefetch when one was started. A failure is recorded (the index is
// never saved, so it does not stop a save) and raised again with the records read so far in place.
// Read here, an index of `splitFrom` bytes or more is read on both cores.
void LoadCatalogueIndex(const QString& folder, TCatalogue& catalogue, TIndexPrefetch& prefetch,
                        size_t splitFrom = kIndexSplitBytes);

// How a load uses the second core: an index of IndexSplitFrom bytes or more is read on both, and
// a group table of StripBesideFrom bytes or more has its strip read there.
struct TLoadCores {
    size_t IndexSplitFrom = kIndexSplitBytes;
    size_t StripBesideFrom = kStripBesideTableBytes;
};
// With other work on the second core: only a very large index is split, no strip read there.
constexpr TLoadCores kBesideOtherWork{kIndexSplitBesideOtherWorkBytes, SIZE_MAX};

// The whole catalogue of the folder, every failure recorded and none raised.
void LoadCatalogue(const QString& folder, TCatalogue& catalogue, TLoadCores cores = {},
                   const TGroupsListed& listed = {});
