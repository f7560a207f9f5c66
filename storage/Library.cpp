/*
 * Parses "cd" values into disc numbers and finds discs in a scanned library by linear search. Zero
 * means no number: the parser answers it for what it rejects, and lookups by number skip it.
 * Returned pointers lead into Discs, so changing that list can invalidate them.
 */
#include "storage/Library.h"

#include <QDir>
#include <QFileInfo>
#include <charconv>

QString DiscNumberSourceName(TDiscNumberSource source) {
    switch (source) {
        case TDiscNumberSource::Index: return QStringLiteral("index");
        case TDiscNumberSource::Caption: return QStringLiteral("caption");
        case TDiscNumberSource::Name: return QStringLiteral("name");
        case TDiscNumberSource::None: break;
    }
    return QStringLiteral("none");
}

int DiscNumberOf(std::string_view cdValue) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!cdValue.empty() && blank(cdValue.front())) cdValue.remove_prefix(1);
    while (!cdValue.empty() && blank(cdValue.back())) cdValue.remove_suffix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(cdValue.data(), cdValue.data() + cdValue.size(), number);
    // Digits only: a sign, a fraction or a word after the number is not a disc's number.
    const bool digits = !cdValue.empty() && cdValue.front() >= '0' && cdValue.front() <= '9';
    // Leading zeros pass, so " 007 " gives 7; "0" and a value too large for an int give 0.
    if (!digits || error != std::errc() || end != cdValue.data() + cdValue.size() || number <= 0) return 0;
    return number;
}

const TLibraryDisc* TLibrary::Numbered(int number) const {
    if (number <= 0) return nullptr;
    for (const TLibraryDisc& disc : Discs)
        if (disc.Number == number) return &disc;
    return nullptr;
}

const TLibraryDisc* TLibrary::Newest() const {
    const TLibraryDisc* newest = nullptr;
    // The strict comparison keeps the first listed of discs sharing the highest number, the same
    // one Numbered finds.
    for (const TLibraryDisc& disc : Discs)
        if (disc.Number > 0 && (!newest || disc.Number > newest->Number)) newest = &disc;
    return newest;
}

const TLibraryDisc* TLibrary::At(const QString& path) const {
    for (const TLibraryDisc& disc : Discs)
        if (SameDiscPath(disc.Path, path)) return &disc;
    return nullptr;
}

bool SameDiscPath(const QString& a, const QString& b) {
    const auto canonical = [](const QString& path) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        // A path that does not exist has no canonical form, so its cleaned absolute spelling is
        // compared, links unresolved.
        return resolved.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : resolved;
    };
    return canonical(a) == canonical(b);
}
