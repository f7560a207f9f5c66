#pragma once
// A drop-down list that keeps its entries sorted by the catalogue's comparison. Each entry
// carries its catalogue bytes, so that reading a choice back gives exactly the value it shows.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class QComboBox;

// Values longer than this are shown by their beginning, and their entries carry a number in
// place of their bytes: a damaged index may hold a value of gigabytes.
constexpr size_t kCopiedEntryLength = 4096;

// The bytes of the values that entries carry by number, by that number.
using TNumberedValues = std::function<std::string_view(int number)>;

// Inserts the entry after every entry that does not sort after it. A value longer than
// kCopiedEntryLength is shown shortened and carries `number`, which `valueOf` answers.
void AddSorted(QComboBox* box, std::string_view value, int number = -1, const TNumberedValues& valueOf = {});

// The catalogue bytes of the selected entry; empty when none is selected. An entry that carries
// a number answers `valueOf` of it.
std::string SelectedValue(const QComboBox* box, const TNumberedValues& valueOf = {});
