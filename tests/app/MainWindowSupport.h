#pragma once
// What the tests that start a real main window on a catalogue folder share.

#include "app/MainForm.h"
#include "common/TestSupport.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <memory>

// A main window activated on the folder, as at start-up, with the rest of its catalogue read as
// the background reads it once the first window is shown.
inline std::unique_ptr<TMainForm> StartMainWindow(const QString& folder) {
    ScopedCurrentDir cd(folder);
    auto form = std::make_unique<TMainForm>();
    form->ActivateOnce();
    form->NeedWholeCatalogue();
    return form;
}

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies every file under `from` (a folder path ending in its separator) to `to`.
inline void CopyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}
