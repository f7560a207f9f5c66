#pragma once
// What the fuzz targets share: a scratch folder in memory where an input becomes catalogue files.

#include <QString>
#include <cstddef>
#include <cstdint>

// The folder, with its separator at the end; made once per process and emptied of nothing.
const QString& ScratchFolder();

// Writes the bytes as the named file of the scratch folder, replacing what was there.
QString WriteScratchFile(const QString& name, const uint8_t* data, size_t size);

// Removes the named file from the scratch folder, so that a missing file is tried too.
void RemoveScratchFile(const QString& name);

// A fault the sanitizers cannot see: the readers disagree, or a result breaks its own rules.
[[noreturn]] void Finding(const char* what);
