#pragma once
// Writing a table file in the form its reader takes: every value followed by CR LF, every block
// closed by a line holding one TAB. The first block names the fields; each later one is a record.

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TTableWriter {
public:
    // Room for the bytes to come spares the copies of a growing buffer.
    explicit TTableWriter(qsizetype reserve = 0) { bytes_.reserve(reserve); }

    // A value in catalogue bytes, written as it is: one the table cannot hold (see
    // UnstorableTableValue) is the caller's to refuse first.
    void Value(std::string_view bytes);
    void EndBlock();
    // The values, any range of strings, and the end of their block.
    template <typename Values>
    void Block(const Values& values) {
        for (const std::string_view value : values) Value(value);
        EndBlock();
    }
    void Block(std::initializer_list<std::string_view> values) {
        Block<std::initializer_list<std::string_view>>(values);
    }

    const QByteArray& Bytes() const { return bytes_; }
    // The blocks ended so far, the header's included.
    int Blocks() const { return blocks_; }

private:
    QByteArray bytes_;
    int blocks_ = 0;
};

// Why a table cannot hold the value, or nothing when it can. A lone LF is kept in its line by
// the reader, so it is stored; a CR ends the line, a lone TAB reads as the end of its record and
// byte 0x1A as the end of the file.
std::optional<QString> UnstorableTableValue(std::string_view value);
