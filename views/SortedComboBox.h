#pragma once
// A drop-down list that keeps its entries sorted by the catalogue's comparison. Each entry
// carries its catalogue bytes, so that reading a choice back gives exactly the value it shows.

#include <string>

class QComboBox;

// Inserts the entry after every entry that does not sort after it.
void AddSorted(QComboBox* box, const std::string& value);

// The catalogue bytes of the selected entry; empty when none is selected.
std::string SelectedValue(const QComboBox* box);
