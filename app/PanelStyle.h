#pragma once
// The look of the panels drawn over the window (the keys, the start panel): the title strip's
// navy, its light blue edge and the highlights' amber.

#include <QColor>
#include <QRect>

class QPainter;

namespace PanelStyle {

const QColor kPanelTop(28, 46, 92);
const QColor kPanelBottom(12, 22, 52);
const QColor kPanelEdge(110, 170, 230);
const QColor kAmber(255, 184, 60);
const QColor kPale(150, 190, 235);

// Fills the widget's area with the backdrop and draws the rounded panel with its edge.
void PaintPanel(QPainter& painter, const QRect& area, const QColor& backdrop, const QRect& panel);

}  // namespace PanelStyle
