#pragma once
// What the person is told when the shell did not open what they asked for.

#include <QString>

struct ShellResult;

// Says why the shell failed to open `target`, when it failed. `failed` says what did not happen
// and names the path ("The installer \"/disc/setup.exe\" was not started"); the system's reason
// follows it, raised as Exception for the handler's error report. A Windows program that nothing
// here runs is said to be one, in plain words, with an offer to show its folder. A cancelled
// extraction was the person's own choice: nothing is said.
void ReportShellFailure(const ShellResult& result, const QString& target, const QString& failed);
