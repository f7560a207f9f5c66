/*
 * Blends colours and turns a smooth drawing into an opaque icon with a key colour for its clear
 * parts.
 */
#include "tools/common/IconPainting.h"

QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// The remainder of a negative number is negative, hence the second turn: -30 becomes 330.
QColor Hue(int hue, int saturation, int value) { return QColor::fromHsv(((hue % 360) + 360) % 360, saturation, value); }

QImage KeyedIcon(const std::function<void(QPainter&)>& paint) {
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The painter must end with this block, before the canvas is read.
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
    }
    QImage icon(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const QColor c = canvas.pixelColor(x, y);
            // Alpha below 40 becomes key; fainter edges are dropped, not blended.
            icon.setPixelColor(x, y, c.alpha() < 40 ? kIconKey : Mix(kGroupBarGround, QColor(c.rgb()), c.alphaF()));
        }
    return icon;
}
