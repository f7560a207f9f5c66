#include "storage/IndexText.h"

#include "model/IndexTable.h"
#include "platform/FileLines.h"
#include "platform/ParallelWork.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "platform/WholeText.h"
#include "storage/FileLimits.h"
#include "storage/TableBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace {

// Walks a stretch of the index text at a time: the first block holds the field names, each later
// block is a record; a block is its value lines up to a line holding exactly one TAB (or the end
// of the text). Records become rows; their discs and categories are kept as distinct values, and
// each row's spellings of them are noted.
class TIndexScan {
public:
    // The rows go to `into`, reserved for `reserveFor` bytes of records like the first one.
    TIndexScan(const char* bytes, size_t reserveFor, std::vector<std::string>& columns, TIndexTable& into)
        : bytes_(bytes), reserveFor_(reserveFor), columns_(columns), into_(into) {}

    // A scan of a later stretch, with the header the first scan read, into a table of its own.
    TIndexScan(const TIndexScan& first, size_t reserveFor, TIndexTable& into)
        : TIndexScan(first.bytes_, reserveFor, first.columns_, into) {
        header_ = false;
        cd_ = first.cd_;
        category_ = first.category_;
    }

    // Walks the bytes from `from` to `to`, which begins a line and, unless `last`, ends a block.
    // Answers where the text ends: at its end-of-file mark, or at `to`. Without `lastOpenBlock`
    // the lines after the last closed block are no record: the text was cut there.
    size_t Run(size_t from, size_t to, bool last, bool lastOpenBlock = true) {
        const size_t end = from + ForEachLine(bytes_ + from, to - from, [&](size_t begin, size_t stop) {
                               Line(from + begin, from + stop, bytes_ + from + begin, true);
                           });
        if (last && blockOpen_ && !tooLong_ && lastOpenBlock) EndBlock(end);
        return end;
    }

    // Walks the same bytes as Run, read from the file in pieces rather than from the text, which
    // the walk leaves untouched. A read that fails ends the text before the record it cut.
    TFileLinesEnd RunFile(const TReadableFile& file, size_t from, size_t to, bool last, bool lastOpenBlock = true) {
        const TFileLinesEnd end =
            ForEachFileLine(file.Fd, file.Offset, from, to, [&](size_t begin, size_t stop, const char* line) {
                // A line longer than the buffer is read in place.
                Line(begin, stop, line ? line : bytes_ + begin, !line);
            });
        if (last && blockOpen_ && !tooLong_ && !end.Error && lastOpenBlock) EndBlock(end.End);
        return end;
    }

    // A record too long for a row ended the text.
    bool TooLong() const { return tooLong_; }
    bool Header() const { return header_; }

private:
    // The line from `begin` to `end` of the text, whose bytes are at `line`: in the text itself,
    // or in a buffer that the next piece overwrites.
    void Line(size_t begin, size_t end, const char* line, bool inText) {
        if (tooLong_) return;
        if (!blockOpen_) {
            blockBegin_ = begin;
            lines_ = 0;
            blockOpen_ = true;
        }
        if (end - begin == 1 && *line == '\t') {
            EndBlock(begin);
            return;
        }
        if (cd_ >= 0 && lines_ == static_cast<uint32_t>(cd_)) discValue_.Take(line, end - begin, inText);
        if (category_ >= 0 && lines_ == static_cast<uint32_t>(category_))
            categoryValue_.Take(line, end - begin, inText);
        ++lines_;
    }

