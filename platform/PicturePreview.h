#pragma once
// The preview beside a picture open dialog: the chosen file decoded by our own reader, scaled
// to fit, with its size in pixels and its colour depth, or a note where it is not a picture we
// can read.

#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;

class TPicturePreview : public QWidget {
public:
    explicit TPicturePreview(QWidget* parent = nullptr);
    // Shows the file; an empty path, a folder or an unreadable file clears or notes it.
    void ShowFile(const QString& path);

    // What is shown: the decoded picture (null when none) and the line under it.
    const QImage& Picture() const { return picture_; }
    QString Description() const;

private:
    QLabel* image_;
    QLabel* description_;
    QImage picture_;
};
