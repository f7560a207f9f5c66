/*
 * Fixes the row height with an item delegate on the box's own list view, and moves the popup once
 * Qt has opened it.
 */
#include "views/DropDownList.h"

#include <QAbstractItemView>
#include <QListView>
#include <QStyledItemDelegate>

namespace {

class FixedHeightRows : public QStyledItemDelegate {
public:
    FixedHeightRows(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

}  // namespace

TDropDownList::TDropDownList(int itemHeight, QWidget* parent) : QComboBox(parent), itemHeight_(itemHeight) {
    setEditable(false);
    auto* list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
    // A view does not take ownership of its delegate, so the view is also made its parent.
    view()->setItemDelegate(new FixedHeightRows(itemHeight, view()));
}

void TDropDownList::showPopup() {
    QComboBox::showPopup();
    // The list's window goes right under the box, as wide as the box at least.
    QWidget* popup = view()->window();
    // A list without a window of its own reports the box's window, and moving that would move the
    // whole form.
    if (!popup || popup == window()) return;
    const QPoint below = mapToGlobal(QPoint(0, height()));
    popup->move(below);
}
