/*
 * Gives chosen widgets an accessibility interface other than the one Qt would build. The public
 * Show, Hide and Name functions record in one table, keyed by object, how a widget is to appear; a
 * factory registered with Qt on the first such call finds the widget there and returns an
 * interface that answers from that record. Objects not in the table fall through to Qt's own
 * interfaces. Focus loss is reported apart from this, by a handler on the application's focus
 * changes.
 */
#include "platform/AccessibleAs.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {

enum class TShownAs { Link, Hidden, Role, LabelledBox };

struct TOverride {
    TShownAs As;
    QAccessible::Role Role = QAccessible::NoRole;
};

// The keys are bare pointers, so an entry must go when its widget does: a later widget at the same
// address would otherwise inherit it.
QHash<QObject*, TOverride>& Overrides() {
    static QHash<QObject*, TOverride> overrides;
    return overrides;
}

// A left click in the middle of the widget, through its handlers.
void ClickMiddle(QWidget* widget) {
    // Taken in floating point: a widget of 20 by 10 gives (10, 5), where the integer rectangle
    // would give (9, 4).
    const QPointF middle = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(middle);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // A mouse event's held buttons are those after the event, so the release names the left
        // button as its cause but holds none.
        QMouseEvent event(type, middle, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

class TOverriddenWidget : public QAccessibleWidget {
public:
    TOverriddenWidget(QWidget* widget, TOverride how) : QAccessibleWidget(widget, how.Role), how_(how) {}

    QString text(QAccessible::Text t) const override {
        // A name set on the widget wins; without one a label is named by its text, and any other
        // widget gets Qt's answer.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (auto* label = qobject_cast<QLabel*>(widget())) return label->text();
        if (t == QAccessible::Value && how_.As == TShownAs::LabelledBox) return Box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (how_.As == TShownAs::Hidden) state.invisible = true;
        if (how_.As == TShownAs::LabelledBox) {
            state.expandable = true;
            // Read from the list itself at each call, so there is no flag to keep in step when the
            // list opens or closes by mouse or keyboard.
            state.expanded = Box()->view()->isVisible();
            state.collapsed = !state.expanded;
        }
        return state;
    }
    // The box's open list is its one child, as in Qt's own combo box.
    int childCount() const override { return how_.As == TShownAs::LabelledBox ? 1 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        if (how_.As != TShownAs::LabelledBox) return QAccessibleWidget::child(index);
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    // Must agree with child(): the list is 0, and anything else, null included, is -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (how_.As != TShownAs::LabelledBox) return QAccessibleWidget::indexOfChild(child);
        return child && child->object() == Box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        if (how_.As == TShownAs::Link) return {pressAction()};
        if (how_.As == TShownAs::LabelledBox) return {showMenuAction(), pressAction()};
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (how_.As == TShownAs::Link && name == pressAction()) ClickMiddle(widget());
        if (how_.As == TShownAs::LabelledBox && (name == pressAction() || name == showMenuAction())) Box()->showPopup();
    }

private:
    // The cast holds because only NameByLabel records LabelledBox, and it takes a QComboBox.
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
    TOverride how_;
};

// Looks up by object and ignores the class name Qt passes. Null means "not mine" and lets Qt go on
// to its other factories; a returned interface belongs to Qt's cache.
QAccessibleInterface* OverrideFactory(const QString&, QObject* object) {
    const auto found = Overrides().constFind(object);
    if (found == Overrides().constEnd() || !object->isWidgetType()) return nullptr;
    return new TOverriddenWidget(static_cast<QWidget*>(object), *found);
}

void Override(QWidget* widget, TOverride how) {
    static const bool installed = (QAccessible::installFactory(OverrideFactory), true);
    (void)installed;
    // Connected only with the first entry, so showing a widget another way later replaces its
    // record without a second clean-up handler.
    if (!Overrides().contains(widget))
        QObject::connect(widget, &QObject::destroyed, [widget] { Overrides().remove(widget); });
    Overrides().insert(widget, how);
    // Qt may have made the widget's interface already, while it was being set up: it is made
    // again, through the factory above, the next time it is asked for.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        if (!dynamic_cast<TOverriddenWidget*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void TellFocusLoss() {
    // Turns null when the application is destroyed, so one created afterwards is followed too.
    static QPointer<QApplication> following;
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application || following == application) return;
    following = application;
    QObject::connect(application, &QApplication::focusChanged, application, [](QWidget* old, QWidget*) {
        if (!old) return;
        QAccessible::State changed;
        // The event carries which states changed, not their new values: focused is set here
        // although the widget has just lost it.
        changed.focused = true;
        QAccessibleStateChangeEvent lost(old, changed);
        QAccessible::updateAccessibility(&lost);
    });
}

void ShowAsLink(QWidget* widget) { Override(widget, {TShownAs::Link, QAccessible::Link}); }

void HideFromScreenReaders(QWidget* widget) { Override(widget, {TShownAs::Hidden, QAccessible::StaticText}); }

void ShowWithRole(QWidget* widget, QAccessible::Role role) { Override(widget, {TShownAs::Role, role}); }

// The words are taken once, so a label changed later needs another call. "Size: " is trimmed to
// "Size:" and then named "Size"; one colon at most is removed.
void NameByLabel(QComboBox* box, QLabel* label) {
    QString words = label->text().trimmed();
    if (words.endsWith(QLatin1Char(':'))) words.chop(1);
    box->setAccessibleName(words);
    label->setBuddy(box);
    Override(box, {TShownAs::LabelledBox, QAccessible::ComboBox});
}
