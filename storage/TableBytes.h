#pragma once
// A table file's bytes for a reader that walks them at once: the file mapped where the system
// allows, read whole where it cannot. The walk ends the text at its end-of-file mark 0x1A.

#include "model/IndexTable.h"

#include "platform/ReadableFile.h"
#include "platform/WholeText.h"

#include <QString>
#include <string_view>
#include <vector>

// Fills `text` with the file's bytes; answers why they are not the whole file, empty when they
// are or there is no such file. A file larger than `sizeLimit` is not read. With `mappedFile`,
// a file that was mapped stays open there, for the caller to read and close; its Fd is -1
// otherwise.
QString ReadTableBytes(const QString& path, qint64 sizeLimit, TTableText& text, TReadableFile* mappedFile = nullptr);

// Whether a page of the mapped text could not be read (it reads as zeros); `text.Size` is then
// cut to the bytes before it.
bool CutAtDamage(TTableText& text);

// Calls block(values, count) for each block of the text: its value lines, up to a line of
// exactly one TAB or the text's end; the values view the text. Without `lastOpenBlock` the
// lines after the last closed block are no block: the text was cut there. Answers where the
// text ends.
template <typename Block>
size_t ForEachBlock(const char* text, size_t size, Block&& block, bool lastOpenBlock = true) {
    std::vector<std::string_view> values;
    bool open = false;
    const size_t textEnd = ForEachLine(text, size, [&](size_t begin, size_t end) {
        open = true;
        if (end - begin == 1 && text[begin] == '\t') {
            block(values.data(), values.size());
            values.clear();
            open = false;
            return;
        }
        values.emplace_back(text + begin, end - begin);
    });
    if (open && lastOpenBlock) block(values.data(), values.size());
    return textEnd;
}
