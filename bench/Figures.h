#pragma once
// The in-process figures, as Google Benchmark functions over a catalogue folder.

#include <QString>

// Registers every in-process figure for the disc in the folder (ending in the separator).
void RegisterFigures(const QString& disc);
