#pragma once
// A series library: a folder that holds the discs of a series, as disc folders and disc images at
// any depth up to four levels, each disc numbered from what it holds.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TLibraryScanCache;

// Which rule found a disc's number.
enum class TDiscNumberSource {
    None,     // no rule found one: the disc is listed with number 0
    Index,    // the "cd" value that most of the disc's own titles carry in its own index
    Caption,  // a number at the end of its caption
    Name,     // a number in its file or folder name
};
// "index", "caption", "name" or "none", as the listing's JSON names them.
QString DiscNumberSourceName(TDiscNumberSource source);

// What a disc's index lists for one disc number: how many distinct titles, and a hash of their
// set that does not depend on their order. Two discs whose digests agree for a number list the
// same titles for it.
struct TIndexDigest {
    std::string Disc;  // the "cd" value as written
    uint32_t Titles = 0;
    uint64_t Hash = 0;
    bool operator==(const TIndexDigest&) const = default;
};

struct TLibraryDisc {
    QString Path;          // the disc folder or disc image, absolute
    QString RelativePath;  // from the library's folder, '/'-separated
    QString Caption;       // the first line of its caption file; empty when it has none
    int Number = 0;        // 0 when no rule found one
    TDiscNumberSource Source = TDiscNumberSource::None;
    bool SharesNumber = false;              // another disc of the library has the same number
    std::vector<TIndexDigest> IndexDigest;  // one per "cd" value of its index, sorted by it
};

struct TLibrary {
    QString Folder;                   // absolute, without a trailing separator
    std::vector<TLibraryDisc> Discs;  // by number, then by relative path; numberless discs last

    // The first disc of the number; null when the library holds none.
    const TLibraryDisc* Numbered(int number) const;
    // The disc with the highest number; null when the library holds no numbered disc.
    const TLibraryDisc* Newest() const;
    // The disc at the path, a folder or an image however spelled; null when none.
    const TLibraryDisc* At(const QString& path) const;
};

// Whether the two paths name one disc, however each is spelled (links, "..", a trailing separator).
bool SameDiscPath(const QString& a, const QString& b);

// How many levels below the library's folder discs are looked for.
constexpr int kLibraryDepth = 4;

// The number a "cd" value names: digits with blanks around them; 0 for anything else.
int DiscNumberOf(std::string_view cdValue);

// Finds the discs below the folder and numbers them. Raises Exception naming the folder when it
// cannot be read. With a cache, a disc whose path, size and modification time are as cached is
// not read again, and what was learned of the others is kept there.
TLibrary ScanLibrary(const QString& folder, TLibraryScanCache* cache = nullptr);

// Whether the folder holds no catalogue of its own but holds at least one disc below it.
bool LooksLikeLibrary(const QString& folder);
