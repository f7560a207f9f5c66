/*
 * Matches the names in a table's header with the fields the program knows, and puts a record's
 * values in the order of those fields. MapFields builds the map from the header, and ValuesByField
 * applies it to a record. A name taken from the file is shortened before it goes into a message.
 */
#include "storage/TableFields.h"

#include "platform/Codepage.h"
#include "platform/Collation.h"

QString ShownFieldName(const std::string& name) {
    constexpr size_t kShownLength = 40;
    // One byte is one character: only what is shown is converted.
    if (name.size() <= kShownLength) return FromCatalogue(name);
    return FromCatalogue(name.substr(0, kShownLength)) + QStringLiteral("...");
}

// With hint, action and duration known, a header of action, hint gives Positions 1, 0, -1 and
// clears InOrder.
TFieldMap MapFields(const std::vector<std::string>& header, const std::vector<std::string>& known) {
    TFieldMap map;
    map.Positions.assign(known.size(), -1);
    for (size_t h = 0; h < header.size(); ++h) {
        const std::string_view name = CollatedText(header[h]);  // looked over once, not per field
        size_t k = 0;
        while (k < known.size() && !SameText(known[k], name)) ++k;
        if (k == known.size()) {
            // The first problem found is the one kept, but the walk goes on so that the later
            // names still get their positions.
            if (!map.Problem.isEmpty()) continue;
            map.Problem = header[h].find('\n') != std::string::npos
                              ? QStringLiteral(
                                    "Its lines end with LF alone instead of CR LF, so it reads as one line "
                                    "and no records; saving would empty it")
                              : QStringLiteral(
                                    "It holds the field \"%1\", which this program does not know; saving would "
                                    "drop it")
                                    .arg(ShownFieldName(header[h]));
            continue;
        }
        if (k != h) map.InOrder = false;
        if (map.Positions[k] < 0) {
            map.Positions[k] = static_cast<int>(h);
        } else if (map.Problem.isEmpty()) {
            map.Problem = QStringLiteral("It holds the field \"%1\" twice; saving would keep only the first")
                              .arg(ShownFieldName(header[h]));
        }
    }
    return map;
}

std::vector<std::string> ValuesByField(const std::vector<std::string>& record, const TFieldMap& map) {
    std::vector<std::string> values(map.Positions.size());
    for (size_t k = 0; k < map.Positions.size(); ++k) {
        const int at = map.Positions[k];
        // A field the header lacks, or a record too short to reach it, leaves the value empty.
        if (at >= 0 && static_cast<size_t>(at) < record.size()) values[k] = record[static_cast<size_t>(at)];
    }
    return values;
}
