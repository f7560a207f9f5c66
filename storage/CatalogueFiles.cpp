#include "storage/CatalogueFiles.h"

#include <QDir>
#include <QFileInfo>

QString CatalogueFile(const QString& folder, const QString& name) {
    const QString exact = folder + name;
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder + entry;
    return exact;
}

QString GroupTableName(int groupIndex) { return QString::number(groupIndex) + QStringLiteral(".tbl"); }

QString GroupStripName(int groupIndex) { return QString::number(groupIndex) + QStringLiteral(".img"); }
