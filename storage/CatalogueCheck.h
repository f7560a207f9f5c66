#pragma once
// The author's check of a disc's catalogue: every problem found at once, before the disc is
// burnt. Errors are what would lose or misplace data or what Save would refuse; warnings are
// what looks unintended. The catalogue is loaded as the browser loads it, with no window.

#include "storage/Finding.h"

#include <QString>
#include <vector>

class TCatalogue;

// Checks the catalogue in the release folder (a folder or an open disc image's folder path).
std::vector<TFinding> CheckCatalogue(const QString& releaseFolder);
// Checks the folder's files, and `catalogue` as it stands (with edits not yet saved) in place of
// the catalogue they load to.
std::vector<TFinding> CheckCatalogue(const QString& releaseFolder, const TCatalogue& catalogue);

// "0.tbl:12:path: warning: ...": the file, the record and the field where they apply.
QString FindingLine(const TFinding& finding);
// "2 errors, 1 warning" or "no problems found".
QString FindingsSummary(const std::vector<TFinding>& findings);
// The findings as a JSON array of objects with file, record, field, severity and message.
QString FindingsJson(const std::vector<TFinding>& findings);
// 0 when clean, 1 with warnings only, 2 with errors.
int CheckExitCode(const std::vector<TFinding>& findings);
