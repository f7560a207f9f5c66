#pragma once
// Names for the files and addresses the tools make up.

#include <QString>

// A folder or file name in plain lower-case letters and digits, at most 16 of them.
QString Slug(const QString& text);
