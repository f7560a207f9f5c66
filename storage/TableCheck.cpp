#include "storage/TableCheck.h"

#include "platform/Codepage.h"
#include "platform/Collation.h"
#include "platform/MappedFile.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "platform/WholeText.h"
#include "storage/FileLimits.h"
#include "storage/TableFields.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using TSeverity = TFinding::TSeverity;

bool IsUndefinedByte(unsigned char byte) {
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

// The position of the first LF or byte code page 1250 leaves undefined, from `at`; the size when
// there is none. Most lines hold neither, so they are passed over sixteen bytes at a time.
size_t NextSpecial(std::string_view text, size_t at) {
#if defined(__SSE2__)
    const __m128i specials[] = {_mm_set1_epi8('\n'),
                                _mm_set1_epi8(static_cast<char>(0x81)),
                                _mm_set1_epi8(static_cast<char>(0x83)),
                                _mm_set1_epi8(static_cast<char>(0x88)),
                                _mm_set1_epi8(static_cast<char>(0x90)),
                                _mm_set1_epi8(static_cast<char>(0x98))};
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        __m128i found = _mm_setzero_si128();
        for (const __m128i& special : specials) found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, special));
        if (const int mask = _mm_movemask_epi8(found))
            return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; at < text.size(); ++at)
        if (text[at] == '\n' || IsUndefinedByte(static_cast<unsigned char>(text[at]))) return at;
    return text.size();
}

// Whether the text holds an LF that no CR comes before, or a byte code page 1250 leaves
// undefined: what a line is searched for only when its stretch of text holds one.
bool HoldsSpecial(std::string_view text) {
    size_t at = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    const __m128i undefined[] = {_mm_set1_epi8(static_cast<char>(0x81)), _mm_set1_epi8(static_cast<char>(0x83)),
                                 _mm_set1_epi8(static_cast<char>(0x88)), _mm_set1_epi8(static_cast<char>(0x90)),
                                 _mm_set1_epi8(static_cast<char>(0x98))};
    if (!text.empty() && (text[0] == '\n' || IsUndefinedByte(static_cast<unsigned char>(text[0])))) return true;
    for (at = 1; at + 16 <= text.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at - 1));
        __m128i found = _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(bytes, lf));
        for (const __m128i& byte : undefined) found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, byte));
        if (_mm_movemask_epi8(found)) return true;
    }
#endif
    for (; at < text.size(); ++at) {
        if (IsUndefinedByte(static_cast<unsigned char>(text[at]))) return true;
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) return true;
    }
    return false;
}

// A line of the text as the table reader splits it: CR or CR LF ends a line, LF alone stays in it.
struct TLine {
    std::string_view Text;
    bool EndsWithCrAlone = false;
    // False when the stretch of text the line lies in holds no LF and no undefined byte: most
    // tables hold none, and one look over a stretch spares the look into each of its lines.
    bool MayHoldSpecial = true;
};

// The file's text, line by line, up to its end-of-file mark 0x1A: walked in place in a mapping
// of the file, or read a block at a time (where the file cannot be mapped, or when asked), so
// that a table as large as an index is never copied whole.
class TLineStream {
public:
    // The file is mapped where the system allows, unless it is to be read in blocks.
    TLineStream(const TReadableFile& file, TTableWalk walk) : file_(file) {
        if (walk == TTableWalk::Mapped) {
            QString unmapped;
            mapped_ = TMappedFile::Map(file, unmapped);
        }
        if (!Mapping()) {
            buffer_.resize(kBlock);
            return;
        }
        end_ = Mapping()->Size();
        if (const void* mark = end_ ? std::memchr(Mapping()->Data(), 0x1A, end_) : nullptr) {
            end_ = static_cast<size_t>(static_cast<const char*>(mark) - Mapping()->Data());
            markAt_ = static_cast<qint64>(end_);
        }
        endOfText_ = true;
    }
    ~TLineStream() {
        if (file_.Fd >= 0) Sys::Close(file_.Fd);
    }
    TLineStream(const TLineStream&) = delete;
    TLineStream& operator=(const TLineStream&) = delete;

