/*
 * Walks a table's blocks in file order: the header block fills the field names, then each record
 * overwrites the one list of current values. First and Next hand out a pointer to that list, so
 * its contents last only until the next read. The constructor ignores First's answer, so an
 * unreadable file shows through Failed, not an exception.
 */
#include "storage/TabDBFile.h"

#include "platform/Collation.h"
#include "platform/Exceptions.h"

TTabDBFile::TTabDBFile(QString fileName, qint64 sizeLimit) : fileName_(std::move(fileName)), sizeLimit_(sizeLimit) {}

std::unique_ptr<TTabDBRecordset> TTabDBFile::OpenRecordset(int mode) {
    return std::make_unique<TTabDBRecordset>(fileName_, mode, sizeLimit_);
}

TTabDBRecordset::TTabDBRecordset(const QString& fileName, int mode, qint64 sizeLimit)
    : fileName_(fileName), sizeLimit_(sizeLimit) {
    if (mode != fmOpenRead) throw Exception(QStringLiteral("Invalid mode for open. Only fmOpenRead is supported."));
    First();
}

bool TTabDBRecordset::Reset() {
    lastError_.clear();
    const bool opened = reader_.Open(fileName_, sizeLimit_);
    lastError_ = reader_.Error();
    return opened;
}

bool TTabDBRecordset::ReadBlock(TStringList& list) {
    list.clear();
    return ReadBlockTo([&list](std::string& line) { list.push_back(std::move(line)); });
}

const TStringList* TTabDBRecordset::First() {
    // A failed open leaves the earlier names and values standing; ReadBlock empties its list
    // before reading.
    if (!Reset()) return nullptr;
    if (!ReadBlock(fieldNames_)) return nullptr;
    if (!ReadBlock(currentValues_)) return nullptr;
    return &currentValues_;
}

const TStringList* TTabDBRecordset::Next() {
    if (Eof()) return nullptr;
    // A block of only the closing TAB line is still a record, with no values.
    if (!ReadBlock(currentValues_)) return nullptr;
    return &currentValues_;
}

bool TTabDBRecordset::Eof() { return reader_.Eof(); }

std::string TTabDBRecordset::ValueAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= currentValues_.size()) return {};
    return currentValues_[static_cast<size_t>(index)];
}

int TTabDBRecordset::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fieldNames_.size(); ++i)
        if (SameText(fieldNames_[i], name)) return static_cast<int>(i);
    return -1;
}

// An unknown name gives -1, which ValueAt answers with an empty string.
std::string TTabDBRecordset::FieldByName(std::string_view name) const { return ValueAt(FieldIndex(name)); }
