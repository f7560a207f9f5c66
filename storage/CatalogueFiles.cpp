/*
 * Resolves catalogue file names in a release folder, which may lie on disk or inside an open disc
 * image. One listing of the folder's files serves both the search for a file under another
 * spelling and the test whether the folder holds a catalogue; for an image it is cut down to plain
 * files and sorted.
 */
#include "storage/CatalogueFiles.h"

#include "platform/ImageFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

QStringList FileNames(const QString& folder) {
    const TImagePath inImage = FindImagePath(folder);
    if (!inImage.Folder) return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList names = inImage.Folder->Names(inImage.Relative);
    names.removeIf([&](const QString& name) {
        const QString relative = inImage.Relative.isEmpty() ? name : inImage.Relative + QLatin1Char('/') + name;
        return inImage.Folder->Entry(relative).Type != TImageEntry::Kind::File;
    });
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

QString CatalogueFile(const QString& folder, const QString& name) {
    const QString exact = folder + name;
    if (EntryExists(exact)) return exact;
    for (const QString& entry : FileNames(folder))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder + entry;
    // No spelling matched: the caller gets the plain path and meets the missing file when it opens
    // it.
    return exact;
}

bool IsCatalogueFileName(const QString& name) {
    // Anchored at both ends: "12.IMG" matches, "12.img.bak" and "x1.tbl" do not.
    static const QRegularExpression names(
        QStringLiteral("^(caption\\.txt|groups\\.(tbl|img)|banners\\.(tbl|img)|index\\.tbl|\\d+\\.(tbl|img))$"),
        QRegularExpression::CaseInsensitiveOption);
    return names.match(name).hasMatch();
}

bool HoldsCatalogue(const QString& folder) {
    const QStringList entries = FileNames(folder);
    return std::any_of(entries.begin(), entries.end(), IsCatalogueFileName);
}

QString GroupTableName(int groupIndex) { return QString::number(groupIndex) + QStringLiteral(".tbl"); }

QString GroupStripName(int groupIndex) { return QString::number(groupIndex) + QStringLiteral(".img"); }
