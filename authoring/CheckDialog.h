#pragma once
// The author's check in the window: the findings of the disc's files and of the catalogue as it
// stands in memory, one row each, with the summary above them. It stays open beside the window,
// so the author can work down the list, and checks again on request.

#include "storage/Finding.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

class TCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCheckDialog(QWidget* parent = nullptr);

    // What "Check again" runs; its findings replace those shown.
    std::function<std::vector<TFinding>()> RunCheck;
    // Runs the check and shows its findings.
    void Recheck();
    void ShowFindings(const std::vector<TFinding>& findings);

    QLabel* lblSummary;
    QTreeWidget* lstFindings;
    QPushButton* btnAgain;
    QPushButton* btnClose;
};
