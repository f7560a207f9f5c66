/*
 * Turns a check's findings into bytes to print; the text form ends with the summary even when
 * nothing was found.
 */
#include "storage/FindingsReport.h"

#include "storage/CatalogueCheck.h"

QByteArray FindingsReport(const std::vector<TFinding>& findings, bool json) {
    if (json) return FindingsJson(findings).toUtf8();
    QByteArray report;
    for (const TFinding& finding : findings) report += FindingLine(finding).toLocal8Bit() + '\n';
    report += FindingsSummary(findings).toLocal8Bit() + '\n';
    return report;
}
