// Table files: the record-by-record reader and the whole-file index loader must read the same
// field names and records from any bytes.

#include "FuzzSupport.h"
#include "model/IndexTable.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueFileReaders.h"
#include "storage/TabDBFile.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteScratchFile(QStringLiteral("index.tbl"), data, size);
    std::vector<std::vector<std::string>> records;
    TStringList names;
    {
        // The block ends the first reader's life before the loader opens the same file.
        TTabDBFile table(path);
        auto reader = table.OpenRecordset(fmOpenRead);
        names = reader->FieldNames();
        for (const TStringList* record = reader->First(); record; record = reader->Next()) {
            // The values are copied, so they can still be compared when the reader is gone.
            records.push_back(*record);
            // The end is tested after the record is stored, so the last one is kept and Next is
            // not called past it.
            if (reader->Eof()) break;
        }
    }
    TIndexTable index;
    bool raised = false;
    try {
        LoadIndexTable(ScratchFolder(), index);
    } catch (const EListError&) {
        raised = true;  // a record without a "cd" or "category" value
    }
    if (index.Columns != names) Finding("the loaders read different field names");
    // This must come before the loop below, which uses the index's row numbers to reach into
    // records.
    if (index.Rows.size() > records.size()) Finding("the index holds more records than the table");
    // A load that raised may stop early, so fewer rows are accepted then. Those it has must still
    // match the table's first records one for one.
    if (!raised && index.Rows.size() != records.size()) Finding("the index lost records");
    for (size_t r = 0; r < index.Rows.size(); ++r) {
        const TIndexRow& row = index.Rows[r];
        if (row.size() != records[r].size()) Finding("a record has a different number of values");
        for (size_t v = 0; v < row.size(); ++v)
            if (row[v] != records[r][v]) Finding("a value differs between the loaders");
    }
    return 0;
}
