/*
 * Creates the shared settings on first use and completes a folder path with a separator where it
 * lacks one.
 */
#include "platform/Variables.h"

#include <QDir>

TVariables& Variables() {
    static TVariables variables;
    return variables;
}

QString ReleaseFolderFor(const QString& currentDirectory) {
    const QChar separator = QDir::separator();
    if (currentDirectory.endsWith(separator)) return currentDirectory;
    return currentDirectory + separator;
}
