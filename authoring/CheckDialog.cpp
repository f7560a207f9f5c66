/*
 * Shows the findings of a check as rows under a summary line and runs the check again on request.
 * The check itself is supplied from outside as RunCheck; Recheck calls it under a wait cursor and
 * hands the result to ShowFindings, which replaces the previous rows as a whole.
 */
#include "authoring/CheckDialog.h"

#include "storage/CatalogueCheck.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column numbers of the findings list. The order must match the header labels, and kMessage must
// stay last because the width loop in ShowFindings stops before it.
enum TColumn { kFile, kRecord, kField, kMessage };

}  // namespace

TCheckDialog::TCheckDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("checkDialog"));
    setWindowTitle(QStringLiteral("Check"));
    resize(720, 360);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lstFindings = new QTreeWidget(this);
    lstFindings->setObjectName(QStringLiteral("lstFindings"));
    lstFindings->setHeaderLabels(
        {QStringLiteral("File"), QStringLiteral("Record"), QStringLiteral("Field"), QStringLiteral("Problem")});
    lstFindings->setRootIsDecorated(false);
    lstFindings->setWordWrap(true);
    lstFindings->setAlternatingRowColors(true);
    lstFindings->header()->setStretchLastSection(true);
    lstFindings->setAccessibleName(QStringLiteral("Findings"));
    btnAgain = new QPushButton(QStringLiteral("Check &again"), this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    connect(btnAgain, &QPushButton::clicked, this, &TCheckDialog::Recheck);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAgain);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(lstFindings);
    layout->addLayout(buttons);
}

void TCheckDialog::Recheck() {
    // With no check supplied, the findings already on show stay as they are.
    if (!RunCheck) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<TFinding> findings;
    try {
        findings = RunCheck();
    } catch (...) {
        // Qt stacks override cursors, so each set needs one restore on the failing path too, or
        // the wait cursor would stay. The exception skips ShowFindings, and the earlier findings
        // remain.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    ShowFindings(findings);
}

void TCheckDialog::ShowFindings(const std::vector<TFinding>& findings) {
    lblSummary->setText(FindingsSummary(findings));
    lstFindings->clear();
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    QList<QTreeWidgetItem*> rows;
    for (const TFinding& finding : findings) {
        // Created without a parent; the list takes ownership in addTopLevelItems.
        auto* row = new QTreeWidgetItem;
        const bool isError = finding.Severity == TFinding::TSeverity::Error;
        row->setIcon(kFile, isError ? error : warning);
        row->setText(kFile, finding.File);
        // Only positive record numbers are shown: 12 gives "12", while 0 leaves the cell blank.
        row->setText(kRecord, finding.Record > 0 ? QString::number(finding.Record) : QString());
        row->setText(kField, finding.Field);
        row->setText(kMessage, (isError ? QStringLiteral("error: ") : QStringLiteral("warning: ")) + finding.Message);
        row->setToolTip(kMessage, finding.Message);
        rows << row;
    }
    lstFindings->addTopLevelItems(rows);
    // The message column is left out because it stretches over the remaining width.
    for (int column = kFile; column < kMessage; ++column) lstFindings->resizeColumnToContents(column);
    if (!rows.isEmpty()) lstFindings->setCurrentItem(rows.first());
}
