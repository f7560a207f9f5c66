#pragma once
// What a dialog's list box shows: its rows and the selected one.

#include <QListWidget>
#include <QStringList>

inline QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
    return rows;
}

// -1 when no row is selected.
inline int SelectedRow(const QListWidget& list) {
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}
