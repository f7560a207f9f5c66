#pragma once
// What the desktop knows of its applications: which file types some installed application opens,
// read from the same files the desktop's own "open with" reads (the applications' entries, the
// caches of their folders, and the person's and the system's association lists).

#include <QStringList>

// Whether an application is registered for any of the MIME types (exact names; a type's parents
// are not asked for).
bool DesktopHasApplicationFor(const QStringList& mimeTypes);