    void EndBlock(size_t end) {
        blockOpen_ = false;
        // Rows measure their records in 32 bits; a longer record ends the text.
        if (end - blockBegin_ > UINT32_MAX || lines_ >= 0x80000000u) {
            tooLong_ = true;
            return;
        }
        const TIndexRow row = TIndexRow::View(bytes_ + blockBegin_, static_cast<uint32_t>(end - blockBegin_), lines_);
        if (header_) {
            header_ = false;
            for (size_t v = 0; v < row.size(); ++v) columns_.emplace_back(row[v]);
            cd_ = ColumnIndex(columns_, "cd");
            category_ = ColumnIndex(columns_, "category");
            // Each filter box offers an empty entry: no filter.
            into_.Discs.Add({});
            into_.Categories.Add({});
            return;
        }
        if (into_.Rows.empty()) {
            const size_t recordBytes = std::max<size_t>(end - blockBegin_ + 3, 64);
            const size_t expected = reserveFor_ / recordBytes * 5 / 4 + 1;
            into_.Rows.reserve(expected);
            into_.DiscSpellings.Reserve(into_.DiscSpellings.Rows() + expected);
            into_.CategorySpellings.Reserve(into_.CategorySpellings.Rows() + expected);
        }
        into_.Rows.push_back(row);
        // A record without the value raises the list index error, as reading it would.
        if (cd_ < 0 || static_cast<uint32_t>(cd_) >= lines_) ValueAt(row, cd_);
        into_.Discs.Add(discValue_.Value(), discValue_.InText());
        into_.DiscSpellings.Add(discValue_.Value(), discValue_.InText());
        if (category_ < 0 || static_cast<uint32_t>(category_) >= lines_) ValueAt(row, category_);
        into_.Categories.Add(categoryValue_.Value(), categoryValue_.InText());
        into_.CategorySpellings.Add(categoryValue_.Value(), categoryValue_.InText());
    }

    const char* bytes_;
    size_t reserveFor_;
    std::vector<std::string>& columns_;
    TIndexTable& into_;
    bool header_ = true;
    int cd_ = -1;
    int category_ = -1;
    size_t blockBegin_ = 0;
    uint32_t lines_ = 0;
    bool blockOpen_ = false;
    // The disc's and the category's values of the block, copied as its lines go by when the
    // bytes they were read from may be gone by the block's end; a line read in the text, which
    // the table keeps (a line longer than the buffer, of up to gigabytes), is only viewed.
    struct TLineValue {
        std::string Copy;
        std::string_view View;
        bool Viewed = false;
        void Take(const char* line, size_t length, bool inText) {
            Viewed = inText;
            if (inText) {
                View = {line, length};
                Copy.clear();
            } else {
                Copy.assign(line, length);
            }
        }
        std::string_view Value() const { return Viewed ? View : std::string_view(Copy); }
        bool InText() const { return Viewed; }
    };
    TLineValue discValue_, categoryValue_;
    bool tooLong_ = false;
};

// Where the first record after `from` begins: after the first line of exactly one TAB that starts
// at or after `from` (but not at 0); `size` when there is none.
size_t NextBlockStart(const char* bytes, size_t from, size_t size) {
    for (size_t at = std::max<size_t>(from, 1); at + 1 < size;) {
        const void* found = std::memchr(bytes + at, '\t', size - at - 1);
        if (!found) break;
        const auto tab = static_cast<size_t>(static_cast<const char*>(found) - bytes);
        // A CR ends a line, alone or before an LF; an LF alone stays in its line.
        const bool startsLine =
            bytes[tab - 1] == '\r' || (tab >= 2 && bytes[tab - 1] == '\n' && bytes[tab - 2] == '\r');
        if (startsLine && bytes[tab + 1] == '\r') return tab + 2 < size && bytes[tab + 2] == '\n' ? tab + 3 : tab + 2;
        at = tab + 1;
    }
    return size;
}

// Why the records after a record too long for a row are left out.
QString TooLongMessage() { return QStringLiteral("A record is longer than %1").arg(SizeText(qint64(UINT32_MAX) + 1)); }

// Closes a descriptor when the walk ends, however it ends.
struct TFileCloser {
    int fd;
    ~TFileCloser() {
        if (fd >= 0) Sys::Close(fd);
    }
};

