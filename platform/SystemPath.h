#pragma once
// Paths as the system's bytes. A name on the command line, or a folder, may hold bytes that are
// not UTF-8; decoded as text they would turn into U+FFFD and name no file. An argument is kept
// as text that gives back its very bytes, and a path whose bytes are not text is reached through
// a descriptor held open on it, whose /proc name is text.

#include <QByteArray>
#include <QString>

// The argument as text: UTF-8 decoded, each byte that is not part of valid UTF-8 kept as the
// lone surrogate U+DC80 + byte, as no valid text holds one.
QString ArgumentText(const QByteArray& bytes);
// The bytes ArgumentText was given: lone surrogates U+DC80 to U+DCFF are their byte again, the
// rest of the text UTF-8.
QByteArray SystemBytes(const QString& text);

// A name of the same file or folder that Qt's file classes and other processes can use: the
// path itself when its bytes are text, otherwise "/proc/PID/fd/N" of a descriptor opened on it
// and kept open for the life of the process. Empty, with errno set, when it cannot be opened.
QString ReachablePath(const QString& path);

// The current folder, reachable as above.
QString CurrentFolderPath();
