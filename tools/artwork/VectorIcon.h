#pragma once
// A square picture made of filled and outlined paths, painted with QPainter or written as SVG
// text. The desktop's pixel icons and its scalable icon are thus one drawing: SVG has no conical
// gradient, so only fills that both can draw alike are offered.

#include <QColor>
#include <QGradientStops>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <vector>

class TVectorIcon {
public:
    // How a path is filled, in the drawing's own units.
    struct TFill {
        enum class TKind { Solid, Linear, Radial };
        TKind Kind = TKind::Solid;
        QColor Colour;
        QPointF From, To;  // a linear gradient's ends
        QPointF Centre;    // a radial gradient's centre and focus
        qreal Radius = 0;
        QGradientStops Stops;
    };
    static TFill Solid(const QColor& colour);
    static TFill Linear(QPointF from, QPointF to, const QGradientStops& stops);
    static TFill Radial(QPointF centre, qreal radius, const QGradientStops& stops);

    // A drawing of size by size units, painted later at any number of pixels.
    explicit TVectorIcon(qreal size);

    // Each call lays one more layer over the ones before.
    void Fill(const QPainterPath& path, const TFill& fill);
    // A line of the given width along the path, with round ends and corners.
    void Outline(const QPainterPath& path, const QColor& colour, qreal width);

    QImage Paint(int pixels) const;
    QString Svg() const;

private:
    struct TLayer {
        QPainterPath Path;
        TFill Paint;
        qreal StrokeWidth = 0;  // 0: the path is filled, otherwise outlined
    };
    qreal Size;
    std::vector<TLayer> Layers;
};
