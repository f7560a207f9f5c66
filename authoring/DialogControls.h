#pragma once
// Builders for the designed controls of the editor dialogs, each at its fixed place, and the
// list-box chores the dialogs share.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QSignalBlocker>
#include <QStringList>

// A label that sizes itself to its caption.
inline QLabel* NewLabel(QWidget* parent, const QString& name, QPoint at, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

inline QLineEdit* NewEdit(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

inline QPushButton* NewButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

inline QListWidget* NewListBox(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Selects the row, or none for a row outside the list, without reporting it as the user's
// choice.
inline void SelectRow(QListWidget* list, int row) {
    const QSignalBlocker quiet(list);
    list->setCurrentRow(row >= 0 && row < list->count() ? row : -1);
}

// Gives the list exactly these rows. Rows that stay are relabelled in place: the list may be
// refilled from inside its own mouse handling, where its items must outlive the event.
inline void FillListBox(QListWidget* list, const QStringList& rows) {
    const QSignalBlocker quiet(list);
    list->setUpdatesEnabled(false);
    while (list->count() > rows.size()) delete list->takeItem(list->count() - 1);
    for (int i = 0; i < rows.size(); ++i) {
        if (i < list->count()) {
            list->item(i)->setText(rows[i]);
        } else {
            list->addItem(rows[i]);
        }
    }
    list->setUpdatesEnabled(true);
}
