/*
 * Holds a square vector drawing as a list of layers and turns that list into either a raster image
 * or an SVG document. Fill and Outline append layers, and both Paint and Svg walk them in that
 * order, so later layers lie over earlier ones. The two outputs read the same paths, paints and
 * stroke widths, so a change to how one treats a layer needs its counterpart in the other. The
 * helpers above the class's methods serve one side each: Brush feeds Paint, the text builders feed
 * Svg.
 */
#include "tools/artwork/VectorIcon.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <cmath>

namespace {

// Coordinates to a thousandth of a unit: finer than any pixel the icon is drawn at.
QString Number(qreal value) {
    // Values that would round to zero are replaced first, otherwise -0.0002 would come out as
    // "-0".
    QString text = QString::number(std::abs(value) < 0.0005 ? 0.0 : value, 'f', 3);
    while (text.endsWith(u'0')) text.chop(1);
    // Three decimals guarantee a point, which stops the loop above before it reaches whole digits:
    // 10 goes from "10.000" to "10." to "10".
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

QString Point(QPointF point) { return Number(point.x()) + u' ' + Number(point.y()); }

// QPainterPath stores no close command, so closing is inferred: a subpath whose last point equals
// its starting point gets a Z.
QString PathData(const QPainterPath& path) {
    QString data;
    QPointF subpathStart;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (!data.isEmpty()) data += u' ';
        switch (element.type) {
            case QPainterPath::MoveToElement:
                data += u'M' + Point(element);
                subpathStart = element;
                break;
            case QPainterPath::LineToElement: data += u'L' + Point(element); break;
            case QPainterPath::CurveToElement:
                // A cubic curve: this control point, then two data elements.
                data +=
                    u'C' + Point(element) + u' ' + Point(path.elementAt(i + 1)) + u' ' + Point(path.elementAt(i + 2));
                // Steps over the two data elements just written, so that `last` becomes the
                // curve's end point and not its first control point.
                i += 2;
                break;
            case QPainterPath::CurveToDataElement: break;
        }
        last = path.elementAt(i);
        // Looks at the element after the whole segment, as `i` has already moved past a curve's
        // data.
        const bool subpathEnds = i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo();
        if (subpathEnds && path.elementCount() > 1 && last == subpathStart) data += u'Z';
    }
    return data;
}

// HexRgb drops the alpha, so callers pair this with Opacity.
QString Colour(const QColor& colour) { return colour.name(QColor::HexRgb); }

// The result starts with a space, or is empty for an opaque colour, so it can be appended straight
// after another attribute. An alpha of 51 gives 51 / 255 = 0.2.
QString Opacity(const char* attribute, const QColor& colour) {
    if (colour.alpha() == 255) return QString();
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(attribute), Number(colour.alphaF()));
}

QString GradientStops(const QGradientStops& stops) {
    QString text;
    for (const QGradientStop& stop : stops)
        text += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\"%3/>\n")
                    .arg(Number(stop.first), Colour(stop.second), Opacity("stop-opacity", stop.second));
    return text;
}

// Gradient points stay in icon units; the painter's scale carries them to pixels along with the
// path.
QBrush Brush(const TVectorIcon::TFill& fill) {
    switch (fill.Kind) {
        case TVectorIcon::TFill::TKind::Linear: {
            QLinearGradient gradient(fill.From, fill.To);
            gradient.setStops(fill.Stops);
            return gradient;
        }
        case TVectorIcon::TFill::TKind::Radial: {
            QRadialGradient gradient(fill.Centre, fill.Radius);
            gradient.setStops(fill.Stops);
            return gradient;
        }
        case TVectorIcon::TFill::TKind::Solid: break;
    }
    return fill.Colour;
}

}  // namespace

// Kind is left as TFill initialises it, so that default has to select the solid case.
TVectorIcon::TFill TVectorIcon::Solid(const QColor& colour) {
    TFill fill;
    fill.Colour = colour;
    return fill;
}

TVectorIcon::TFill TVectorIcon::Linear(QPointF from, QPointF to, const QGradientStops& stops) {
    TFill fill;
    fill.Kind = TFill::TKind::Linear;
    fill.From = from;
    fill.To = to;
    fill.Stops = stops;
    return fill;
}

