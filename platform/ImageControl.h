#pragma once
// The image control: a widget that shows a persistent bitmap picture and hands its mouse
// events, with the button, the shift state and the position in picture pixels, to bound handlers.

#include "platform/Bitmap.h"
#include "platform/MouseTypes.h"

#include <QWidget>
#include <functional>

class TImageControl : public QWidget {
    Q_OBJECT
public:
    using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                           int X, int Y)>;
    using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
    using TNotifyEvent = std::function<void(QObject* Sender)>;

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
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
};