    // Calls line(TLine, offset) for every line, whose line ends are found 64 bytes a step: in
    // the mapped file, or in each block read up to its last line end whose kind is known.
    template <typename Line>
    void ForEach(Line&& line) {
        if (Mapping()) {
            const char* text = Mapping()->Data();
            const size_t size = end_;
            const bool special = HoldsSpecial(std::string_view(text, size));
            ForEachLine(text, size, [&](size_t begin, size_t end) {
                const bool crAlone = end < size && !(end + 1 < size && text[end + 1] == '\n');
                line(TLine{std::string_view(text + begin, end - begin), crAlone, special}, static_cast<qint64>(begin));
            });
            return;
        }
        for (;;) {
            const char* text = buffer_.data();
            // A CR at the end of what was read waits for the byte that tells CR LF from CR alone.
            size_t whole = end_;
            if (!endOfText_) {
                const void* cr = end_ - begin_ >= 2 ? ::memrchr(text + begin_, '\r', end_ - begin_ - 1) : nullptr;
                whole = cr ? static_cast<size_t>(static_cast<const char*>(cr) - text) + 1 : begin_;
                if (cr && text[whole] == '\n') ++whole;
            }
            if (whole > begin_) {
                const size_t first = begin_;
                const bool special = HoldsSpecial(std::string_view(text + first, whole - first));
                ForEachLine(text + first, whole - first, [&](size_t begin, size_t end) {
                    const size_t at = first + end;  // the line's CR, or the end of the text
                    const bool crAlone = at < whole && !(at + 1 < end_ && text[at + 1] == '\n');
                    line(TLine{std::string_view(text + first + begin, end - begin), crAlone, special},
                         consumed_ + static_cast<qint64>(begin));
                });
                consumed_ += static_cast<qint64>(whole - first);
                begin_ = whole;
            }
            if (begin_ == end_ && endOfText_) return;
            if (!Fill()) return;
        }
    }
    bool Failed() const { return failed_ || (Mapping() && Mapping()->Damaged()); }
    // The bytes before the end-of-file mark, or the whole file without one.
    qint64 TextSize() const { return markAt_ >= 0 ? markAt_ : FileSize(); }
    qint64 BytesAfterMark() const { return markAt_ >= 0 ? FileSize() - markAt_ - 1 : 0; }

private:
    static constexpr size_t kBlock = 1 << 20;

    // Moves the unread rest to the front and reads the next block after it.
    bool Fill() {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        if (end_ + kBlock / 2 > buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a line longer than a block
        const auto wanted =
            static_cast<size_t>(std::min<qint64>(static_cast<qint64>(buffer_.size() - end_), file_.Size - read_));
        ssize_t count = wanted == 0 ? 0 : Sys::PRead(file_.Fd, buffer_.data() + end_, wanted, file_.Offset + read_);
        if (count < 0) failed_ = true;
        if (count <= 0) {
            endOfText_ = true;
            return !failed_;
        }
        if (const void* mark = std::memchr(buffer_.data() + end_, 0x1A, static_cast<size_t>(count))) {
            const auto before = static_cast<size_t>(static_cast<const char*>(mark) - (buffer_.data() + end_));
            markAt_ = read_ + static_cast<qint64>(before);
            count = static_cast<ssize_t>(before);
            endOfText_ = true;
        }
        end_ += static_cast<size_t>(count);
        read_ += count;
        return true;
    }

    const TMappedFile* Mapping() const { return mapped_.get(); }
    const char* Text() const { return Mapping() ? Mapping()->Data() : buffer_.data(); }
    qint64 FileSize() const { return Mapping() ? static_cast<qint64>(Mapping()->Size()) : file_.Size; }

    TReadableFile file_;
    std::unique_ptr<TMappedFile> mapped_;
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0;
    qint64 read_ = 0;      // bytes of the file read into the buffer
    qint64 consumed_ = 0;  // bytes of the file handed out as lines
    qint64 markAt_ = -1;
    bool endOfText_ = false;
    bool failed_ = false;
};

bool IsTerminator(std::string_view line) { return line.size() == 1 && line[0] == '\t'; }

QString LinesEnd(int count) {
    return count == 1 ? QStringLiteral("A line ends") : QStringLiteral("%1 lines end").arg(count);
}

}  // namespace

void CheckValueCount(const QString& file, int record, size_t values, size_t fields, TFindings& findings) {
    if (fields > 0 && values != fields)
        findings.AddRepeated(
            QStringLiteral("hold a number of values other than the header's"), file, record, {}, TSeverity::Warning,
            QStringLiteral("the record holds %1 values; the header names %2 fields").arg(values).arg(fields));
}

void CheckHeaderFields(const QString& file, const TTableFields& fields, const std::vector<std::string>& header,
                       TFindings& findings) {
    if (header.empty()) return;
    std::vector<std::string_view> names;  // each looked over once, not per field
    for (const std::string& name : header) names.push_back(CollatedText(name));
    for (const std::string& known : fields.Known) {
        bool present = false;
        for (const std::string_view name : names) present = present || SameText(name, known);
        if (!present)
            findings.Add(file, 0, QString::fromStdString(known), TSeverity::Warning,
                         QStringLiteral("the header has no field \"%1\": every record reads it as empty")
                             .arg(QString::fromStdString(known)));
    }
    if (fields.UnknownIsFinding)
        for (size_t h = 0; h < header.size(); ++h) {
            bool known = false;
            for (const std::string& field : fields.Known) known = known || SameText(names[h], field);
            if (!known)
                findings.Add(file, 0, ShownFieldName(header[h]), TSeverity::Warning,
                             QStringLiteral("the header names the field \"%1\", which this program does not use")
                                 .arg(ShownFieldName(header[h])));
        }
}

