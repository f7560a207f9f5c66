#pragma once
// The keyboard focus mark of the window's painted elements: a rounded frame two pixels wide
// inside the marked rectangle, in the cyan of the window's scroller and logo. It stands out on
// the light lists, on the amber highlight bar and on the dark panels alike.
//
// The mark shows only while the keyboard is in use: from a key press until the next press of a
// mouse button, or until the window gives the focus by itself (when it opens or comes back). A
// person using the mouse alone never sees it, wherever the focus goes meanwhile (Qt passes the
// focus on as if Tab had been pressed when a focused widget is hidden).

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

// Starts following the keyboard and the mouse for the whole application; later calls do nothing.
// Every widget that paints the mark calls it when it is made.
void WatchFocusMarkInput();

// Whether the focused element shows its mark now.
bool FocusMarkShown();
