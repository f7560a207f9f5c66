#pragma once
// The silver disc with its rainbow sheen: the mark of the series on the artwork, the sample's
// icons and its pictures.

#include <QPainter>
#include <QPointF>

void PaintDisc(QPainter& p, QPointF centre, qreal radius);
