#pragma once
// A table a tool writes from its own word lists: the catalogue's table writer, refusing every
// value that a table or code page 1250 cannot hold, so that a slip in the word lists never
// reaches a table as a broken record or as "?".

#include "storage/TableWriter.h"

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

// The text as catalogue bytes; throws when code page 1250 cannot hold one of its characters.
std::string CatalogueBytes(const QString& text);

class TCheckedTable {
public:
    explicit TCheckedTable(qsizetype reserve = 0) : table_(reserve) {}

    // A value already in catalogue bytes; throws when a table cannot hold it.
    void Value(std::string_view bytes);
    // A value as text; throws as CatalogueBytes does, or when a table cannot hold it.
    void Text(const QString& text);
    void EndBlock() { table_.EndBlock(); }
    // One block of values, the header or a record, in catalogue bytes or as text.
    void Block(const std::vector<std::string>& values);
    void TextBlock(const QStringList& values);

    const QByteArray& Bytes() const { return table_.Bytes(); }
    int Blocks() const { return table_.Blocks(); }

private:
    TTableWriter table_;
};