// The records of the text as rows, the header's names as the columns, and the distinct discs and
// categories; the text's size becomes where it ends. With `file`, the records are read from the
// file in pieces and the text's bytes, which the rows view, are not touched. Answers why a record
// was left out; empty when none was. Without `lastOpenBlock` the lines after the last closed
// block are no record.
QString ReadIndexRecords(TTableText& text, TIndexTable& index, const TReadableFile* file, size_t splitFrom,
                         bool lastOpenBlock = true) {
    const char* bytes = text.Data;
    const size_t size = text.Size;
    index.Columns.clear();
    TIndexScan scan(bytes, size, index.Columns, index);
    // Walks a stretch with one of the scans; `error` is why reading the file stopped it early.
    auto run = [&](TIndexScan& walker, size_t from, size_t to, bool last, int& error) {
        if (!file) return walker.Run(from, to, last, lastOpenBlock);
        const TFileLinesEnd end = walker.RunFile(*file, from, to, last, lastOpenBlock);
        error = end.Error;
        return end.End;
    };
    auto done = [&](size_t end, int error) {
        text.Size = end;
        if (scan.Header()) {
            // No field names, no records: the boxes still offer their empty entries.
            index.Discs.Add({});
            index.Categories.Add({});
        }
        if (error) return SystemMessage(error);
        return scan.TooLong() ? TooLongMessage() : QString();
    };
    int firstError = 0;
    const size_t headerEnd = NextBlockStart(bytes, 0, size);
    const size_t middle = size < splitFrom ? size : NextBlockStart(bytes, headerEnd + (size - headerEnd) / 2, size);
    if (middle >= size) {
        const size_t end = run(scan, 0, size, true, firstError);
        return done(end, firstError);
    }
    const size_t headerRead = run(scan, 0, headerEnd, false, firstError);
    if (headerRead < headerEnd || scan.Header() || firstError) return done(headerRead, firstError);

    // The second half on the other core, into lists of its own that follow the first half's.
    TIndexTable laterTable;
    TIndexScan later(scan, size - middle, laterTable);
    std::exception_ptr laterFailure;
    size_t laterEnd = middle;
    int laterError = 0;
    TBesideTask second([&] {
        try {
            laterEnd = run(later, middle, size, true, laterError);
        } catch (...) {
            laterFailure = std::current_exception();
        }
    });
    size_t firstEnd = 0;
    try {
        firstEnd = run(scan, headerEnd, middle, false, firstError);
    } catch (...) {
        second.Wait();
        throw;
    }
    second.Wait();
    // The first half ended the text: what the second read is no part of it.
    if (firstEnd < middle || scan.TooLong() || firstError) return done(firstEnd, firstError);
    index.Rows.insert(index.Rows.end(), laterTable.Rows.begin(), laterTable.Rows.end());
    index.Discs.Append(laterTable.Discs);
    index.Categories.Append(laterTable.Categories);
    index.DiscSpellings.Append(laterTable.DiscSpellings);
    index.CategorySpellings.Append(laterTable.CategorySpellings);
    if (laterFailure) std::rethrow_exception(laterFailure);
    const QString failure = done(laterEnd, laterError);
    return later.TooLong() && !laterError ? TooLongMessage() : failure;
}

}  // namespace

QString ReadIndexText(const QString& path, TIndexTable& index, const TCatalogueLoadOptions& options) {
    const size_t splitFrom = options.IndexSplitFrom;
    auto shared = std::make_shared<TTableText>();
    TTableText& text = *shared;
    index.Texts.push_back(shared);
    TReadableFile file;
    const QString failure = ReadTableBytes(path, kIndexSizeLimit, text, &file);
    // A mapped text is walked from its file: its pages are touched when a row is first read.
    const TFileCloser closer{file.Fd};
    const TReadableFile* pieces = file.Fd >= 0 ? &file : nullptr;
    const size_t firstRow = index.Rows.size();
    const TDistinctValues discs = index.Discs, categories = index.Categories;
    QString recordFailure = ReadIndexRecords(text, index, pieces, splitFrom);
    // A page of the mapped file that could not be read reads as zeros: the records are the whole
    // ones before it.
    if (CutAtDamage(text)) {
        index.Rows.resize(firstRow);
        index.Discs = discs;
        index.Categories = categories;
        index.DiscSpellings.Truncate(firstRow);
        index.CategorySpellings.Truncate(firstRow);
        ReadIndexRecords(text, index, pieces, splitFrom, false);
        return SystemMessage(EIO);
    }
    return !failure.isEmpty() ? failure : recordFailure;
}
