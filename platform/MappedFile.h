#pragma once
// A file's bytes mapped for reading instead of copied: the page cache's own pages, with no copy
// and no fresh memory to clear. A mapped file that another program cuts short, or whose pages
// cannot be read, would end the process at the first touch of a lost page; here such a page is
// replaced by zeros (platform/LostPageGuard), and the mapping remembers that it was damaged
// and where.

#include <QString>
#include <cstddef>
#include <memory>

struct TReadableFile;

class TMappedFile {
public:
    // Maps the open file (its descriptor stays the caller's); null with `error` set when the
    // system cannot map it. An empty file maps to no bytes.
    static std::unique_ptr<TMappedFile> Map(const TReadableFile& file, QString& error);
    ~TMappedFile();
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    const char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // Whether a page could not be read since the file was mapped; its bytes read as zeros.
    bool Damaged() const;
    // The offset of the first byte of the first page that could not be read; Size() when none.
    std::size_t FirstDamage() const;

private:
    TMappedFile() = default;
    void* base_ = nullptr;    // the mapping's start, on a page boundary
    std::size_t length_ = 0;  // of the whole mapping
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    int slot_ = -1;  // its watch by the SIGBUS guard (LostPageGuard)
};
