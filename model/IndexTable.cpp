#include "model/IndexTable.h"

#include "platform/Collation.h"
#include "platform/Exceptions.h"

#include <cstring>

TIndexRow::TIndexRow(std::initializer_list<std::string_view> values) { Own(values); }

TIndexRow::TIndexRow(const std::vector<std::string>& values) {
    Own(std::vector<std::string_view>(values.begin(), values.end()));
}

void TIndexRow::Own(const std::vector<std::string_view>& values) {
    auto text = std::make_shared<TIndexText>();
    for (std::string_view value : values) text->Size += value.size();
    text->Bytes = TLargeBuffer(text->Size);
    size_t at = 0;
    for (std::string_view value : values) {
        if (!value.empty()) std::memcpy(text->Bytes.get() + at, value.data(), value.size());
        text->Spans.push_back(static_cast<uint32_t>(at));
        at += value.size();
        text->Spans.push_back(static_cast<uint32_t>(at));
    }
    text_ = text.get();
    count_ = static_cast<uint32_t>(values.size());
    owned_ = std::move(text);
}

TIndexRow TIndexRow::View(const TIndexText& text, size_t base, size_t firstSpan, uint32_t count) {
    TIndexRow row;
    row.text_ = &text;
    row.base_ = base;
    row.firstSpan_ = firstSpan;
    row.count_ = count;
    return row;
}

bool TDistinctValues::Add(std::string_view value) {
    if (hasLast_ && value == last_) return false;
    last_.assign(value);
    hasLast_ = true;
    if (seenBytes_.find(value) != seenBytes_.end()) return false;
    seenBytes_.emplace(value);
    if (!seenKeys_.insert(CollationKey(value)).second) return false;
    values_.emplace_back(value);
    return true;
}

int ColumnIndex(const std::vector<std::string>& columns, std::string_view name) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (SameText(columns[i], name)) return static_cast<int>(i);
    return -1;
}

std::string_view ValueAt(const TIndexRow& row, int position) {
    if (position < 0 || static_cast<size_t>(position) >= row.size()) throw EListError(position);
    return row[static_cast<size_t>(position)];
}
