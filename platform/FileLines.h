#pragma once
// A text file's lines read through a small buffer that stays in the processor's cache, for a
// reader that keeps where each line lies and only a few lines' bytes. Copying a file's pages
// into one reused buffer costs far less than mapping every page into the process, and leaves
// the process holding none of them. The rules are ForEachLine's: CR or CR LF ends a line, a
// lone LF stays in it, byte 0x1A ends the text.

#include "platform/SystemCalls.h"
#include "platform/WholeText.h"

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

struct TFileLinesEnd {
    size_t End = 0;  // where the text ends: at its mark, at the end asked for, or where reading stopped
    int Error = 0;   // why reading stopped early (EIO for a file that ended early); 0 when it did not
};

// Calls line(begin, end, bytes) for each line of bytes [from, to) of the file, whose first byte
// lies `fileOffset` bytes into `fd`. `begin` and `end` count from the file's first byte, the
// line's end left out; `bytes` points at the line's first byte and is valid during the call only.
// A line longer than the buffer is passed with null `bytes`: its end is found in the pieces read
// after it, which are not kept, so that no line makes the buffer grow. `from` begins a line. A
// read that fails stops the walk after the last whole line before it; the line it cut is not
// passed.
template <typename Line>
TFileLinesEnd ForEachFileLine(int fd, qint64 fileOffset, size_t from, size_t to, Line&& line,
                              size_t bufferBytes = 256 * 1024) {
    const size_t capacity = std::max<size_t>(bufferBytes, 2);
    std::unique_ptr<char[]> buffer(new char[capacity]);
    size_t start = from;  // the file offset of buffer[0]
    size_t filled = 0;
    size_t next = from;  // the next byte to read
    // Reads the next piece after the bytes the buffer holds; why not, when it could not.
    auto readMore = [&]() -> int {
        const ssize_t got = Sys::PRead(fd, buffer.get() + filled, std::min(capacity - filled, to - next),
                                       static_cast<off_t>(fileOffset + static_cast<qint64>(next)));
        if (got <= 0) return got < 0 ? errno : EIO;
        filled += static_cast<size_t>(got);
        next += static_cast<size_t>(got);
        return 0;
    };
    // The buffer is full and holds no line end but maybe its last byte, a CR whose follower is not
    // read yet: the line from `start` is passed once its end is found. Answers where the walk
    // ends when that line ended it.
    auto passLongLine = [&]() -> std::optional<TFileLinesEnd> {
        const size_t lineBegin = start;
        for (;;) {
            char* bytes = buffer.get();
            bytes[0] = bytes[filled - 1];
            start += filled - 1;
            filled = 1;
            if (next < to) {
                if (const int error = readMore()) return TFileLinesEnd{lineBegin, error};
            }
            const bool last = next >= to;
            const void* mark = std::memchr(bytes, 0x1A, filled);
            const size_t markAt = mark ? static_cast<size_t>(static_cast<const char*>(mark) - bytes) : filled;
            if (const void* cr = std::memchr(bytes, '\r', markAt)) {
                const auto at = static_cast<size_t>(static_cast<const char*>(cr) - bytes);
                if (at + 1 == filled && !last && markAt == filled) continue;  // its follower is still unread
                line(lineBegin, start + at, nullptr);
                size_t after = at + 1;
                if (after < markAt && bytes[after] == '\n') ++after;
                std::memmove(bytes, bytes + after, filled - after);
                start += after;
                filled -= after;
                return std::nullopt;
            }
            if (markAt < filled || last) {
                line(lineBegin, start + markAt, nullptr);
                return TFileLinesEnd{start + markAt, 0};
            }
        }
    };
    for (;;) {
        if (next < to) {
            if (filled == capacity) {
                if (const std::optional<TFileLinesEnd> end = passLongLine()) return *end;
                continue;
            }
            if (const int error = readMore()) return {start, error};
        }
        const bool last = next >= to;
        // The lines whose end is known: up to the last CR with a byte after it, which tells
        // whether an LF belongs to that end. The mark ends the text wherever it is.
        size_t whole = filled;
        if (!last) {
            whole = 0;
            if (const void* cr = filled >= 2 ? ::memrchr(buffer.get(), '\r', filled - 1) : nullptr) {
                whole = static_cast<size_t>(static_cast<const char*>(cr) - buffer.get()) + 1;
                if (buffer[whole] == '\n') ++whole;
            } else if (std::memchr(buffer.get(), 0x1A, filled)) {
                whole = filled;
            }
            if (whole == 0) continue;
        }
        const char* bytes = buffer.get();
        const size_t textEnd = ForEachLine(
            bytes, whole, [&](size_t begin, size_t end) { line(start + begin, start + end, bytes + begin); });
        if (textEnd < whole || last) return {start + textEnd, 0};
        std::memmove(buffer.get(), buffer.get() + whole, filled - whole);
        start += whole;
        filled -= whole;
    }
}
