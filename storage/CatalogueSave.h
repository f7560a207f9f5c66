#pragma once
// One save of the catalogue: every file is written to a temporary file beside it first, and
// the temporaries replace the old files only when all of them have been written. A save that
// fails part-way leaves every old file as it was and removes its temporaries.

#include <QFile>
#include <QString>
#include <memory>
#include <vector>

class TCatalogueSave {
public:
    // The folder ends in the separator.
    explicit TCatalogueSave(QString folder);
    ~TCatalogueSave();
    TCatalogueSave(const TCatalogueSave&) = delete;
    TCatalogueSave& operator=(const TCatalogueSave&) = delete;

    // A new, empty temporary for the named file. Raises "Cannot create file %s" with the
    // file's path when it cannot be created.
    QFile& Create(const QString& name);
    // Writes the bytes to a file of this save; a short write raises the write error with the
    // path of the catalogue file, not of its temporary, which is gone once the save has failed.
    void Write(QFile& file, const QByteArray& bytes) const;
    // Closes the file, making sure every byte reached the disk's cache.
    void Finish(QFile& file) const;

    // Replaces the old files with the new ones.
    void Commit();

    // The path a file of that name is written to: the file the loader read, whatever its case.
    QString TargetPath(const QString& name) const;

private:
    // The catalogue file that a temporary of this save stands for.
    QString TargetOf(const QFile& file) const;

    struct Pending {
        QString target;
        std::unique_ptr<QFile> file;
    };
    QString folder_;
    std::vector<Pending> pending_;
    bool committed_ = false;
};

// The write error of a file, naming it.
QString WriteErrorMessage(const QString& path);
