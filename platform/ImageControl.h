#pragma once
// The image control: a widget that shows a persistent bitmap picture and hands its mouse
// events, with the button, the shift state and the position in picture pixels, to bound handlers.

#include "platform/Bitmap.h"
#include "platform/MouseTypes.h"

#include <QAccessible>
#include <QWidget>
#include <functional>

class TImageControl : public QWidget {
    Q_OBJECT
public:
    using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
    using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    // Rows to scroll, downwards positive, with the pointer's position in picture pixels.
    using TWheelEvent = std::function<void(QObject* Sender, int Rows, int X, int Y)>;
    // A notch of the mouse wheel scrolls this many rows; a touchpad's small steps add up to it.
    static constexpr int kRowsPerNotch = 3;

    explicit TImageControl(QWidget* parent = nullptr);

    // The picture; drawing into it through this accessor repaints the control.
    TBitmap& Picture();
    const TBitmap& Picture() const { return picture_; }
    void SetPicture(const TBitmap& picture);

    // Sizes the control to its picture.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // Centres the picture in a larger control.
    bool Center() const { return center_; }
    void SetCenter(bool on);
    // Scales the picture to the control.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);

    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on) { showHint_ = on; }

    // Handlers; each call is guarded, so an exception ends in the error report.
    void SetOnMouseDown(TMouseEvent handler);
    void SetOnMouseUp(TMouseEvent handler);
    void SetOnMouseMove(TMouseMoveEvent handler);
    void SetOnDblClick(TNotifyEvent handler);
    void SetOnWheel(TWheelEvent handler);

    // What screen readers are told the picture is (a link, a button), with its accessible name,
    // and what their press action does. A picture without a role is a plain widget to them.
    void SetAccessibleRole(QAccessible::Role role, TNotifyEvent press = nullptr);
    QAccessible::Role AccessibleRole() const { return accessibleRole_; }
    void AccessiblePress();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Deliver(const TMouseEvent& handler, QMouseEvent* event, TShiftState extra = 0);
    QRect PictureRect() const;
    void AdjustSize();
    void SyncHint(const QPoint& globalPos);

    TBitmap picture_;
    bool autoSize_ = false;
    bool center_ = false;
    bool stretch_ = false;
    QString hint_;
    bool showHint_ = false;
    TMouseEvent onMouseDown_;
    TMouseEvent onMouseUp_;
    TMouseMoveEvent onMouseMove_;
    TNotifyEvent onDblClick_;
    TWheelEvent onWheel_;
    QAccessible::Role accessibleRole_ = QAccessible::NoRole;
    TNotifyEvent onAccessiblePress_;
    int wheelEighths_ = 0;  // turned but not yet a whole row, in eighths of a degree times rows per notch
};
