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

// Runs the program with its arguments in the folder and measures it. Its output goes to
// `output`, or is thrown away when that is empty. GNU grep stops at the first match when its
// output is the null device, so a count must go to a real file to be a count of the whole file.
ProcessRun RunProcess(const QString& program, const QStringList& arguments, const QString& folder,
                      const QStringList& environment = {}, const QString& output = {});
