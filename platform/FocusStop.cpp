/*
 * Presents a focusable widget to screen readers as a list whose contents come from its owner's
 * callbacks. Qt reaches the list through an installed factory; the item interfaces are made on
 * demand, registered with Qt and remembered by id, with the place in items_ as the item's
 * position. When the owner reports a change, surplus interfaces are dropped first, then names,
 * selection and focus are announced. The last announced selection is kept so that it can be
 * withdrawn before a new one is told. Key and focus-out callbacks run under Guard.
 */
#include "platform/FocusStop.h"

#include "platform/ErrorReport.h"
#include "platform/FocusMark.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <mutex>

namespace {

// One item of a stop's list, known to screen readers by the stop and its position.
class TStopItem : public QAccessibleInterface {
public:
    TStopItem(TFocusStop* stop, int index) : stop_(stop), index_(index) {}
    // A position past the present count is invalid even while its interface still exists, so the
    // owner's callbacks are not asked about it.
    bool isValid() const override { return stop_ && stop_->ItemCount && index_ < stop_->ItemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return stop_ ? stop_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return stop_ ? QAccessible::queryAccessibleInterface(stop_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid() || !stop_->ItemName) return {};
        return stop_->ItemName(index_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid() || !stop_->ItemRect) return {};
        const QRect area = stop_->ItemRect(index_);
        // Screen readers expect screen coordinates, while the owner answers in the stop's own.
        return area.isEmpty() ? QRect() : QRect(stop_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return stop_ ? stop_->ItemRole : QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        // Only the current item is selected, and it counts as focused only while the stop itself
        // has the keyboard focus.
        if (isValid() && stop_->CurrentItem && stop_->CurrentItem() == index_) {
            state.selected = true;
            state.focused = stop_->hasFocus();
        }
        return state;
    }

private:
    QPointer<TFocusStop> stop_;
    int index_;
};

// The stop itself: its items are its children.
class TStopInterface : public QAccessibleWidget {
public:
    explicit TStopInterface(TFocusStop* stop) : QAccessibleWidget(stop, stop->Role) {}
    TFocusStop* Stop() const { return static_cast<TFocusStop*>(widget()); }
    QAccessible::Role role() const override { return Stop()->Role; }
    int childCount() const override { return Stop()->ItemCount ? Stop()->ItemCount() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return Stop()->ItemInterface(index);
    }
    // Comparing pointers is enough, because ItemInterface gives the same interface for a position
    // until it is dropped. The search creates the interfaces it passes that do not exist yet.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (Stop()->ItemInterface(i) == child) return i;
        return -1;
    }
};

// Null for other classes lets Qt go on to its other factories.
QAccessibleInterface* StopFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TFocusStop") && object && object->isWidgetType())
        return new TStopInterface(static_cast<TFocusStop*>(object));
    return nullptr;
}

}  // namespace

TFocusStop::TFocusStop(QWidget* parent) : QWidget(parent) {
    static std::once_flag installed;
    // The factory serves the whole process, so it is installed with the first stop only.
    std::call_once(installed, [] { QAccessible::installFactory(StopFactory); });
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Only the keyboard moves the focus here: a click keeps the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    WatchFocusMarkInput();
}

// Going away with the stop: Qt tells of the stop's own end, and nothing half-destroyed is asked.
TFocusStop::~TFocusStop() { ForgetItemInterfaces(0, false); }

// Drops from the back, so the ids left keep their positions: with five items and `from` 3,
// positions 4 and 3 go. The event needs a live interface, so it is sent before the deletion.
void TFocusStop::ForgetItemInterfaces(size_t from, bool tell) {
    while (items_.size() > from) {
        if (tell) {
            QAccessibleEvent gone(QAccessible::accessibleInterface(items_.back()), QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&gone);
        }
        QAccessible::deleteAccessibleInterface(items_.back());
        items_.pop_back();
    }
}

