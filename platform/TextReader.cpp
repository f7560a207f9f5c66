#include "platform/TextReader.h"

#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Large enough that a 50 MB index is read in a few hundred system calls.
constexpr size_t kBlockSize = 256 * 1024;
constexpr char kEndOfFileMark = 0x1A;

}  // namespace

TTextReader::TTextReader(LineFeed lineFeed) : lineFeed_(lineFeed) {}

TTextReader::~TTextReader() { Close(); }

bool TTextReader::Open(const QString& fileName, qint64 sizeLimit) {
    Close();
    error_.clear();
    TReadableFile file = OpenReadableFile(fileName, sizeLimit);
    missing_ = file.Missing;
    if (file.Fd < 0) {
        error_ = file.Error;
        return false;
    }
    fd_ = file.Fd;
    sizeLimit_ = sizeLimit;
    bytesRead_ = 0;
    bytesInFile_ = file.Bounded ? file.Size : -1;
    fileSize_ = file.Size;
    bytesAfterMark_ = 0;
    buffer_.resize(kBlockSize);
    begin_ = end_ = 0;
    endOfText_ = false;
    return true;
}

void TTextReader::Close() {
    if (fd_ >= 0) Sys::Close(fd_);  // an error while closing is of no use to a reader
    fd_ = -1;
    begin_ = end_ = 0;
    endOfText_ = false;
}

bool TTextReader::Fill() {
    if (endOfText_) return false;
    // Keep the unread tail, then read behind it; the buffer grows only for a longer line.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    size_t room = buffer_.size() - end_;
    if (bytesInFile_ >= 0) room = std::min(room, static_cast<size_t>(bytesInFile_ - bytesRead_));
    ssize_t got = room > 0 ? Sys::Read(fd_, buffer_.data() + end_, room) : 0;
    if (got > 0 && (bytesRead_ += got) > sizeLimit_) {
        error_ = QStringLiteral("The file grew larger than %1 while it was read").arg(SizeText(sizeLimit_));
        endOfText_ = true;
        return false;
    }
    if (got < 0) {
        // Nothing more is read after an error: the text ends here.
        error_ = SystemMessage(errno);
        endOfText_ = true;
        return false;
    }
    if (got == 0) {
        endOfText_ = true;
        return false;
    }
    const char* fresh = buffer_.data() + end_;
    if (const void* mark = std::memchr(fresh, kEndOfFileMark, static_cast<size_t>(got))) {
        const qint64 markAt = bytesRead_ - got + (static_cast<const char*>(mark) - fresh);
        bytesAfterMark_ = std::max<qint64>(0, fileSize_ - markAt - 1);
        got = static_cast<const char*>(mark) - fresh;
        endOfText_ = true;
    }
    end_ += static_cast<size_t>(got);
    return got > 0;
}

bool TTextReader::Eof() {
    if (fd_ < 0) throw EInOutError(QStringLiteral("File not open"));
    if (begin_ < end_) return false;
    return !Fill();
}

bool TTextReader::ReadLine(std::string& line) {
    if (fd_ < 0) throw EInOutError(QStringLiteral("File not open"));
    if (begin_ == end_ && !Fill()) return false;
    size_t scanned = begin_;
    for (;;) {
        const char* from = buffer_.data() + scanned;
        const size_t length = end_ - scanned;
        const char* stop = static_cast<const char*>(std::memchr(from, '\r', length));
        if (lineFeed_ == LineFeed::EndsLine) {
            const char* feed =
                static_cast<const char*>(std::memchr(from, '\n', stop ? static_cast<size_t>(stop - from) : length));
            if (feed) stop = feed;
        }
        if (stop) {
            const size_t at = static_cast<size_t>(stop - buffer_.data());
            line.assign(buffer_.data() + begin_, at - begin_);
            const bool carriageReturn = *stop == '\r';
            begin_ = at + 1;
            // CR LF is one line end, also when the LF is in the next block.
            if (carriageReturn) {
                if (begin_ == end_) Fill();
                if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
            }
            return true;
        }
        scanned = end_;
        const size_t offset = scanned - begin_;
        if (!Fill()) {
            // The last line of the text may lack its end; a line cut by an error is dropped.
            line.assign(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return error_.isEmpty();
        }
        scanned = begin_ + offset;
    }
}
