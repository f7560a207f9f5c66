#pragma once
// The in-process figures, as Google Benchmark functions over a catalogue folder.

#include <QString>
#include <string>

// The keyword some 5 % of the generated index records hold, and one that none holds.
constexpr const char* kFrequentWord = "galaksija";
constexpr const char* kAbsentWord = "kvazarion";

// Registers every in-process figure for the disc in the folder (ending in the separator).
void RegisterFigures(const QString& disc);

// Registers the loading of the one group of two one-category discs, of 20,000 and of 200,000
// programs: the growth between them tells whether loading is linear.
void RegisterOneCategoryFigures(const QString& small, const QString& large);

// Registers the index's load and searches on an index-only disc, named with the suffix
// ("index_load_2m"): the same figures on two sizes tell how they grow.
void RegisterIndexScaleFigures(const std::string& suffix, const QString& folder);
