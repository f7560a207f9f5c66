#pragma once
// The start panel, shown over the window below its banner while the folder holds no catalogue:
// opening a disc or a disc image, the discs opened recently, starting a new catalogue here, and
// a word on dropping a disc on the window. Drawn in the window's own colours, as the keys are.

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QPushButton;
class QToolButton;

// One recent disc: its caption and its path, greyed when the disc is no longer there.
class TRecentDiscRow : public QAbstractButton {
    Q_OBJECT
public:
    TRecentDiscRow(const QString& caption, const QString& path, bool present, QWidget* parent);
    const QString Path;
    const bool Present;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString caption_;
};

class TStartPanel : public QWidget {
    Q_OBJECT
public:
    // `folder`: the folder shown, which holds no catalogue.
    TStartPanel(QWidget* window, const QString& folder);

    std::function<void()> OnOpen;
    std::function<void()> OnNewCatalogue;
    std::function<void()> OnOpenSeries;
    std::function<void(const QString&)> OnOpenRecent;

    QPushButton* btnOpen;
    QPushButton* btnNewCatalogue;
    QPushButton* btnSeries;
    // The recent discs' rows and the buttons that take each off the list, in the list's order.
    std::vector<TRecentDiscRow*> RecentRows;
    std::vector<QToolButton*> RemoveButtons;

    // Reads the recent discs again and rebuilds their rows.
    void Refresh();
    // The keyboard starts on Open.
    void TakeFocus();

    // Where the rounded panel lies, and the first recent row's top.
    static constexpr QRect kPanel{40, 8, 560, 374};
    static constexpr int kRecentTop = 132;
    static constexpr int kRowHeight = 21;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString folder_;
};
