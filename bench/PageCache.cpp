/*
 * Empties, inspects and refills the kernel's page cache for a list of files. A cold measurement
 * evicts, runs, counts the resident pages and then loads the files back. A file that cannot be
 * opened is passed over without a report.
 */
#include "PageCache.h"

#include <QFile>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Opens the file for reading; -1 when it cannot be.
int OpenFile(const QString& file) { return ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC); }

}  // namespace

// The flush has to come first, because POSIX_FADV_DONTNEED leaves dirty pages in the cache.
void EvictFromPageCache(const QStringList& files) {
    for (const QString& file : files) {
        const int fd = OpenFile(file);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

TResidentPages ResidentPages(const QStringList& files) {
    const long page = ::sysconf(_SC_PAGESIZE);
    TResidentPages resident;
    for (const QString& file : files) {
        const int fd = OpenFile(file);
        if (fd < 0) continue;
        struct stat status {};
        // An empty file has no pages, and mmap refuses a length of zero.
        if (::fstat(fd, &status) == 0 && status.st_size > 0) {
            const size_t size = static_cast<size_t>(status.st_size);
            // Mapping a file brings none of it in; mincore only looks.
            void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
            if (map != MAP_FAILED) {
                // Rounded up, so with 4,096-byte pages a file of 4,097 bytes gets two entries.
                std::vector<unsigned char> pages((size + static_cast<size_t>(page) - 1) / static_cast<size_t>(page));
                if (::mincore(map, size, pages.data()) == 0) {
                    // Starts afresh for each file, so runs never join across files. Pages in, in,
                    // out, in add three pages to Bytes and two to Requests.
                    bool inRun = false;
                    for (const unsigned char p : pages) {
                        const bool in = (p & 1) != 0;
                        if (in) resident.Bytes += page;
                        if (in && !inRun) ++resident.Requests;
                        inRun = in;
                    }
                }
                ::munmap(map, size);
            }
        }
        ::close(fd);
    }
    return resident;
}

void LoadIntoPageCache(const QStringList& files) {
    // A small buffer the processor keeps in its cache: only the page cache is to be filled.
    std::vector<char> buffer(256 * 1024);
    for (const QString& file : files) {
        const int fd = OpenFile(file);
        if (fd < 0) continue;
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
    }
}
