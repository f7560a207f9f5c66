/*
 * Paints a panel's ground: a flat backdrop, then a rounded, edged shape filled from top to bottom.
 */
#include "app/PanelStyle.h"

#include <QLinearGradient>
#include <QPainter>

void PanelStyle::PaintPanel(QPainter& painter, const QRect& area, const QColor& backdrop, const QRect& panel) {
    painter.fillRect(area, backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0, kPanelTop);
    fill.setColorAt(1, kPanelBottom);
    painter.setBrush(fill);
    painter.setPen(QPen(kPanelEdge, 1.5));
    // Inset by 0.5, the 1.5-wide edge reaches 0.25 beyond the panel.
    painter.drawRoundedRect(QRectF(panel).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
