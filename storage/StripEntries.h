#pragma once
// The entries of a group's strip, one for each of its programs in order. A large group's entries
// are read on the second core while its table is taken apart on the first: the reader runs ahead
// of the count, which is known only once the table is in, and stops at the strip's end, at the
// first entry it cannot read, or when told how many are wanted.

#include "platform/Bitmap.h"
#include "platform/LargeMemory.h"
#include "platform/ParallelWork.h"
#include "storage/ImageListReader.h"

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TStripEntries {
public:
    // Read when taken, on the caller's thread.
    explicit TStripEntries(QString path);
    // Read from now on, beside the caller on the thread pool; `stopped`, when given, is called
    // there once the reader has stopped.
    static std::unique_ptr<TStripEntries> Beside(QString path, std::function<void()> stopped = {});
    // Stops the reader and waits for it.
    ~TStripEntries();
    TStripEntries(const TStripEntries&) = delete;
    TStripEntries& operator=(const TStripEntries&) = delete;

    // Where an entry lies and its picture's size; the entries of one strip share its source.
    using TEntry = TImageListReader::TPlace;
    struct TTaken {
        bool Present = false;  // false: there is no strip, nor any picture
        std::shared_ptr<const TPictureSource> Source;
        TLargeVector<TEntry> Read;   // the first entries, at most as many as asked for
        std::exception_ptr Failure;  // what reading the entry after them raised, if any
        qint64 BytesAfter = 0;       // the strip's bytes after the entries taken

        TPictureEntry At(size_t i) const {
            const TEntry& entry = Read[i];
            if (entry.Length == 0) return {};
            return {Source, entry.Offset, entry.Length, entry.Size};
        }
    };
    // The first `count` entries as reading them one by one in order gives them: a strip that
    // cannot be opened for another reason than its absence fails at once; an entry that cannot
    // be read ends them with its failure; past the strip's end there are none. Once only.
    TTaken Take(size_t count);

private:
    void Read();

    QString path_;
    std::atomic<size_t> wanted_{SIZE_MAX};
    TTaken taken_;
    bool openFailed_ = false;
    qint64 stripSize_ = 0;
    TBesideTask reader_;  // valid while read beside; waited for when the entries go
};
