#pragma once
// The in-process figures, as Google Benchmark functions over a catalogue folder.

#include <QString>

// Registers every in-process figure for the disc in the folder (ending in the separator).
void RegisterFigures(const QString& disc);

// Registers the loading of the one group of two one-category discs, of 20,000 and of 200,000
// programs: the growth between them tells whether loading is linear.
void RegisterOneCategoryFigures(const QString& small, const QString& large);
