/*
 * Scans a library through the user's cache and prints its discs as text lines or a JSON array.
 * Printing starts only after the scan succeeds, so a caught failure leaves standard output empty.
 */
#include "app/CommandLine.h"
#include "app/LibraryCommands.h"
#include "platform/Exceptions.h"
#include "platform/SystemPath.h"
#include "storage/Library.h"
#include "storage/LibraryScanCache.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// A caption or a name may hold control characters: a listing line shows none of them, so that it
// stays one line of tab-separated fields.
QString OneLine(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = QChar(u'\uFFFD');
    return text;
}

// Disc 3 gives "3", caption and path; a number of zero or less shows as "-". A fourth field
// appears only for a shared number, so readers must accept three or four.
QString DiscLine(const TLibraryDisc& disc) {
    QString line = (disc.Number > 0 ? QString::number(disc.Number) : QStringLiteral("-")) + QLatin1Char('\t') +
                   OneLine(disc.Caption) + QLatin1Char('\t') + OneLine(disc.RelativePath);
    if (disc.SharesNumber) line += QStringLiteral("\tsame number as another disc");
    return line;
}

// Caption and path go in unaltered, because the JSON writer escapes control characters itself. The
// "sharesNumber" key is left out rather than set to false.
QJsonObject DiscObject(const TLibraryDisc& disc) {
    QJsonObject object{{QStringLiteral("number"), disc.Number},
                       {QStringLiteral("caption"), disc.Caption},
                       {QStringLiteral("path"), disc.RelativePath},
                       {QStringLiteral("source"), DiscNumberSourceName(disc.Source)}};
    if (disc.SharesNumber) object.insert(QStringLiteral("sharesNumber"), true);
    return object;
}

}  // namespace

int ListLibraryDiscs(const QString& library, bool json) {
    TLibrary scanned;
    try {
        TLibraryScanCache cache(TLibraryScanCache::UserFileFor(library));
        scanned = ScanLibrary(library, &cache);
    } catch (const Exception& e) {
        std::fprintf(stderr, "discbrowser: %s\n", SystemBytes(OneLine(e.Message())).constData());
        return kCouldNotCheckExitCode;
    }
    // With no discs, JSON gives an empty array and text gives nothing; both return 0.
    if (json) {
        QJsonArray discs;
        for (const TLibraryDisc& disc : scanned.Discs) discs.append(DiscObject(disc));
        std::fputs(QJsonDocument(discs).toJson(QJsonDocument::Indented).constData(), stdout);
        return 0;
    }
    for (const TLibraryDisc& disc : scanned.Discs) std::printf("%s\n", SystemBytes(DiscLine(disc)).constData());
    return 0;
}
