#pragma once
// The keyboard focus mark of the window's painted elements: a rounded frame two pixels wide
// inside the marked rectangle, in the cyan of the window's scroller and logo. It stands out on
// the light lists, on the amber highlight bar and on the dark panels alike.

#include <QColor>
#include <QPainter>
#include <QRect>

const QColor kFocusMarkColor(0, 172, 230);

inline void PaintFocusMark(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFocusMarkColor, 2));
    painter.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 3, 3);
    painter.restore();
}

// Whether focus that arrived for the reason is marked: focus the keyboard moved is; focus the
// window gives its first element when it opens or comes back is not, until a key is pressed
// there, so that the window looks as designed to a person using the mouse.
inline bool MarksFocus(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MouseFocusReason;
}
