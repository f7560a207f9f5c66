// Finding a library's discs and numbering them. A disc is read only for what numbers and
// describes it: its caption's first line, its programs' titles and its index's disc values.

#include "platform/Codepage.h"
#include "platform/Exceptions.h"
#include "platform/ReadableFile.h"
#include "platform/SystemCalls.h"
#include "platform/SystemPath.h"
#include "platform/TextReader.h"
#include "platform/WholeText.h"
#include "storage/CatalogueFiles.h"
#include "storage/Disc.h"
#include "storage/FileLimits.h"
#include "storage/IndexDigest.h"
#include "storage/Library.h"
#include "storage/LibraryScanCache.h"
#include "storage/TableBytes.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unordered_set>
#include <utility>

namespace {

// A disc found below the library, before it is read.
struct TFoundDisc {
    QByteArray Bytes;  // its path as the system's bytes
    QString Relative;
    bool Image = false;
    // Sizes, modification times and file numbers of what it is read from: a change to any of
    // them reads it again.
    QByteArray Stamp;
    QStringList CatalogueNames;  // a disc folder's catalogue files
};

bool IsImageName(const QString& name) { return name.endsWith(QStringLiteral(".iso"), Qt::CaseInsensitive); }

void StampFile(QDataStream& stamp, const struct stat& status) {
    stamp << quint64(status.st_dev) << quint64(status.st_ino) << qint64(status.st_size) << qint64(status.st_mtim.tv_sec)
          << qint64(status.st_mtim.tv_nsec);
}

// The names in a folder, sorted; false with errno set when it cannot be listed. The folder is
// opened through the system-call seam like every file the program reads.
bool ListFolder(const QByteArray& folder, std::vector<QByteArray>& names) {
    const int fd = Sys::Open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        const int error = errno;
        Sys::Close(fd);
        errno = error;
        return false;
    }
    names.clear();
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return true;
}

// Walks the library's folders down to kLibraryDepth. Entries are looked at with stat, which opens
// nothing: a FIFO, a socket or a device is passed by. A folder reached twice (through a link that
// loops, or two links to one disc) is taken once.
class TLibraryWalk {
public:
    // `stop` is asked after each disc found; true ends the walk.
    explicit TLibraryWalk(std::function<bool(const TFoundDisc&)> stop = {}) : stop_(std::move(stop)) {}

    // Raises Exception naming the folder when it cannot be listed.
    void Run(const QString& folder) {
        const QByteArray bytes = SystemBytes(folder);
        struct stat status {};
        if (::stat(bytes.constData(), &status) != 0)
            throw Exception(QStringLiteral("%1: %2").arg(folder, SystemMessage(errno)));
        if (!S_ISDIR(status.st_mode)) throw Exception(QStringLiteral("%1: not a folder").arg(folder));
        std::vector<QByteArray> names;
        if (!ListFolder(bytes, names)) throw Exception(QStringLiteral("%1: %2").arg(folder, SystemMessage(errno)));
        seen_.insert({status.st_dev, status.st_ino});
        Walk(bytes, {}, 0, names);
    }

    std::vector<TFoundDisc>& Found() { return found_; }

private:
    void Walk(const QByteArray& folder, const QString& relative, int depth, const std::vector<QByteArray>& names) {
        for (const QByteArray& name : names) {
            if (stopped_) return;
            const QByteArray path = folder + '/' + name;
            const QString nameText = ArgumentText(name);
            const QString childRelative = relative.isEmpty() ? nameText : relative + QLatin1Char('/') + nameText;
            struct stat status {};
            if (::stat(path.constData(), &status) != 0) continue;
            if (S_ISREG(status.st_mode) && IsImageName(nameText)) {
                if (!seen_.insert({status.st_dev, status.st_ino}).second) continue;
                TFoundDisc disc{path, childRelative, true, {}, {}};
                QDataStream stamp(&disc.Stamp, QIODevice::WriteOnly);
                StampFile(stamp, status);
                Add(std::move(disc));
            } else if (S_ISDIR(status.st_mode)) {
                if (!seen_.insert({status.st_dev, status.st_ino}).second) continue;
                std::vector<QByteArray> childNames;
                if (!ListFolder(path, childNames)) continue;  // unreadable: not part of the library
                TFoundDisc disc{path, childRelative, false, {}, {}};
                if (StampCatalogue(disc, childNames)) {
                    Add(std::move(disc));  // a disc folder: its own folders are its programs'
                } else if (depth + 1 < kLibraryDepth) {
                    Walk(path, childRelative, depth + 1, childNames);
                }
            }
        }
    }

