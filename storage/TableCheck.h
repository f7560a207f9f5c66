#pragma once
// The shape of a table file as its bytes have it, checked apart from the loader: line ends,
// the number of values in each record against the header, the fields the header names, bytes
// that form no record, and bytes that code page 1250 leaves undefined.

#include "storage/FileLimits.h"
#include "storage/Finding.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

struct TTableFields {
    std::vector<std::string> Known;  // the fields the program reads, in the writer's order
    bool UnknownIsFinding = false;   // a field the loader does not refuse is named by the check
    // The size the loader reads a table of this kind up to; a larger one is the loader's finding.
    qint64 SizeLimit = kTableSizeLimit;
};

struct TTableShape {
    bool Read = false;  // the file was there and read whole
    int Records = 0;    // as the loader counts them
};

// How the table's bytes are walked: in a mapping of the file, or read a block at a time into
// one buffer. Reading costs less than mapping pages the process has not touched yet.
enum class TTableWalk { Mapped, InBlocks };

// `file` is the name the findings carry.
TTableShape CheckTableShape(const QString& path, const QString& file, const TTableFields& fields, TFindings& findings,
                            TTableWalk walk = TTableWalk::Mapped);

// The findings of a record's number of values against the header's number of fields, and of
// the header's field names, as the walk above makes them.
void CheckValueCount(const QString& file, int record, size_t values, size_t fields, TFindings& findings);
void CheckHeaderFields(const QString& file, const TTableFields& fields, const std::vector<std::string>& header,
                       TFindings& findings);

// The number of records of a plain table: every line ends with CR LF, no byte is one code page
// 1250 leaves undefined, there is no end-of-file mark, and a line of one TAB closes the last
// record. The walk over such a table finds nothing beyond the records' numbers of values and the
// header's fields. Empty for any other table, and for one that cannot be read whole.
std::optional<size_t> CountPlainTableRecords(const QString& path, qint64 sizeLimit);
