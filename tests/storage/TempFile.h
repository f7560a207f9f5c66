#pragma once
// A file of given bytes in a folder of its own, removed with the object.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

class TempFile {
public:
    explicit TempFile(const QByteArray& bytes, const QString& name = "t.tbl") : path_(dir_.filePath(name)) {
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
    const QString& Path() const { return path_; }
    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString path_;
};
