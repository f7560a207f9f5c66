/*
 * Checks a whole library without a window: the folder is scanned, the scan is checked, and the
 * findings go to standard output as text or JSON. A folder that cannot be scanned, or that holds
 * no disc, is reported on standard error instead.
 */
#include "app/CommandLine.h"
#include "app/LibraryCommands.h"
#include "platform/Exceptions.h"
#include "storage/CatalogueCheck.h"
#include "storage/FindingsReport.h"
#include "storage/Library.h"
#include "storage/LibraryCheck.h"
#include "storage/LibraryScanCache.h"

#include <QFile>
#include <cstdio>

int CheckLibraryCommand(const QString& folder, bool json) {
    TLibrary library;
    try {
        TLibraryScanCache cache(TLibraryScanCache::UserFileFor(folder));
        library = ScanLibrary(folder, &cache);
    } catch (const Exception& e) {
        std::fprintf(stderr, "discbrowser: %s\n", e.Message().toLocal8Bit().constData());
        return kCouldNotCheckExitCode;
    }
    // A folder without a single disc is no clean library: it is not a library at all.
    if (library.Discs.empty()) {
        std::fprintf(stderr, "discbrowser: no disc in the library: %s\n", QFile::encodeName(folder).constData());
        return kCouldNotCheckExitCode;
    }
    const std::vector<TFinding> findings = CheckLibrary(library);
    const QByteArray report = FindingsReport(findings, json);
    // Written by its length, not as a C string, so the bytes go out just as the report holds them.
    std::fwrite(report.constData(), 1, static_cast<size_t>(report.size()), stdout);
    return CheckExitCode(findings);
}
