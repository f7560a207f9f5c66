#pragma once
// How a table file's header meets the fields the program knows. Values are read by the header's
// names, so a table whose fields are in another order reads the same; a header name the program
// does not know is a failure of the file, since saving it back would drop that field.

#include <QString>
#include <string>
#include <vector>

struct TFieldMap {
    // For each known field, the position of its value in the file's records; -1 when the
    // header lacks it (its value reads as empty).
    std::vector<int> Positions;
    // The header is the known fields in their order, or the first of them: records are taken
    // whole, by position, extra values included.
    bool InOrder = true;
    // Why saving would lose what the file holds; empty when it would not.
    QString Problem;
};

TFieldMap MapFields(const std::vector<std::string>& header, const std::vector<std::string>& known);

// A field name as the author would recognise it in a message: its first 40 characters, then "...".
QString ShownFieldName(const std::string& name);

// The record's values in the order of the known fields, by the map.
std::vector<std::string> ValuesByField(const std::vector<std::string>& record, const TFieldMap& map);
