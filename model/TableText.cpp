/*
 * Builds index rows from plain values by joining them into CRLF-ended lines, in a text kept until
 * the program exits, while the row itself only points into it.
 */
#include "model/TableText.h"

#include <deque>
#include <mutex>

TIndexRow::TIndexRow(std::initializer_list<std::string_view> values) { Own(values); }

TIndexRow::TIndexRow(const std::vector<std::string>& values) {
    Own(std::vector<std::string_view>(values.begin(), values.end()));
}

namespace {

// The texts of rows made from values: few, small, and kept to the end.
std::deque<std::string>& OwnedTexts() {
    static std::deque<std::string> texts;
    return texts;
}
std::mutex ownedTextsLock;

}  // namespace

void TIndexRow::Own(const std::vector<std::string_view>& values) {
    // The values "a" and "bc" become 7 bytes with a count of 2.
    std::string text;
    for (std::string_view value : values) {
        text.append(value);
        text.append("\r\n");
    }
    std::lock_guard guard(ownedTextsLock);
    // A deque leaves its elements in place when it grows at the end, so data_ of earlier rows
    // stays valid.
    const std::string& kept = OwnedTexts().emplace_back(std::move(text));
    data_ = kept.data();
    size_ = static_cast<uint32_t>(kept.size());
    count_ = static_cast<uint32_t>(values.size());
}