TTableShape CheckTableShape(const QString& path, const QString& file, const TTableFields& fields, TFindings& findings,
                            TTableWalk walking) {
    TTableShape shape;
    // A file that cannot be read, or is larger than the loader reads, is the loader's finding; a
    // missing table is a table of no records.
    const TReadableFile opened = OpenReadableFile(path, fields.SizeLimit);
    if (opened.Fd < 0) return shape;
    TLineStream walk(opened, walking);
    std::vector<std::string> header;
    int lfAlone = 0, firstLfRecord = -1, crAlone = 0, firstCrRecord = -1;
    int record = 0;  // the block being read: 0 is the header
    int values = 0;
    bool blockOpen = false, blockBlank = true;
    qint64 blockStart = 0;
    auto closeRecord = [&] {
        if (record > 0) CheckValueCount(file, record, static_cast<size_t>(values), header.size(), findings);
    };
    auto onLine = [&](const TLine& line, qint64 lineAt) {
        if (!blockOpen) {
            blockOpen = true;
            blockBlank = true;
            blockStart = lineAt;
            values = 0;
        }
        unsigned char undefined = 0;
        for (size_t at = line.MayHoldSpecial ? NextSpecial(line.Text, 0) : line.Text.size(); at < line.Text.size();
             at = NextSpecial(line.Text, at + 1)) {
            if (line.Text[at] != '\n') {
                if (!undefined) undefined = static_cast<unsigned char>(line.Text[at]);
                continue;
            }
            if (lfAlone++ == 0) firstLfRecord = record;
        }
        if (line.EndsWithCrAlone && crAlone++ == 0) firstCrRecord = record;
        if (IsTerminator(line.Text)) {
            closeRecord();
            blockOpen = false;
            ++record;
            return;
        }
        if (!line.Text.empty()) blockBlank = false;
        if (record == 0) {
            header.emplace_back(line.Text);
        } else if (const unsigned char byte = undefined) {
            const QString field = values < static_cast<int>(header.size())
                                      ? FromCatalogue(header[static_cast<size_t>(values)])
                                      : QString();
            findings.AddRepeated(QStringLiteral("hold bytes that code page 1250 does not define"), file, record, field,
                                 TSeverity::Warning,
                                 QStringLiteral("the value holds byte 0x%1, which code page 1250 does not define")
                                     .arg(QString::number(byte, 16).toUpper()));
        }
        ++values;
    };
    walk.ForEach(onLine);
    if (walk.Failed()) return shape;
    shape.Read = true;
    // The reader takes what follows the last closed record as one more record.
    if (blockOpen && record > 0) {
        closeRecord();
        if (blockBlank)
            findings.Add(
                file, record, {}, TSeverity::Error,
                QStringLiteral(
                    "%1 bytes after the last record form no record, yet read as one more record of empty values")
                    .arg(walk.TextSize() - blockStart));
        else
            findings.Add(file, record, {}, TSeverity::Warning,
                         QStringLiteral("the last record is not closed by a line holding one TAB"));
        ++record;
    }
    shape.Records = record > 0 ? record - 1 : 0;

    if (lfAlone > 0)
        findings.Add(
            file, firstLfRecord, {}, TSeverity::Error,
            QStringLiteral("%1 with LF alone, which the reader keeps inside a value instead of ending the line; "
                           "tables end their lines with CR LF")
                .arg(LinesEnd(lfAlone)));
    if (crAlone > 0)
        findings.Add(file, firstCrRecord, {}, TSeverity::Warning,
                     QStringLiteral("%1 with CR alone instead of CR LF").arg(LinesEnd(crAlone)));
    if (const qint64 after = walk.BytesAfterMark(); after > 0)
        findings.Add(file, 0, {}, TSeverity::Warning,
                     QStringLiteral("%1 bytes after the end-of-file mark (byte 0x1A) are never read").arg(after));

    // A header spoilt by its line ends names no fields worth listing.
    if (lfAlone == 0) CheckHeaderFields(file, fields, header, findings);
    return shape;
}

