#pragma once
// Loading a release folder into a catalogue object, file by file, with no window on the way. A
// file that cannot be read whole is recorded in the catalogue's load state with why, and what
// could be read stays: the caption and each group load on their own, so that one bad file costs
// no other file its contents.

#include "storage/IndexText.h"

#include <QString>

class TCatalogue;
class TIndexPrefetch;

// The first line of "caption.txt"; a missing or empty file leaves the caption as it is.
void LoadCatalogueCaption(const QString& folder, TCatalogue& catalogue);
// The group list, then each group's categories, programs and pictures.
void LoadCatalogueGroups(const QString& folder, TCatalogue& catalogue);
// The banners with their pictures. A failure is recorded and raised again: the window reports it.
void LoadCatalogueBanners(const QString& folder, TCatalogue& catalogue);
// The index, taken from the prefetch when one was started. A failure is recorded (the index is
// never saved, so it does not stop a save) and raised again with the records read so far in place.
// Read here, an index of `splitFrom` bytes or more is read on both cores.
void LoadCatalogueIndex(const QString& folder, TCatalogue& catalogue, TIndexPrefetch& prefetch,
                        size_t splitFrom = kIndexSplitBytes);

// The whole catalogue of the folder, every failure recorded and none raised. An index of
// `indexSplitFrom` bytes or more is read on both cores.
void LoadCatalogue(const QString& folder, TCatalogue& catalogue, size_t indexSplitFrom = kIndexSplitBytes);
