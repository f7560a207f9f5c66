#pragma once
// The machine's own tools on the same files, and whole-process runs of the program: the
// yardsticks every figure is measured against.

#include <QString>
#include <QStringList>

struct ProcessRun {
    double seconds = 0;
    long peakKilobytes = 0;  // the child's largest resident set
    int exitCode = -1;
};

// Runs the program with its arguments in the folder, its output thrown away, and measures it.
ProcessRun RunProcess(const QString& program, const QStringList& arguments, const QString& folder,
                      const QStringList& environment = {});
