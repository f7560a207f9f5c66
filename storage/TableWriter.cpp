/*
 * Builds a table's bytes in memory and tells which values its line form cannot carry.
 */
#include "storage/TableWriter.h"

void TTableWriter::Value(std::string_view bytes) {
    bytes_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    bytes_.append("\r\n", 2);
}

void TTableWriter::EndBlock() {
    bytes_.append("\t\r\n", 3);
    ++blocks_;
}

std::optional<QString> UnstorableTableValue(std::string_view value) {
    // Only a value that is exactly one TAB is refused; a TAB among other characters does not make
    // a closing line.
    if (value == "\t") return QStringLiteral("it is a lone TAB, which reads as the end of its record");
    if (value.find('\r') != std::string_view::npos)
        return QStringLiteral("it holds a carriage return, which ends its line");
    if (value.find('\x1A') != std::string_view::npos)
        return QStringLiteral("it holds byte 0x1A, which ends the file for its reader");
    return std::nullopt;
}
