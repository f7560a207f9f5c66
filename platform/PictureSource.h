#pragma once
// A file that holds pictures' entries, read again when a picture is drawn or saved, so that a
// picture read from it costs no memory until it is used. The catalogue's picture strips are
// such files.

#include <QByteArray>

class TPictureSource {
public:
    virtual ~TPictureSource() = default;
    // The bytes at the offset; fewer only at the end of the file. Raises "Cannot read file %s:
    // reason" when they cannot be read.
    virtual QByteArray ReadAt(qint64 offset, qint64 count) const = 0;
};
