/*
 * Maps a file's bytes, which may start at an offset inside an image file, and has the SIGBUS guard
 * watch them. Map sets base_ only once both steps have succeeded, so the destructor has nothing to
 * undo for an empty file.
 */
#include "platform/MappedFile.h"

#include "platform/LostPageGuard.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

std::unique_ptr<TMappedFile> TMappedFile::Map(const TReadableFile& file, QString& error) {
    std::unique_ptr<TMappedFile> mapped(new TMappedFile);
    if (file.Size <= 0) return mapped;
    const auto page = static_cast<qint64>(::sysconf(_SC_PAGESIZE));
    // mmap accepts only page-aligned offsets. With 4096-byte pages, offset 10000 maps from 8192
    // and the data begins 1808 bytes in.
    const qint64 start = file.Offset / page * page;
    const auto skip = static_cast<size_t>(file.Offset - start);
    const size_t length = skip + static_cast<size_t>(file.Size);
    void* base = Sys::MapForReading(file.Fd, length, static_cast<off_t>(start));
    if (base == MAP_FAILED) {
        error = SystemMessage(errno);
        return nullptr;
    }
    ::madvise(base, length, MADV_SEQUENTIAL);
    mapped->slot_ = LostPageGuard::Watch(base, length);
    if (mapped->slot_ < 0) {
        // More large files open at once than the handler watches: they are read instead.
        ::munmap(base, length);
        error = QStringLiteral("Too many mapped files");
        return nullptr;
    }
    mapped->base_ = base;
    mapped->length_ = length;
    mapped->data_ = static_cast<const char*>(base) + skip;
    mapped->size_ = static_cast<size_t>(file.Size);
    return mapped;
}

TMappedFile::~TMappedFile() {
    if (!base_) return;
    // Released first, since the addresses may be reused once unmapped.
    LostPageGuard::Release(slot_);
    ::munmap(base_, length_);
}

bool TMappedFile::Damaged() const { return FirstDamage() < size_; }

std::size_t TMappedFile::FirstDamage() const {
    if (slot_ < 0) return size_;
    const std::uintptr_t page = LostPageGuard::FirstLostPage(slot_);
    if (page == LostPageGuard::kNoLostPage) return size_;
    const auto data = reinterpret_cast<std::uintptr_t>(data_);
    // The first page may begin before the data, which counts as offset 0. With 1808 bytes skipped,
    // losing the second page gives 2288.
    return page <= data ? 0 : std::min<size_t>(size_, page - data);
}
