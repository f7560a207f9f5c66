#pragma once
// The findings of a check as the command line prints them.

#include "storage/Finding.h"

#include <QByteArray>
#include <vector>

// One line per finding and the summary, in the local encoding; or the JSON array, in UTF-8.
QByteArray FindingsReport(const std::vector<TFinding>& findings, bool json);