// Fills the list up to the index, as an id's place must equal its item's position: asking for 4
// when two exist makes 2, 3 and 4. Registration hands the interface to Qt, which deletes it in
// ForgetItemInterfaces. The upper bound is left to the caller.
QAccessibleInterface* TFocusStop::ItemInterface(int index) {
    if (index < 0) return nullptr;
    while (static_cast<int>(items_.size()) <= index) {
        auto* item = new TStopItem(this, static_cast<int>(items_.size()));
        items_.push_back(QAccessible::registerAccessibleInterface(item));
    }
    return QAccessible::accessibleInterface(items_[static_cast<size_t>(index)]);
}

void TFocusStop::Unbind() {
    MarkRect = nullptr;
    OnKey = nullptr;
    OnFocusOut = nullptr;
    ItemCount = nullptr;
    ItemName = nullptr;
    CurrentItem = nullptr;
    ItemRect = nullptr;
    // Comes after the callbacks are cleared: with no ItemCount the count is 0, so the item
    // interfaces all go and the owner is not asked again.
    ItemsChanged();
}

void TFocusStop::ItemsChanged() {
    const int count = ItemCount ? ItemCount() : 0;
    // A negative count is taken as 0, since cast to size_t it would become huge and keep every
    // interface.
    ForgetItemInterfaces(static_cast<size_t>(std::max(count, 0)));
    update();
    // A client keeps what it was told of an item: each one kept now has a name to hear again.
    for (size_t i = 0; i < items_.size(); ++i) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        renamed.setChild(static_cast<int>(i));
        QAccessible::updateAccessibility(&renamed);
    }
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    // An announced item past the new end has lost its interface, so CurrentChanged must not
    // announce its deselection. With item 7 announced and 5 items left, this becomes -1.
    if (announcedCurrent_ >= count) announcedCurrent_ = -1;
    CurrentChanged();
}

void TFocusStop::CurrentChanged() {
    update();
    const int count = ItemCount ? ItemCount() : 0;
    int current = CurrentItem ? CurrentItem() : -1;
    // An owner whose current item lies past its count is treated as having none.
    if (current >= count) current = -1;
    // Going from item 2 to 5 sends SelectionRemove for 2, then Selection for 5; an unchanged item
    // gets only Selection again.
    if (current != announcedCurrent_ && announcedCurrent_ >= 0) {
        QAccessibleEvent unselected(this, QAccessible::SelectionRemove);
        unselected.setChild(announcedCurrent_);
        QAccessible::updateAccessibility(&unselected);
    }
    // Stored before the early return, so that "none" is remembered too and the old item is not
    // deselected twice.
    announcedCurrent_ = current;
    if (current < 0) return;
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(current);
    QAccessible::updateAccessibility(&selection);
    if (hasFocus()) AnnounceFocus();
}

// Asks the owner afresh, since the queued call from focusInEvent may run after the current item
// has changed.
void TFocusStop::AnnounceFocus() {
    const int current = CurrentItem ? CurrentItem() : -1;
    if (current < 0 || !ItemCount || current >= ItemCount()) return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(current);
    QAccessible::updateAccessibility(&focus);
}

void TFocusStop::paintEvent(QPaintEvent*) {
    if (!hasFocus() || !FocusMarkShown()) return;
    QPainter painter(this);
    const QRect mark = MarkRect ? MarkRect() : rect();
    // An empty rectangle from the owner means no mark, unlike an unset MarkRect.
    if (!mark.isEmpty()) PaintFocusMark(painter, mark);
}

void TFocusStop::keyPressEvent(QKeyEvent* event) {
    bool taken = false;
    // If the handler throws, `taken` stays false and the key gets the default handling.
    if (OnKey) Guard([&] { taken = OnKey(event); });
    if (!taken) QWidget::keyPressEvent(event);
}

void TFocusStop::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    CurrentChanged();
    // Qt tells screen readers of the stop itself once this handler returns; the current item
    // follows, so that it is what they read.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The focus may have moved on before the queued call runs. With the stop as its
            // context, the call is dropped if the stop is destroyed first.
            if (hasFocus()) AnnounceFocus();
        },
        Qt::QueuedConnection);
}

void TFocusStop::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
    if (OnFocusOut) Guard(OnFocusOut);
}
