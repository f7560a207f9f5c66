#pragma once
// The --screenshot FILE run: the window is rendered once start-up and its first activation are
// done, written as a PNG, and the program ends without waiting for anyone.

#include <QString>

class TMainForm;

// Renders the shown window into the file; returns the process's exit code.
int WriteScreenshot(TMainForm& form, const QString& fileName);
