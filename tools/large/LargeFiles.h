#pragma once
// Writing the files of a release folder: whole files and picture strips.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

// Writes the bytes as the whole file; returns their count. Throws on failure.
qint64 WriteWholeFile(const QString& fileName, const QByteArray& bytes);

// Writes count pictures, made one at a time by paint, as a strip; returns the size of the strip.
qint64 WriteStrip(const QString& fileName, int count, const std::function<QImage(int)>& paint);