TVectorIcon::TFill TVectorIcon::Radial(QPointF centre, qreal radius, const QGradientStops& stops) {
    TFill fill;
    fill.Kind = TFill::TKind::Radial;
    fill.Centre = centre;
    fill.Radius = radius;
    fill.Stops = stops;
    return fill;
}

TVectorIcon::TVectorIcon(qreal size) : Size(size) {}

// A stroke width of 0 marks a filled layer; Paint and Svg both test for it.
void TVectorIcon::Fill(const QPainterPath& path, const TFill& fill) { Layers.push_back({path, fill, 0}); }

// The width is in icon units and must be above 0, or the layer is drawn as a fill.
void TVectorIcon::Outline(const QPainterPath& path, const QColor& colour, qreal width) {
    Layers.push_back({path, Solid(colour), width});
}

QImage TVectorIcon::Paint(int pixels) const {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is blended onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps icon units to pixels, stroke widths included: a 64-unit icon at 32 pixels is scaled by
    // 0.5, and a 2-unit outline becomes 1 pixel wide.
    p.scale(pixels / Size, pixels / Size);
    for (const TLayer& layer : Layers) {
        if (layer.StrokeWidth > 0) {
            p.setPen(QPen(Brush(layer.Paint), layer.StrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(Brush(layer.Paint));
        }
        p.drawPath(layer.Path);
    }
    return image;
}

QString TVectorIcon::Svg() const {
    // Gradients are met while the layers are walked but are written ahead of the paths, so the two
    // texts grow separately.
    QString defs;
    QString body;
    int gradients = 0;
    for (const TLayer& layer : Layers) {
        QString paint;
        // Stays empty for a gradient, whose stops carry their own alpha.
        QString opacity;
        const TFill& fill = layer.Paint;
        const char* role = layer.StrokeWidth > 0 ? "stroke" : "fill";
        if (fill.Kind == TFill::TKind::Solid) {
            paint = Colour(fill.Colour);
            opacity = Opacity(layer.StrokeWidth > 0 ? "stroke-opacity" : "fill-opacity", fill.Colour);
        } else {
            // Only gradient layers advance the counter, giving g0, g1 and so on, unique within the
            // document.
            const QString id = QStringLiteral("g%1").arg(gradients++);
            paint = QStringLiteral("url(#%1)").arg(id);
            if (fill.Kind == TFill::TKind::Linear)
                defs += QStringLiteral(
                            "    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                            "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">\n")
                            .arg(id, Number(fill.From.x()), Number(fill.From.y()), Number(fill.To.x()),
                                 Number(fill.To.y())) +
                        GradientStops(fill.Stops) + QStringLiteral("    </linearGradient>\n");
            else
                defs += QStringLiteral(
                            "    <radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                            "cx=\"%2\" cy=\"%3\" r=\"%4\">\n")
                            .arg(id, Number(fill.Centre.x()), Number(fill.Centre.y()), Number(fill.Radius)) +
                        GradientStops(fill.Stops) + QStringLiteral("    </radialGradient>\n");
        }
        body += QStringLiteral("  <path d=\"%1\"").arg(PathData(layer.Path));
        if (layer.StrokeWidth > 0) {
            // SVG fills a path black by default, hence the explicit "none". The round caps and
            // joins match the pen in Paint.
            body += QStringLiteral(
                        " fill=\"none\" stroke=\"%1\"%2 stroke-width=\"%3\" stroke-linecap=\"round\" "
                        "stroke-linejoin=\"round\"/>\n")
                        .arg(paint, opacity, Number(layer.StrokeWidth));
        } else {
            // SVG defaults to the nonzero rule while QPainterPath defaults to odd-even, so without
            // this attribute a hole could be filled in.
            const QString rule =
                layer.Path.fillRule() == Qt::OddEvenFill ? QStringLiteral(" fill-rule=\"evenodd\"") : QString();
            body += QStringLiteral(" %1=\"%2\"%3%4/>\n").arg(QLatin1String(role), paint, opacity, rule);
        }
    }
    const QString size = Number(Size);
    // The view box equals the icon's size, so path coordinates are written unscaled.
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                      "viewBox=\"0 0 %1 %1\">\n")
                      .arg(size);
    if (!defs.isEmpty()) svg += QStringLiteral("  <defs>\n") + defs + QStringLiteral("  </defs>\n");
    return svg + body + QStringLiteral("</svg>\n");
}
