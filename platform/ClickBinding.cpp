/*
 * Turns a left press and release on a widget into one handler call, through an event filter that
 * is a child of the widget and so is destroyed with it. The filter is found again by its object
 * name when a binding is replaced or removed.
 */
#include "platform/ClickBinding.h"

#include "platform/ErrorReport.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* widget, TClickHandler handler)
        : QObject(widget), widget_(widget), handler_(std::move(handler)) {
        setObjectName(QStringLiteral("ClickFilter"));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_) return false;
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!mouse || mouse->button() != Qt::LeftButton) return false;
        // The second press of a double click arrives as MouseButtonDblClick, so its release finds
        // pressed_ false and makes no second call.
        if (event->type() == QEvent::MouseButtonPress) {
            pressed_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease && pressed_) {
            pressed_ = false;
            if (widget_->rect().contains(mouse->position().toPoint()) && handler_) Guard([this] { handler_(widget_); });
        }
        return false;
    }

private:
    QWidget* widget_;
    TClickHandler handler_;
    bool pressed_ = false;
};

}  // namespace

void BindClick(QWidget* widget, TClickHandler handler) {
    for (QObject* child : widget->children()) {
        if (child->objectName() == QLatin1String("ClickFilter")) {
            widget->removeEventFilter(child);
            delete child;
            break;
        }
    }
    // An empty handler only removes the earlier binding.
    if (!handler) return;
    widget->installEventFilter(new ClickFilter(widget, std::move(handler)));
}