    // Notes the folder's catalogue files and stamps them; false when it holds none.
    static bool StampCatalogue(TFoundDisc& disc, const std::vector<QByteArray>& names) {
        QDataStream stamp(&disc.Stamp, QIODevice::WriteOnly);
        for (const QByteArray& name : names) {
            const QString text = ArgumentText(name);
            if (!IsCatalogueFileName(text)) continue;
            struct stat status {};
            if (::stat((disc.Bytes + '/' + name).constData(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
            disc.CatalogueNames << text;
            stamp << name;
            StampFile(stamp, status);
        }
        return !disc.CatalogueNames.isEmpty();
    }

    void Add(TFoundDisc disc) {
        found_.push_back(std::move(disc));
        if (stop_ && stop_(found_.back())) stopped_ = true;
    }

    std::function<bool(const TFoundDisc&)> stop_;
    bool stopped_ = false;
    std::set<std::pair<dev_t, ino_t>> seen_;
    std::vector<TFoundDisc> found_;
};

// A disc's catalogue files by name, found as CatalogueFile finds them (the exact name, else the one
// spelling that differs in case) from one listing of its folder.
class TDiscFiles {
public:
    TDiscFiles(QString releaseFolder, const QStringList& names) : folder_(std::move(releaseFolder)) {
        for (const QString& name : names) {
            exact_.insert(name);
            folded_.insert(name.toLower(), name);
        }
    }
    // The file's path; empty when the disc has no such file.
    QString Path(const QString& name) const {
        if (exact_.contains(name)) return folder_ + name;
        const auto found = folded_.constFind(name.toLower());
        return found == folded_.constEnd() ? QString() : folder_ + *found;
    }

private:
    QString folder_;
    QSet<QString> exact_;
    QHash<QString, QString> folded_;
};

QString ReadCaptionLine(const QString& path) {
    if (path.isEmpty()) return {};
    TTextReader reader(TTextReader::LineFeed::EndsLine);
    std::string line;
    if (!reader.Open(path, kCaptionSizeLimit) || reader.Eof() || !reader.ReadLine(line)) return {};
    return FromCatalogue(line);
}

// Calls record(values, count) for each record of the table whose header names the fields: each
// field's value, empty where the record has none. What could be read of a damaged file is walked.
void ForEachRecord(const QString& path, qint64 sizeLimit, const std::vector<std::string_view>& fields,
                   const std::function<void(const std::vector<std::string_view>&)>& record) {
    if (path.isEmpty()) return;
    // Read in one request of the file's size, never mapped: a scan passes each file once, and a
    // mapping's read-ahead would bring in the pictures stored beside a table in a disc image.
    const TWholeText text = ReadWholeText(path, sizeLimit);
    const bool whole = text.Error.isEmpty();
    if (!text.Bytes.get()) return;
    bool header = true;
    std::vector<int> positions;
    std::vector<std::string_view> values(fields.size());
    ForEachBlock(
        text.Bytes.get(), text.Size,
        [&](const std::string_view* block, size_t count) {
            if (header) {
                header = false;
                const std::vector<std::string> names(block, block + count);
                for (const std::string_view field : fields) positions.push_back(ColumnIndex(names, field));
                return;
            }
            for (size_t f = 0; f < fields.size(); ++f)
                values[f] =
                    positions[f] >= 0 && size_t(positions[f]) < count ? block[positions[f]] : std::string_view();
            record(values);
        },
        whole);
}

// The "cd" value that most of the disc's own titles carry in its index; 0 when none does, or
// when two values are carried by as many.
int IndexNumber(const std::map<int, std::unordered_set<std::string_view>>& titlesByDisc) {
    int best = 0;
    size_t most = 0;
    bool tie = false;
    for (const auto& [number, titles] : titlesByDisc) {
        if (titles.size() > most) {
            best = number;
            most = titles.size();
            tie = false;
        } else if (titles.size() == most) {
            tie = true;
        }
    }
    return tie ? 0 : best;
}

// The number the text ends with, blanks and punctuation after it passed over; 0 when none.
int NumberAtEnd(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1].isSpace() || text[end - 1].isPunct())) --end;
    qsizetype begin = end;
    while (begin > 0 && text[begin - 1] >= QLatin1Char('0') && text[begin - 1] <= QLatin1Char('9')) --begin;
    return DiscNumberOf(text.mid(begin, end - begin).toStdString());
}

// The last run of digits in the name, an image's extension left out; 0 when none.
int NameNumber(const QString& relative, bool image) {
    QString name = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
    if (image) name.truncate(name.lastIndexOf(QLatin1Char('.')));
    qsizetype end = name.size();
    while (end > 0 && !(name[end - 1] >= QLatin1Char('0') && name[end - 1] <= QLatin1Char('9'))) --end;
    qsizetype begin = end;
    while (begin > 0 && name[begin - 1] >= QLatin1Char('0') && name[begin - 1] <= QLatin1Char('9')) --begin;
    return DiscNumberOf(name.mid(begin, end - begin).toStdString());
}

