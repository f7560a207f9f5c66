#pragma once
// Writing the files of a release folder: tables in the writer's form and picture strips.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <string_view>

// A table being built in memory: every value followed by CR LF, every block closed by a line
// holding one TAB, the bytes already in code page 1250.
class TTableBytes {
public:
    explicit TTableBytes(qsizetype reserve = 0) { bytes_.reserve(reserve); }
    // A value already in catalogue bytes.
    void Value(std::string_view bytes);
    // A value as text; throws when the code page cannot hold one of its characters.
    void Text(const QString& text);
    void EndBlock();
    // One block of values given as text: the header or a short record.
    void Block(const QStringList& values);

    const QByteArray& Bytes() const { return bytes_; }
    int Blocks() const { return blocks_; }

private:
    QByteArray bytes_;
    int blocks_ = 0;
};

// The text as catalogue bytes; throws when a character has no place in the code page, so a
// typing slip in the word lists never reaches a table as "?".
std::string CatalogueBytes(const QString& text);

// Writes the bytes as the whole file; returns their count. Throws on failure.
qint64 WriteWholeFile(const QString& fileName, const QByteArray& bytes);

// Writes count pictures, made one at a time by paint, back to back as BMP entries; returns the
// size of the strip.
qint64 WriteStrip(const QString& fileName, int count, const std::function<QImage(int)>& paint);
