#pragma once
// A stop of the keyboard's focus over a painted element of a picture: a list, a strip of tabs.
// It lets the mouse through to the picture below, takes the keys while it has the focus, draws
// the focus mark where its owner says, and shows screen readers the element as a list of items
// that its owner names, with the current one selected.

#include <QAccessible>
#include <QWidget>
#include <functional>
#include <vector>

class QKeyEvent;

class TFocusStop : public QWidget {
    Q_OBJECT
public:
    explicit TFocusStop(QWidget* parent = nullptr);
    ~TFocusStop() override;

    // Where the focus mark goes, in the stop's coordinates; the whole stop when not set.
    std::function<QRect()> MarkRect;
    // A key pressed while the stop has the focus; true when it was taken.
    std::function<bool(QKeyEvent*)> OnKey;
    // The focus left the stop.
    std::function<void()> OnFocusOut;

    // What screen readers are told: the stop's role, its items' role, how many items there are,
    // each one's name, and which is current (-1 for none).
    QAccessible::Role Role = QAccessible::List;
    QAccessible::Role ItemRole = QAccessible::ListItem;
    std::function<int()> ItemCount;
    std::function<QString(int)> ItemName;
    std::function<int()> CurrentItem;
    // Where an item is shown, in the stop's coordinates; empty while it is scrolled out of sight.
    std::function<QRect(int)> ItemRect;

    // Lets go of the owner: it is going away, while the stop stays with its picture.
    void Unbind();
    // The items changed (another list is shown). Their interfaces stay, each bound to its
    // position: screen readers hear the new names, and those past the new end go away.
    void ItemsChanged();
    // The current item changed: the mark moves, the old item is no longer selected, and a screen
    // reader follows the new one while the stop has the focus.
    void CurrentChanged();

    // The interface of an item, made once while the items stay the same.
    QAccessibleInterface* ItemInterface(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Drops the interfaces of the items from this one on, telling screen readers when asked.
    void ForgetItemInterfaces(size_t from, bool tell = true);
    void AnnounceFocus();
    std::vector<QAccessible::Id> items_;
    int announcedCurrent_ = -1;  // the item screen readers were last told is selected
};
