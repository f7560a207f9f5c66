#pragma once
// Painting the group buttons' icons: colours mixed and turned, and the colour-keyed 40 x 40
// picture a button cuts its icon out of.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <functional>

// The colour key of the group buttons.
inline const QColor kIconKey(255, 0, 255);
// The group bar's ground, on which the icons' soft edges are laid.
inline const QColor kGroupBarGround(0x19, 0x2c, 0x52);

// The colour a share t of the way from a to b.
QColor Mix(const QColor& a, const QColor& b, double t);
// A colour by hue (any whole number of degrees), saturation and value.
QColor Hue(int hue, int saturation, int value);

// Painted smooth on a clear canvas, the soft edges then laid on the group bar's ground and every
// untouched pixel set to the key, so the button's colour key cuts the icon out cleanly.
QImage KeyedIcon(const std::function<void(QPainter&)>& paint);
