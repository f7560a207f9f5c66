/*
 * Puts two checks in front of the table writer: text is tested against code page 1250 and
 * converted, then the bytes are tested against the table format. Text, Block and TextBlock all
 * pass through Value, the one place that hands values to table_.
 */
#include "tools/common/CheckedTable.h"

#include "platform/Codepage.h"

#include <stdexcept>

std::string CatalogueBytes(const QString& text) {
    if (!UnstorableCharacters(text).isEmpty())
        throw std::runtime_error(("a text code page 1250 cannot hold: " + text).toStdString());
    return ToCatalogue(text);
}

void TCheckedTable::Value(std::string_view bytes) {
    if (const auto why = UnstorableTableValue(bytes))
        throw std::runtime_error(QStringLiteral("a value the table format cannot hold: %1 (%2)")
                                     .arg(FromCatalogue(bytes), *why)
                                     .toStdString());
    table_.Value(bytes);
}

void TCheckedTable::Text(const QString& text) { Value(CatalogueBytes(text)); }

// A throw part-way leaves the earlier values in the table with their block still open.
void TCheckedTable::Block(const std::vector<std::string>& values) {
    for (const std::string& value : values) Value(value);
    EndBlock();
}

void TCheckedTable::TextBlock(const QStringList& values) {
    for (const QString& value : values) Text(value);
    EndBlock();
}
