// The library's commands that need no window: listing its discs and checking it.

#include "app/LibraryCommands.h"
#include "app/CommandLine.h"
#include "platform/Exceptions.h"
#include "platform/SystemPath.h"
#include "storage/CatalogueCheck.h"
#include "storage/FindingsReport.h"
#include "storage/Library.h"
#include "storage/LibraryCheck.h"
#include "storage/LibraryScanCache.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <optional>

namespace {

// A caption or a name may hold control characters: a listing line shows none of them, so that it
// stays one line of tab-separated fields.
QString OneLine(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = QChar(u'\uFFFD');
    return text;
}

QString DiscLine(const TLibraryDisc& disc) {
    QString line = (disc.Number > 0 ? QString::number(disc.Number) : QStringLiteral("-")) + QLatin1Char('\t') +
                   OneLine(disc.Caption) + QLatin1Char('\t') + OneLine(disc.RelativePath);
    if (disc.SharesNumber) line += QStringLiteral("\tsame number as another disc");
    return line;
}

QJsonObject DiscObject(const TLibraryDisc& disc) {
    QJsonObject object{{QStringLiteral("number"), disc.Number},
                       {QStringLiteral("caption"), disc.Caption},
                       {QStringLiteral("path"), disc.RelativePath},
                       {QStringLiteral("source"), DiscNumberSourceName(disc.Source)}};
    if (disc.SharesNumber) object.insert(QStringLiteral("sharesNumber"), true);
    return object;
}

// The library scanned with the user's cache; none, with one line on standard error, when its
// folder cannot be read.
std::optional<TLibrary> ScannedOrReported(const QString& folder) {
    try {
        return ScanLibraryWithUserCache(folder);
    } catch (const Exception& e) {
        std::fprintf(stderr, "discbrowser: %s\n", SystemBytes(OneLine(e.Message())).constData());
        return std::nullopt;
    }
}

}  // namespace

int ListLibraryDiscs(const QString& library, bool json) {
    const std::optional<TLibrary> scanned = ScannedOrReported(library);
    if (!scanned) return kCouldNotCheckExitCode;
    if (json) {
        QJsonArray discs;
        for (const TLibraryDisc& disc : scanned->Discs) discs.append(DiscObject(disc));
        std::fputs(QJsonDocument(discs).toJson(QJsonDocument::Indented).constData(), stdout);
        return 0;
    }
    for (const TLibraryDisc& disc : scanned->Discs) std::printf("%s\n", SystemBytes(DiscLine(disc)).constData());
    return 0;
}

int CheckLibraryCommand(const QString& folder, bool json) {
    const std::optional<TLibrary> library = ScannedOrReported(folder);
    if (!library) return kCouldNotCheckExitCode;
    // A folder without a single disc is no clean library: it is not a library at all.
    if (library->Discs.empty()) {
        std::fprintf(stderr, "discbrowser: no disc in the library: %s\n", QFile::encodeName(folder).constData());
        return kCouldNotCheckExitCode;
    }
    const std::vector<TFinding> findings = CheckLibrary(*library);
    const QByteArray report = FindingsReport(findings, json);
    std::fwrite(report.constData(), 1, static_cast<size_t>(report.size()), stdout);
    return CheckExitCode(findings);
}
