#pragma once
// Table files: a header block of field names, then one block per record; a block is value
// lines closed by a line that holds exactly one TAB. The reader walks the records in order.

#include "platform/TextReader.h"
#include "storage/FileLimits.h"

#include <QString>
#include <memory>
#include <string>
#include <vector>

using TStringList = std::vector<std::string>;

// The read-only open mode; the only one the reader takes.
constexpr int fmOpenRead = 0;

class TTabDBRecordset;

class TTabDBFile {
public:
    // A file larger than the limit is not read: its reader fails as for an unreadable file.
    explicit TTabDBFile(QString fileName, qint64 sizeLimit = kTableSizeLimit);
    const QString& FileName() const { return fileName_; }
    // A reader standing on the first record. Raises for any mode but fmOpenRead.
    std::unique_ptr<TTabDBRecordset> OpenRecordset(int mode);

private:
    QString fileName_;
    qint64 sizeLimit_;
};

class TTabDBRecordset {
public:
    TTabDBRecordset(const QString& fileName, int mode, qint64 sizeLimit = kTableSizeLimit);

    // Rereads from the start: the header, then the first record. Null when the file cannot be
    // opened or holds no header line or no record line.
    const TStringList* First();
    // The next record, or null at the end of the file.
    const TStringList* Next();
    bool Eof();
    const TStringList& FieldNames() const { return fieldNames_; }
    const TStringList& CurrentValues() const { return currentValues_; }
    // The current record's value at the index; empty outside the record.
    std::string ValueAt(int index) const;
    // The value of the first field of that name, compared without regard to case.
    std::string FieldByName(std::string_view name) const;
    // The position of the first field of that name; -1 when there is none.
    int FieldIndex(std::string_view name) const;
    const QString& LastError() const { return lastError_; }
    // Whether the file exists but could not be read whole: it could not be opened, or an
    // input/output error stopped the reading. A missing file is a table without records.
    bool Failed() const { return !lastError_.isEmpty() && !reader_.Missing(); }
    // The bytes after the end-of-file mark, once the reading has met it: never read.
    qint64 BytesAfterMark() const { return reader_.BytesAfterMark(); }

    bool Reset();
    bool ReadBlock(TStringList& list);
    // ReadBlock handing each value line to `append` instead of a list.
    template <typename Append>
    bool ReadBlockTo(Append&& append);

private:
    QString fileName_;
    qint64 sizeLimit_;
    TTextReader reader_{TTextReader::LineFeed::KeptInText};
    TStringList fieldNames_;
    TStringList currentValues_;
    QString lastError_;
    std::string line_;  // reused from line to line: reading allocates only what values keep
};

// Whether the line is a block's terminator: exactly one TAB.
inline bool IsTerminatorLine(const std::string& line) { return line.size() == 1 && line[0] == '\t'; }

template <typename Append>
bool TTabDBRecordset::ReadBlockTo(Append&& append) {
    bool result = false;
    while (!reader_.Eof() && reader_.ReadLine(line_)) {
        result = true;
        if (IsTerminatorLine(line_)) break;
        append(line_);
    }
    if (!reader_.Error().isEmpty()) lastError_ = reader_.Error();
    return result;
}
