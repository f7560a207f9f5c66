#pragma once
// A key of what Save would write for a catalogue: its caption, banners, groups, categories and
// programs with their pictures. Two keys of one catalogue differ when an edit changed what the
// files would hold (with a collision as rare as a 64-bit hash's); the index is no part of it,
// since Save never writes it.

#include <cstddef>

class TCatalogue;

size_t SavedContentKey(const TCatalogue& catalogue);
