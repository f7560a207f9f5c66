#include "platform/ImageControl.h"

#include "platform/ErrorReport.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    return shift;
}

TMouseButton MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton: return TMouseButton::mbRight;
        case Qt::MiddleButton: return TMouseButton::mbMiddle;
        default: return TMouseButton::mbLeft;
    }
}

namespace {

// A picture with a role: its accessible name, and a press action when it has one.
class TImageControlInterface : public QAccessibleWidget {
public:
    explicit TImageControlInterface(TImageControl* control) : QAccessibleWidget(control, control->AccessibleRole()) {
        addControllingSignal(QStringLiteral("destroyed()"));
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) static_cast<TImageControl*>(widget())->AccessiblePress();
    }
};

QAccessibleInterface* ImageControlFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("TImageControl") || !object || !object->isWidgetType()) return nullptr;
    auto* control = static_cast<TImageControl*>(object);
    return control->AccessibleRole() == QAccessible::NoRole ? nullptr : new TImageControlInterface(control);
}

}  // namespace

void TImageControl::SetAccessibleRole(QAccessible::Role role, TNotifyEvent press) {
    static const bool installed = (QAccessible::installFactory(ImageControlFactory), true);
    (void)installed;
    accessibleRole_ = role;
    onAccessiblePress_ = std::move(press);
}

void TImageControl::AccessiblePress() {
    if (onAccessiblePress_) Guard([this] { onAccessiblePress_(this); });
}

TImageControl::TImageControl(QWidget* parent) : QWidget(parent) {
    // Moves arrive with no button held too: hot spots show hints while hovered.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TBitmap& TImageControl::Picture() {
    update();
    return picture_;
}

void TImageControl::SetPicture(const TBitmap& picture) {
    picture_.Assign(picture);
    AdjustSize();
    update();
}

void TImageControl::SetAutoSize(bool on) {
    autoSize_ = on;
    AdjustSize();
}

void TImageControl::SetCenter(bool on) {
    center_ = on;
    update();
}

void TImageControl::SetStretch(bool on) {
    stretch_ = on;
    update();
}

void TImageControl::SetOnMouseDown(TMouseEvent handler) { onMouseDown_ = std::move(handler); }
void TImageControl::SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }
void TImageControl::SetOnMouseMove(TMouseMoveEvent handler) { onMouseMove_ = std::move(handler); }
void TImageControl::SetOnDblClick(TNotifyEvent handler) { onDblClick_ = std::move(handler); }
void TImageControl::SetOnWheel(TWheelEvent handler) { onWheel_ = std::move(handler); }

void TImageControl::wheelEvent(QWheelEvent* event) {
    if (!onWheel_) {
        event->ignore();
        return;
    }
    // A notch is 120 eighths of a degree; a touchpad sends a notch in many small steps.
    constexpr int kNotch = 120;
    const int turned = event->angleDelta().y() * kRowsPerNotch;
    if ((turned > 0 && wheelEighths_ < 0) || (turned < 0 && wheelEighths_ > 0)) wheelEighths_ = 0;
    wheelEighths_ += turned;
    const int rows = wheelEighths_ / kNotch;
    wheelEighths_ -= rows * kNotch;
    event->accept();
    if (rows == 0) return;
    const QPoint at = event->position().toPoint() - PictureRect().topLeft();
    // Turned away from the person, the wheel scrolls up: towards the top of the list.
    Guard([&] { onWheel_(this, -rows, at.x(), at.y()); });
}

void TImageControl::AdjustSize() {
    if (autoSize_ && !picture_.Empty()) resize(picture_.Width(), picture_.Height());
}

QRect TImageControl::PictureRect() const {
    if (picture_.Empty()) return {};
    if (stretch_) return rect();
    QPoint origin(0, 0);
    if (center_) {
        origin = QPoint((width() - picture_.Width()) / 2, (height() - picture_.Height()) / 2);
    }
    return QRect(origin, QSize(picture_.Width(), picture_.Height()));
}

void TImageControl::paintEvent(QPaintEvent*) {
    if (picture_.Empty()) return;
    QPainter painter(this);
    if (picture_.Transparent && picture_.TransparentColor.isValid()) {
        // A transparent picture lets the control's background show through its key colour.
        QImage keyed = picture_.Image().convertToFormat(QImage::Format_ARGB32);
        const QRgb key = picture_.TransparentColor.rgb() & 0xFFFFFF;
        for (int y = 0; y < keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
        }
        painter.drawImage(PictureRect(), keyed);
        return;
    }
    painter.drawImage(PictureRect(), picture_.Image());
}

namespace {

// The three buttons the handlers know; a press of another (a mouse's Back or Forward) does
// nothing, rather than acting as the left button.
bool KnownButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

// Positions are control coordinates, as the handlers of an image control expect; a stretched
// or centred picture does not change them.
void TImageControl::Deliver(const TMouseEvent& handler, QMouseEvent* event, TShiftState extra) {
    if (!handler || !KnownButton(event->button())) return;
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons()) | extra;
    Guard([&] { handler(this, MouseButtonOf(event->button()), shift, p.x(), p.y()); });
}

void TImageControl::mousePressEvent(QMouseEvent* event) { Deliver(onMouseDown_, event); }

void TImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click: the double click first (of the left button only, as
    // the platform has it), then a press marked double.
    if (onDblClick_ && event->button() == Qt::LeftButton) Guard([&] { onDblClick_(this); });
    Deliver(onMouseDown_, event, ssDouble);
}

void TImageControl::mouseReleaseEvent(QMouseEvent* event) { Deliver(onMouseUp_, event); }

void TImageControl::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove_) {
        const QPoint p = event->position().toPoint();
        const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
        Guard([&] { onMouseMove_(this, shift, p.x(), p.y()); });
    }
    SyncHint(event->globalPosition().toPoint());
}

void TImageControl::SyncHint(const QPoint& globalPos) {
    // A hint already on screen follows the handlers' choice at once; a new one waits for the
    // platform's hover delay (the tool-tip event below). A control without a hint of its own
    // leaves the tooltips alone: its handlers show their own (the details of a row under the
    // pointer), which go when the pointer leaves the rectangle they were given.
    if (!QToolTip::isVisible() || hint_.isEmpty()) return;
    if (showHint_) {
        if (QToolTip::text() != hint_) QToolTip::showText(globalPos, hint_, this);
    } else {
        QToolTip::hideText();
    }
}

bool TImageControl::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (showHint_ && !hint_.isEmpty()) {
            QToolTip::showText(help->globalPos(), hint_, this);
        } else {
            if (!hint_.isEmpty()) QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}
