#pragma once
// Opening a file for reading the way every catalogue file is opened: only a regular file (after
// symbolic links are followed), opened without blocking so that a FIFO or a device in its place
// cannot hang the program, and only up to the size its caller can afford to read.

#include <QByteArray>
#include <QString>

struct TReadableFile {
    int Fd = -1;  // open for reading, blocking again; -1 when the file could not be opened
    qint64 Size = 0;
    // A file inside a disc image is a run of the image's bytes: Fd is the image's, standing at
    // Offset, and the file ends after Size bytes however much more Fd would read.
    qint64 Offset = 0;
    bool Bounded = false;
    bool Missing = false;  // no file of that name: not an error where a file is optional
    QString Error;         // the system's reason, or ours, when Fd is -1
};

// `sizeLimit` is the largest size accepted; a larger file is refused with a reason that says so.
// A path inside an attached disc image opens the image's file in place.
TReadableFile OpenReadableFile(const QString& path, qint64 sizeLimit);

// A file read in one piece (a picture chosen in a dialog), opened as above.
struct TFileBytes {
    QByteArray Bytes;
    bool Missing = false;
    QString Error;  // empty when the file was read whole
};
TFileBytes ReadFileBytes(const QString& path, qint64 sizeLimit);

// The system's message for an errno value ("Permission denied").
QString SystemMessage(int error);

// "12 MiB": a size limit as a person reads it.
QString SizeText(qint64 bytes);