// Reads what numbers and describes the disc whose catalogue files are these.
TScannedDisc ReadCatalogue(const TDiscFiles& files) {
    TScannedDisc disc;
    disc.Caption = ReadCaptionLine(files.Path(QStringLiteral("caption.txt")));

    std::unordered_set<std::string> ownTitles;
    int groups = 0;
    ForEachRecord(files.Path(QStringLiteral("groups.tbl")), kTableSizeLimit, {}, [&](const auto&) { ++groups; });
    for (int g = 0; g < groups; ++g)
        ForEachRecord(files.Path(GroupTableName(g)), kTableSizeLimit, {"title"},
                      [&](const std::vector<std::string_view>& values) { ownTitles.emplace(values[0]); });

    TIndexDigester digester;
    std::map<int, std::unordered_set<std::string_view>> ownTitlesByDisc;
    ForEachRecord(files.Path(QStringLiteral("index.tbl")), kIndexSizeLimit, {"cd", "title"},
                  [&](const std::vector<std::string_view>& values) {
                      digester.Add(values[0], values[1]);
                      const auto own = ownTitles.find(std::string(values[1]));
                      const int number = DiscNumberOf(values[0]);
                      if (own != ownTitles.end() && number > 0) ownTitlesByDisc[number].insert(*own);
                  });
    disc.IndexDigest = digester.Digest();

    if (const int number = IndexNumber(ownTitlesByDisc)) {
        disc.Number = number;
        disc.Source = TDiscNumberSource::Index;
    } else if (const int caption = NumberAtEnd(disc.Caption)) {
        disc.Number = caption;
        disc.Source = TDiscNumberSource::Caption;
    }
    return disc;
}

// Reads the disc; raises Exception when it cannot be opened.
TScannedDisc ReadDisc(const TFoundDisc& found) {
    TScannedDisc disc;
    if (found.Image) {
        const TOpenedDisc opened = OpenDisc(ArgumentText(found.Bytes), TImageReads::Scanning);
        QStringList names;
        for (const QString& name : opened.Image->Names({}))
            if (IsCatalogueFileName(name) && opened.Image->Entry(name).Type == TImageEntry::Kind::File) names << name;
        if (names.isEmpty()) {
            disc.Kind = TScannedDisc::TKind::NoCatalogue;
            return disc;
        }
        disc = ReadCatalogue(TDiscFiles(opened.ReleaseFolder, names));
    } else {
        const QString reachable = ReachablePath(ArgumentText(found.Bytes));
        if (reachable.isEmpty()) throw Exception(SystemMessage(errno));
        disc = ReadCatalogue(TDiscFiles(reachable + QLatin1Char('/'), found.CatalogueNames));
    }
    if (disc.Source == TDiscNumberSource::None) {
        disc.Number = NameNumber(found.Relative, found.Image);
        if (disc.Number > 0) disc.Source = TDiscNumberSource::Name;
    }
    return disc;
}

QString AbsoluteFolder(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

}  // namespace

TLibrary ScanLibrary(const QString& folder, TLibraryScanCache* cache) {
    TLibrary library;
    library.Folder = AbsoluteFolder(folder);
    TLibraryWalk walk;
    walk.Run(library.Folder);
    for (const TFoundDisc& found : walk.Found()) {
        const QString path = ArgumentText(found.Bytes);
        std::optional<TScannedDisc> read;
        const TScannedDisc* scanned = cache ? cache->Recall(path, found.Stamp) : nullptr;
        if (!scanned) {
            try {
                read = ReadDisc(found);
                if (cache) cache->Keep(path, found.Stamp, *read);
            } catch (const std::exception&) {
                // A disc that cannot be read is listed without a number; it is tried again next
                // time, since what failed may be passing.
                read = TScannedDisc();
            }
            scanned = &*read;
        }
        if (scanned->Kind == TScannedDisc::TKind::NoCatalogue) continue;
        library.Discs.push_back(TLibraryDisc{path, found.Relative, scanned->Caption, scanned->Number, scanned->Source,
                                             false, scanned->IndexDigest});
    }
    if (cache) cache->Save();

    std::stable_sort(library.Discs.begin(), library.Discs.end(), [](const TLibraryDisc& a, const TLibraryDisc& b) {
        const auto key = [](const TLibraryDisc& d) { return std::pair(d.Number == 0, d.Number); };
        if (key(a) != key(b)) return key(a) < key(b);
        return a.RelativePath < b.RelativePath;
    });
    std::map<int, int> discsOfNumber;
    for (const TLibraryDisc& disc : library.Discs) ++discsOfNumber[disc.Number];
    for (TLibraryDisc& disc : library.Discs) disc.SharesNumber = disc.Number > 0 && discsOfNumber[disc.Number] > 1;
    return library;
}

bool LooksLikeLibrary(const QString& folder) {
    const QString absolute = AbsoluteFolder(folder);
    if (HoldsCatalogue(absolute + QLatin1Char('/'))) return false;
    TLibraryWalk walk([](const TFoundDisc&) { return true; });
    try {
        walk.Run(absolute);
    } catch (const Exception&) {
        return false;
    }
    return !walk.Found().empty();
}
