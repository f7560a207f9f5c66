#include "storage/TableCheck.h"

#include "platform/Codepage.h"
#include "platform/Collation.h"
#include "platform/ReadableFile.h"
#include "platform/WholeText.h"
#include "storage/FileLimits.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace {

using TSeverity = TFinding::TSeverity;

// A line of the text as the table reader splits it: CR or CR LF ends a line, LF alone stays in it.
struct TLine {
    std::string_view Text;
    bool EndsWithCrAlone = false;
};

class TLineWalk {
public:
    TLineWalk(const char* text, size_t size) : text_(text), size_(size) {}
    bool Next(TLine& line) {
        if (at_ >= size_) return false;
        const char* begin = text_ + at_;
        const void* cr = std::memchr(begin, '\r', size_ - at_);
        const size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - text_) : size_;
        line.Text = std::string_view(begin, end - at_);
        line.EndsWithCrAlone = cr && (end + 1 >= size_ || text_[end + 1] != '\n');
        at_ = cr ? end + 1 + (line.EndsWithCrAlone ? 0 : 1) : size_;
        return true;
    }

private:
    const char* text_;
    size_t size_;
    size_t at_ = 0;
};

bool IsTerminator(std::string_view line) { return line == "\t"; }

QString LinesEnd(int count) { return count == 1 ? QStringLiteral("A line ends") : QStringLiteral("%1 lines end").arg(count); }

// The first byte of the value that code page 1250 leaves undefined; 0 when there is none.
unsigned char UndefinedByte(std::string_view value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x81 && byte <= 0x98 && (byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98))
            return byte;
    }
    return 0;
}

// What the file holds past its end-of-file mark: the reader stops at the mark.
qint64 BytesAfterMark(const QString& path, size_t textSize) {
    const TReadableFile file = OpenReadableFile(path, kIndexSizeLimit);
    if (file.Fd < 0) return 0;
    ::close(file.Fd);
    return file.Size > static_cast<qint64>(textSize) + 1 ? file.Size - static_cast<qint64>(textSize) - 1 : 0;
}

}  // namespace

TTableShape CheckTableShape(const QString& path, const QString& file, const TTableFields& fields, TFindings& findings) {
    TTableShape shape;
    const TWholeText text = ReadWholeText(path, kIndexSizeLimit);
    // A file that cannot be read is the loader's finding; a missing table is a table of no records.
    if (!text.Opened || !text.Error.isEmpty()) return shape;
    shape.Read = true;
    const char* bytes = text.Bytes.get();

    TLineWalk walk(bytes, text.Size);
    TLine line;
    std::vector<std::string> header;
    int lfAlone = 0, firstLfRecord = -1, crAlone = 0, firstCrRecord = -1;
    int record = 0;  // the block being read: 0 is the header
    int values = 0;
    bool blockOpen = false, blockBlank = true;
    size_t blockStart = 0;
    auto closeRecord = [&] {
        if (record == 0) return;
        if (!header.empty() && values != static_cast<int>(header.size()))
            findings.AddRepeated(QStringLiteral("hold a number of values other than the header's"), file, record, {}, TSeverity::Warning,
                                 QStringLiteral("the record holds %1 values; the header names %2 fields").arg(values).arg(header.size()));
    };
    while (walk.Next(line)) {
        if (!blockOpen) {
            blockOpen = true;
            blockBlank = true;
            blockStart = static_cast<size_t>(line.Text.data() - bytes);
            values = 0;
        }
        if (const auto feeds = static_cast<int>(std::count(line.Text.begin(), line.Text.end(), '\n'))) {
            if (lfAlone == 0) firstLfRecord = record;
            lfAlone += feeds;
        }
        if (line.EndsWithCrAlone && crAlone++ == 0) firstCrRecord = record;
        if (IsTerminator(line.Text)) {
            closeRecord();
            blockOpen = false;
            ++record;
            continue;
        }
        if (!line.Text.empty()) blockBlank = false;
        if (record == 0) {
            header.emplace_back(line.Text);
        } else if (const unsigned char byte = UndefinedByte(line.Text)) {
            const QString field = values < static_cast<int>(header.size()) ? FromCatalogue(header[static_cast<size_t>(values)]) : QString();
            findings.AddRepeated(QStringLiteral("hold bytes that code page 1250 does not define"), file, record, field, TSeverity::Warning,
                                 QStringLiteral("the value holds byte 0x%1, which code page 1250 does not define")
                                     .arg(QString::number(byte, 16).toUpper()));
        }
        ++values;
    }
    // The reader takes what follows the last closed record as one more record.
    if (blockOpen && record > 0) {
        closeRecord();
        if (blockBlank)
            findings.Add(file, record, {}, TSeverity::Error,
                         QStringLiteral("%1 bytes after the last record form no record, yet read as one more record of empty values")
                             .arg(text.Size - blockStart));
        else
            findings.Add(file, record, {}, TSeverity::Warning, QStringLiteral("the last record is not closed by a line holding one TAB"));
        ++record;
    }
    shape.Records = record > 0 ? record - 1 : 0;

    if (lfAlone > 0)
        findings.Add(file, firstLfRecord, {}, TSeverity::Error,
                     QStringLiteral("%1 with LF alone, which the reader keeps inside a value instead of ending the line; "
                                    "tables end their lines with CR LF")
                         .arg(LinesEnd(lfAlone)));
    if (crAlone > 0)
        findings.Add(file, firstCrRecord, {}, TSeverity::Warning,
                     QStringLiteral("%1 with CR alone instead of CR LF").arg(LinesEnd(crAlone)));
    if (const qint64 after = BytesAfterMark(path, text.Size); after > 0)
        findings.Add(file, 0, {}, TSeverity::Warning,
                     QStringLiteral("%1 bytes after the end-of-file mark (byte 0x1A) are never read").arg(after));

    // A header spoilt by its line ends names no fields worth listing.
    if (lfAlone == 0 && !header.empty()) {
        for (const std::string& known : fields.Known) {
            bool present = false;
            for (const std::string& name : header) present = present || SameText(name, known);
            if (!present)
                findings.Add(file, 0, QString::fromStdString(known), TSeverity::Warning,
                             QStringLiteral("the header has no field \"%1\": every record reads it as empty").arg(QString::fromStdString(known)));
        }
        if (fields.UnknownIsFinding)
            for (const std::string& name : header) {
                bool known = false;
                for (const std::string& field : fields.Known) known = known || SameText(name, field);
                if (!known)
                    findings.Add(file, 0, FromCatalogue(name), TSeverity::Warning,
                                 QStringLiteral("the header names the field \"%1\", which this program does not use").arg(FromCatalogue(name)));
            }
    }
    return shape;
}
