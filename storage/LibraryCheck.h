#pragma once
// The author's check of a whole library: each disc's findings, named by the file's path in the
// library, then the library's own: two discs with one number, numbers missing from the series,
// and index records that name a disc of the library which does not hold that title.

#include "storage/Finding.h"
#include "storage/Library.h"

#include <vector>

std::vector<TFinding> CheckLibrary(const TLibrary& library);