namespace {

// The bytes a plain table never holds, found sixteen at a time: line ends other than CR LF, bytes
// code page 1250 leaves undefined and the end-of-file mark; and its closing lines, each one TAB
// between an LF and a CR, counted. Each place is judged with the bytes either side of it.
class TPlainBytes {
public:
    // Takes the places [from, to) of `text`, which holds a byte before `from` and sixteen after
    // `to - 1`; false once one holds a byte no plain table holds.
    bool Take(const char* text, size_t from, size_t to) {
        size_t at = from;
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), tab = _mm_set1_epi8('\t'),
                      mark = _mm_set1_epi8(0x1A);
        const __m128i low = _mm_set1_epi8(static_cast<char>(0x81)), span = _mm_set1_epi8(0x98 - 0x81);
        __m128i wrong = _mm_setzero_si128(), closings = _mm_setzero_si128();
        int counted = 0;  // steps since the closings were added up: a lane holds at most 255
        for (; at + 16 <= to; at += 16) {
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at - 1));
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1));
            // An LF where no CR comes before it, or no LF where one does.
            wrong = _mm_or_si128(wrong, _mm_xor_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(before, cr)));
            // The undefined bytes all lie between 0x81 and 0x98: only sixteen bytes holding one of
            // those, or the mark, are looked into one by one.
            const __m128i above = _mm_sub_epi8(bytes, low);
            const __m128i odd =
                _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(above, span), above), _mm_cmpeq_epi8(bytes, mark));
            if (_mm_movemask_epi8(odd) && HoldsOddByte(text + at, 16)) return false;
            const __m128i closing = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(before, lf), _mm_cmpeq_epi8(bytes, tab)),
                                                  _mm_cmpeq_epi8(after, cr));
            closings = _mm_sub_epi8(closings, closing);
            if (++counted == 255) {
                closings_ += Sum(closings);
                closings = _mm_setzero_si128();
                counted = 0;
            }
        }
        closings_ += Sum(closings);
        if (_mm_movemask_epi8(wrong)) return false;
#endif
        for (; at < to; ++at) {
            const char before = text[at - 1], byte = text[at];
            if ((byte == '\n') != (before == '\r') || HoldsOddByte(text + at, 1)) return false;
            closings_ += before == '\n' && byte == '\t' && text[at + 1] == '\r';
        }
        return true;
    }
    size_t Closings() const { return closings_; }

private:
    static bool HoldsOddByte(const char* p, size_t count) {
        for (size_t i = 0; i < count; ++i)
            if (p[i] == 0x1A || IsUndefinedByte(static_cast<unsigned char>(p[i]))) return true;
        return false;
    }
#if defined(__SSE2__)
    static size_t Sum(__m128i counts) {
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        return static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
               static_cast<size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif

    size_t closings_ = 0;
};

}  // namespace

std::optional<size_t> CountPlainTableRecords(const QString& path, qint64 sizeLimit) {
    const TReadableFile file = OpenReadableFile(path, sizeLimit);
    if (file.Fd < 0) return std::nullopt;
    struct TCloser {
        int fd;
        ~TCloser() { Sys::Close(fd); }
    } closer{file.Fd};
    // The last record is closed: the text ends with a line of one TAB and its CR LF. Looked at
    // first, so that a table without one is not read to its end for nothing.
    char last[4] = {};
    const qint64 tail = std::min<qint64>(file.Size, 4);
    if (tail < 3 ||
        Sys::PRead(file.Fd, last + 4 - tail, static_cast<size_t>(tail), file.Offset + file.Size - tail) != tail)
        return std::nullopt;
    if (!(last[1] == '\t' && last[2] == '\r' && last[3] == '\n' && (tail == 3 || last[0] == '\n'))) return std::nullopt;
    // Each read lands after two bytes: the last two of the read before, whose last place is
    // judged once the byte after it is read. Before the text, an LF: it begins a line.
    constexpr size_t kBefore = 2, kBlock = size_t{1} << 20, kAfter = 32;
    std::vector<char> buffer(kBefore + kBlock + kAfter);
    buffer[1] = '\n';
    size_t from = kBefore;  // the first place not judged yet
    TPlainBytes bytes;
    qint64 read = 0;
    for (;;) {
        const auto wanted = static_cast<size_t>(std::min<qint64>(static_cast<qint64>(kBlock), file.Size - read));
        char* const into = buffer.data() + kBefore;
        size_t filled = 0;
        while (filled < wanted) {
            const ssize_t count =
                Sys::PRead(file.Fd, into + filled, wanted - filled, file.Offset + read + static_cast<qint64>(filled));
            if (count <= 0) return std::nullopt;  // a read error, or a file cut while it was read
            filled += static_cast<size_t>(count);
        }
        read += static_cast<qint64>(filled);
        if (read == file.Size) {
            // Zeros after the text: a CR that ends it has no LF after it.
            std::memset(into + filled, 0, kAfter);
            if (!bytes.Take(buffer.data(), from, kBefore + filled + 1)) return std::nullopt;
            break;
        }
        if (!bytes.Take(buffer.data(), from, kBefore + filled - 1)) return std::nullopt;
        buffer[0] = into[filled - 2];
        buffer[1] = into[filled - 1];
        from = 1;
    }
    return bytes.Closings() - 1;  // the first closes the header
}
