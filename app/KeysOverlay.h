#pragma once
// The keys of the browsing window, shown over it in its own colours by F1 and closed by Escape
// or any click.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class TKeysOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TKeysOverlay(QWidget* window);

    // Covers the window and takes the keyboard; the focus returns where it was on closing.
    void Open();
    void Dismiss();

    // Each line: the keys, and what they do.
    static const std::vector<std::pair<QString, QString>>& Lines();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> previousFocus_;
};
