/*
 * Paints a disc as four ellipses laid over one another: shaded face, colour wedge, hub and hole.
 */
#include "tools/common/DiscPainting.h"

#include <QConicalGradient>
#include <QRadialGradient>

// The ellipses scale with the radius, but the pen width and the sheen's inset stay at 1 unit, so
// they weigh more on a small disc. The painter keeps the last pen and brush set here, so a caller
// sets its own before painting on.
void PaintDisc(QPainter& p, QPointF centre, qreal radius) {
    QRadialGradient silver(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    silver.setColorAt(0.0, QColor(0xf4, 0xf7, 0xfb));
    silver.setColorAt(0.6, QColor(0xb8, 0xc4, 0xd6));
    silver.setColorAt(1.0, QColor(0x7d, 0x8c, 0xa6));
    p.setPen(QPen(QColor(0x1a, 0x26, 0x40), 1));
    p.setBrush(silver);
    p.drawEllipse(centre, radius, radius);
    // The rainbow sheen of a pressed disc.
    QConicalGradient sheen(centre, 30);
    sheen.setColorAt(0.00, QColor(255, 80, 80, 0));
    sheen.setColorAt(0.08, QColor(255, 170, 60, 110));
    sheen.setColorAt(0.16, QColor(80, 220, 120, 110));
    sheen.setColorAt(0.24, QColor(60, 140, 255, 110));
    sheen.setColorAt(0.32, QColor(180, 80, 255, 0));
    sheen.setColorAt(1.00, QColor(255, 80, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(centre, radius - 1, radius - 1);
    p.setBrush(QColor(0xd8, 0xe0, 0xea));
    p.setPen(QPen(QColor(0x8a, 0x98, 0xb0), 1));
    p.drawEllipse(centre, radius * 0.32, radius * 0.32);
    p.setBrush(QColor(0x0d, 0x1a, 0x33));  // night blue
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, radius * 0.14, radius * 0.14);
}
