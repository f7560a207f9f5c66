#include "storage/DiscImageDirectory.h"

#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

constexpr qint64 kBlock = 2048;
constexpr qint64 kFirstDescriptor = 16;
// A disc has a handful of volume descriptors; libarchive looks at the first eight.
constexpr qint64 kDescriptorLimit = 64;
// Rock Ridge continuation areas may chain; no writer chains more than a few.
constexpr int kContinuationLimit = 16;
// The record fields this pass reads (ISO 9660, 9.1).
constexpr int kRecordExtent = 2;
constexpr int kRecordSize = 10;
constexpr int kRecordFlags = 25;
constexpr int kRecordNameLength = 32;
constexpr int kRecordName = 33;
constexpr int kRecordMinimum = 34;
constexpr unsigned char kFlagFolder = 0x02;
constexpr unsigned char kFlagMoreExtents = 0x80;

using Block = std::array<unsigned char, kBlock>;

quint32 Le32(const unsigned char* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 Le16(const unsigned char* p) { return quint16(p[0] | p[1] << 8); }

Exception Damaged(const QString& what) {
    return Exception(QStringLiteral("The image's directory is damaged: %1").arg(what));
}

// What a record's system use area says (Rock Ridge): only what decides how libarchive reads it.
struct TSystemUse {
    bool Folder = false;     // a PX entry gives it a folder's mode
    bool ChildLink = false;  // a CL entry: the folder is read where it was relocated
};

class Survey {
public:
    Survey(int fd, qint64 imageSize) : fd_(fd), imageSize_(imageSize) {}

    TImageDirectory Run() {
        for (qint64 number = kFirstDescriptor; number < kFirstDescriptor + kDescriptorLimit; ++number) {
            if ((number + 1) * kBlock > imageSize_) break;
            const Block descriptor = Read(number);
            if (std::memcmp(descriptor.data() + 1, "CD001", 5) != 0 || descriptor[0] == 255) break;
            if (descriptor[0] != 1 && descriptor[0] != 2) continue;
            // libarchive reckons offsets in the descriptor's block size; every writer uses 2048.
            const quint16 blockSize = Le16(descriptor.data() + 128);
            if (blockSize != kBlock)
                throw Exception(
                    QStringLiteral("The image's blocks are %1 bytes; only images of 2048-byte blocks are read")
                        .arg(blockSize));
            const unsigned char* root = descriptor.data() + 156;
            if (root[0] != kRecordMinimum) continue;  // not a descriptor libarchive reads
            Tree(Le32(root + kRecordExtent), Le32(root + kRecordSize));
        }
        return std::move(result_);
    }

private:
    struct Folder {
        quint32 Location;
        quint32 Size;
    };

    Block Read(qint64 number) {
        Block block{};
        const ssize_t got = Sys::PRead(fd_, block.data(), block.size(), number * kBlock);
        if (got < 0) throw Exception(SystemMessage(errno));
        return block;  // a short last block reads as zeros, as past a folder's last record
    }

    void CheckExtent(quint32 location, quint32 size, const QString& what) const {
        const qint64 offset = qint64(location) * kBlock;
        if (offset > imageSize_ || qint64(size) > imageSize_ - offset)
            throw Exception(QStringLiteral("%1 claims %2 bytes at byte %3, past the end of the image (%4 bytes)")
                                .arg(what)
                                .arg(size)
                                .arg(offset)
                                .arg(imageSize_));
    }

    // One tree: the root folder's own record ("."), as libarchive takes its size from it, then
    // every folder under it.
    void Tree(quint32 location, quint32 size) {
        CheckExtent(location, size, QStringLiteral("The root folder"));
        const Block first = Read(location);
        const int length = first[0];
        if (length < kRecordMinimum || first[kRecordNameLength] == 0 || length - kRecordName < first[kRecordNameLength])
            throw Damaged(QStringLiteral("the root folder's record"));
        suspOffset_ = 0;
        const int nameLength = first[kRecordNameLength];
        const int use = kRecordName + nameLength + (nameLength & 1 ? 0 : 1);
        if (length - use >= 7 && std::memcmp(first.data() + use, "SP\x07\x01\xBE\xEF", 6) == 0)
            suspOffset_ = first[use + 6];
        const quint32 rootLocation = Le32(first.data() + kRecordExtent);
        const quint32 rootSize = Le32(first.data() + kRecordSize);
        CheckExtent(rootLocation, rootSize, QStringLiteral("The root folder"));

        qint64 entries = 0;
        qint64 folderBytes = 0;
        std::vector<Folder> pending{{rootLocation, rootSize}};
        while (!pending.empty()) {
            const Folder folder = pending.back();
            pending.pop_back();
            folderBytes += folder.Size;
            if (folderBytes > kImageFolderBytesLimit)
                throw Exception(QStringLiteral("The image's folders hold more than %1 MiB of records")
                                    .arg(kImageFolderBytesLimit >> 20));
            std::optional<std::vector<TImageExtent>> split;
            const qint64 blocks = (qint64(folder.Size) + kBlock - 1) / kBlock;
            for (qint64 b = 0; b < blocks; ++b) {
                const Block block = Read(qint64(folder.Location) + b);
                // Records never cross a block; a zero length ends the block's records.
                for (int at = 0; at < kBlock && block[at] != 0 && at + block[at] <= kBlock; at += block[at]) {
                    const unsigned char* record = block.data() + at;
                    const int recordLength = record[0];
                    const int nameLength = record[kRecordNameLength];
                    if (recordLength < kRecordMinimum || nameLength == 0 || recordLength - kRecordName < nameLength)
                        throw Damaged(
                            QStringLiteral("a record at byte %1").arg(qint64(folder.Location + b) * kBlock + at));
                    if (nameLength == 1 && (record[kRecordName] == 0 || record[kRecordName] == 1))
                        continue;  // "." and ".."
                    if (++entries > kImageEntryLimit)
                        throw Exception(QStringLiteral("The image holds more than %1 entries").arg(kImageEntryLimit));
                    const quint32 location = Le32(record + kRecordExtent);
                    const quint32 size = Le32(record + kRecordSize);
                    const unsigned char flags = record[kRecordFlags];
                    const int use = kRecordName + nameLength + (nameLength & 1 ? 0 : 1) + suspOffset_;
                    TSystemUse systemUse;
                    if (use < recordLength) SystemUse(record + use, recordLength - use, 0, systemUse);
                    // libarchive reads a record as a folder by its flag or by its Rock Ridge mode:
                    // either way its size is checked before libarchive reads it.
                    if (((flags & kFlagFolder) || systemUse.Folder) && !systemUse.ChildLink) {
                        CheckExtent(location, size, QStringLiteral("A folder"));
                        pending.push_back({location, size});
                    }
                    if (systemUse.ChildLink) continue;
                    if (!(flags & kFlagFolder) && !systemUse.Folder)
                        result_.FileExtents.insert({qint64(location) * kBlock, size});
                    // libarchive joins a record with the more-extents flag and every record after
                    // it up to one without the flag into one file.
                    if ((flags & kFlagMoreExtents) || split) {
                        if (!split) split.emplace();
                        split->push_back({qint64(location) * kBlock, size});
                        result_.SplitExtents.insert({qint64(location) * kBlock, size});
                        if (!(flags & kFlagMoreExtents)) {
                            EndSplit(*split);
                            split.reset();
                        }
                    }
                }
            }
            if (split) EndSplit(*split);
        }
    }

    void EndSplit(const std::vector<TImageExtent>& extents) {
        auto [at, added] = result_.SplitFiles.emplace(extents.front().Offset, extents);
        // Two split files that start alike but go on differently: neither is read as one run.
        if (!added &&
            (at->second.size() != extents.size() || !std::equal(extents.begin(), extents.end(), at->second.begin(),
                                                                [](const TImageExtent& a, const TImageExtent& b) {
                                                                    return a.Offset == b.Offset && a.Size == b.Size;
                                                                })))
            at->second.clear();
    }

    void SystemUse(const unsigned char* area, int length, int depth, TSystemUse& found) {
        for (int at = 0; at + 4 <= length;) {
            const unsigned char* entry = area + at;
            const int entryLength = entry[2];
            if (entryLength < 4 || at + entryLength > length) break;
            const bool version1 = entry[3] == 1;
            if (std::memcmp(entry, "ST", 2) == 0) break;
            if (std::memcmp(entry, "PX", 2) == 0 && version1 && entryLength >= 12) {
                found.Folder = (Le32(entry + 4) & 0170000) == 0040000;
            } else if (std::memcmp(entry, "CL", 2) == 0 && version1 && entryLength == 12) {
                found.ChildLink = true;
            } else if (std::memcmp(entry, "ZF", 2) == 0 && version1 && entryLength == 16 && entry[4] == 'p' &&
                       entry[5] == 'z') {
                // libarchive sizes a compressed file's buffers by its block size without a check.
                if (entry[7] < 15 || entry[7] > 17)
                    throw Damaged(QStringLiteral("a compressed file claims blocks of 2^%1 bytes").arg(entry[7]));
            } else if (std::memcmp(entry, "CE", 2) == 0 && version1 && entryLength == 28) {
                const quint32 location = Le32(entry + 4);
                const qint64 offset = Le32(entry + 12);
                const qint64 size = Le32(entry + 20);
                if (depth >= kContinuationLimit)
                    throw Damaged(QStringLiteral("Rock Ridge continuations chain too deep"));
                // libarchive reads a continuation from one block without checking where it ends.
                if (offset + size > kBlock || qint64(location) * kBlock + offset + size > imageSize_)
                    throw Damaged(QStringLiteral("a Rock Ridge continuation lies outside its block or the image"));
                const Block block = Read(location);
                SystemUse(block.data() + offset, int(size), depth + 1, found);
            }
            at += entryLength;
        }
    }

    int fd_;
    qint64 imageSize_;
    int suspOffset_ = 0;
    TImageDirectory result_;
};

}  // namespace

TImageDirectory SurveyImageDirectory(int fd, qint64 imageSize) { return Survey(fd, imageSize).Run(); }
