/*
 * Writes a set of files through temporaries that are renamed over their targets at the end. Create
 * opens a temporary and pairs it with its target in pending_, Write and Finish fill and close it,
 * and Commit renames them in the order they were created. Without a completed Commit, the
 * destructor removes the temporaries.
 */
#include "storage/CatalogueSave.h"

#include "platform/Exceptions.h"
#include "storage/CatalogueFiles.h"

#include <QFileInfo>
#include <cstdio>

namespace {

// Beside the file it replaces, so that the rename stays on one file system.
QString TemporaryPath(const QString& target) {
    // For example, /data/index.tbl is written as /data/.index.tbl.saving.
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".saving");
}

}  // namespace

QString WriteErrorMessage(const QString& path) {
    return QStringLiteral("Stream write error: %1").arg(path);
}

TCatalogueSave::TCatalogueSave(QString folder) : folder_(std::move(folder)) {}

TCatalogueSave::~TCatalogueSave() {
    if (committed_) return;
    for (Pending& pending : pending_) {
        pending.file->close();
        pending.file->remove();
    }
}

QString TCatalogueSave::TargetPath(const QString& name) const { return CatalogueFile(folder_, name); }

QFile& TCatalogueSave::Create(const QString& name) {
    const QString target = TargetPath(name);
    // Opening with Truncate empties a temporary that an interrupted save left under the same name.
    auto file = std::make_unique<QFile>(TemporaryPath(target));
    // A folder where the file should be cannot be replaced by a file.
    if (QFileInfo(target).isDir() || !file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(target);
    pending_.push_back({target, std::move(file)});
    // The reference stays valid when pending_ grows, since the vector moves the pointer and not
    // the QFile.
    return *pending_.back().file;
}

QString TCatalogueSave::TargetOf(const QFile& file) const {
    for (const Pending& pending : pending_)
        if (pending.file.get() == &file) return pending.target;
    return file.fileName();
}

void TCatalogueSave::Write(QFile& file, const QByteArray& bytes) const {
    if (file.write(bytes) != bytes.size()) throw EWriteError(WriteErrorMessage(TargetOf(file)));
}

void TCatalogueSave::Finish(QFile& file) const {
    // QFile buffers what it is given, so a full disk may show only at the flush or the close; both
    // are checked.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw EWriteError(WriteErrorMessage(TargetOf(file)));
    file.close();
    if (file.error() != QFileDevice::NoError) throw EWriteError(WriteErrorMessage(TargetOf(file)));
}

void TCatalogueSave::Commit() {
    // Files the caller has not finished are finished here, before the first rename, so a write
    // error still finds every old file in place.
    for (Pending& pending : pending_)
        if (pending.file->isOpen()) Finish(*pending.file);
    for (Pending& pending : pending_) {
        const QByteArray from = QFile::encodeName(pending.file->fileName());
        const QByteArray to = QFile::encodeName(pending.target);
        if (std::rename(from.constData(), to.constData()) != 0) throw EFCreateError(pending.target);
    }
    // Set after the last rename, so that when one raises, the destructor still clears away the
    // temporaries left.
    committed_ = true;
}
