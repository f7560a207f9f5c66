#pragma once
// The shape of a table file as its bytes have it, checked apart from the loader: line ends,
// the number of values in each record against the header, the fields the header names, bytes
// that form no record, and bytes that code page 1250 leaves undefined.

#include "storage/Finding.h"

#include <QString>

class TMappedFile;
#include <string>
#include <vector>

struct TTableFields {
    std::vector<std::string> Known;  // the fields the program reads, in the writer's order
    bool UnknownIsFinding = false;   // a field the loader does not refuse is named by the check
};

struct TTableShape {
    bool Read = false;  // the file was there and read whole
    int Records = 0;    // as the loader counts them
};

// `file` is the name the findings carry. A mapping of the file made already (the loaded index's)
// is walked in place of the file.
TTableShape CheckTableShape(const QString& path, const QString& file, const TTableFields& fields, TFindings& findings,
                            const TMappedFile* mapping = nullptr);
