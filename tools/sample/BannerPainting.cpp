/*
 * Paints the parts of an advertising banner with a QPainter. The text helpers build a font,
 * measure with it and fill the glyph outlines as paths; the button, the badge and the magazine
 * cover place their labels through them. Shapes are layered from back to front: shadow, body,
 * highlight, then detail, so the order of the calls inside each function decides what stays
 * visible. Each public painter saves the painter's state and restores it before returning, so
 * callers can chain them in whatever order suits the picture. Coordinates are pixels with y
 * growing downward.
 */
#include "tools/sample/BannerPainting.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

// The size is rounded to whole pixels, so 11.52 becomes 12. Qt wants a pixel size above zero, so
// anything under 0.5 is out of range here.
QFont BannerFont(qreal pixels, QFont::Weight weight, const QString& family, qreal letterSpacing) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(pixels)));
    font.setWeight(weight);
    // Without hinting the glyph shapes and advances stay close to the design of the font, so
    // measured widths match the outlines that are later filled as paths.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Zero leaves the spacing of the font as it is.
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// This is the advance, the distance to where a next letter would start, and not the box of the
// ink. Centring with it can be off by the side bearings of the outer letters.
qreal TextWidth(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

// Tries sizes downward in steps of one and keeps the first that fits. From 9.6 it tries 10, 9, 8
// and 7. Text that is too wide even then comes back at the last size tried, so a caller with long
// text must allow for overflow. At a maximum of 6 or less nothing is measured and the rounded
// maximum is returned.
QFont FittingFont(const QString& text, qreal maxWidth, qreal maxPixels, QFont::Weight weight, const QString& family) {
    QFont font = BannerFont(maxPixels, weight, family);
    for (qreal pixels = maxPixels; pixels > 6; pixels -= 1) {
        font.setPixelSize(static_cast<int>(std::lround(pixels)));
        if (TextWidth(font, text) <= maxWidth) break;
    }
    return font;
}

namespace {

// Turns the text into a path whose origin is the left end of the baseline, so that it can be
// filled with a gradient, stroked or shifted like any other shape.
QPainterPath TextPath(QPointF baseline, const QString& text, const QFont& font) {
    QPainterPath path;
    path.addText(baseline, font, text);
    return path;
}

}  // namespace

void PaintText(QPainter& p, QPointF baseline, const QString& text, const QFont& font, const QBrush& fill,
               const QColor& shadow) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The default shadow is transparent, which skips the second path entirely. The shadow goes
    // first so that the letters cover it.
    if (shadow.alpha() > 0) p.fillPath(TextPath(baseline + QPointF(0, 1), text, font), shadow);
    p.fillPath(TextPath(baseline, text, font), fill);
    p.restore();
}

void PaintOutlinedText(QPainter& p, QPointF baseline, const QString& text, const QFont& font, const QBrush& fill,
                       const QColor& outline, qreal outlineWidth) {
    // Built once and used for all three layers, which keeps them aligned.
    const QPainterPath path = TextPath(baseline, text, font);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The soft shadow is one pixel wider than the outline and 1.2 lower. With an outline of 3 it
    // reaches 2 + 1.2 = 3.2 below a letter where the outline reaches 1.5, while at the top it
    // stays hidden.
    p.strokePath(path.translated(0, 1.2),
                 QPen(QColor(0, 0, 0, 90), outlineWidth + 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A stroke is centred on the contour, so half of it lies inside the letter. The fill that
    // follows covers that half; filling first would make the letters thinner.
    p.strokePath(path, QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, fill);
    p.restore();
}

void PaintCallToAction(QPainter& p, const QRectF& face, const QColor& top, const QColor& bottom, const QColor& ink,
                       const QString& label) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Half the height makes the two ends full semicircles.
    const qreal radius = face.height() / 2;
    // A drop shadow under the face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(face.translated(0, 1.5), radius, radius);
    QLinearGradient fill(face.topLeft(), face.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(135), 1));
    p.setBrush(fill);
    p.drawRoundedRect(face, radius, radius);
    // The gloss over the upper half.
    QLinearGradient gloss(face.topLeft(), QPointF(face.left(), face.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 120));
    gloss.setColorAt(1, QColor(255, 255, 255, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    // The gloss is inset so that the border stays visible, and ends half a pixel below the middle:
    // on a face 24 high it runs from 1.5 to 12.5.
    const QRectF upper(face.left() + 2, face.top() + 1.5, face.width() - 4, face.height() / 2 - 1);
    p.drawRoundedRect(upper, upper.height() / 2, upper.height() / 2);

    const QFont font = BannerFont(face.height() * 0.48);
    const qreal arrow = face.height() * 0.22;
    const qreal gap = arrow * 1.1;
    // Label, gap and chevron are centred as one group. The label is not shrunk to the face, so the
    // caller has to pick one short enough.
    const qreal width = TextWidth(font, label) + gap + arrow;
    const QFontMetricsF metrics(font);
    const qreal x = face.center().x() - width / 2;
    // Centres the box from ascent to descent. With an ascent of 10 and a descent of 2 the baseline
    // lies 4 below the middle, leaving 6 above and 6 below.
    const qreal baseline = face.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    // Light ink gets a dark shadow and dark ink a light one, so the label stands out either way.
    const QColor shadow = ink.lightness() > 128 ? QColor(0, 0, 0, 80) : QColor(255, 255, 255, 70);
    PaintText(p, QPointF(x, baseline), label, font, ink, shadow);
    // The arrow: a small chevron after the label.
    const qreal ax = x + width - arrow;
    const qreal ay = face.center().y();
    p.setPen(QPen(ink, face.height() * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(ax, ay - arrow), QPointF(ax + arrow * 0.8, ay), QPointF(ax, ay + arrow)});
    p.restore();
}

void PaintStarBadge(QPainter& p, QPointF centre, qreal radius, const QColor& inner, const QColor& outer,
                    const QString& big, const QString& small, const QColor& ink) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    constexpr int kTeeth = 18;
    QPolygonF rim;
    // Walks 36 points, 10 degrees apart, starting straight up. Even points lie on the full radius
    // and odd ones at 0.86 of it, which gives 18 teeth.
    for (int i = 0; i < kTeeth * 2; ++i) {
        const qreal angle = M_PI * i / kTeeth - M_PI / 2;
        const qreal r = i % 2 ? radius * 0.86 : radius;
        rim << centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawPolygon(rim.translated(0.8, 1.6));
    // The centre of the gradient sits up and to the left, as if lit from there. Beyond 1.3 radii,
    // at the lower right, the outer colour simply continues.
    QRadialGradient fill(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.3);
    fill.setColorAt(0, inner);
    fill.setColorAt(1, outer);
    p.setPen(QPen(outer.darker(140), 0.8));
    p.setBrush(fill);
    p.drawPolygon(rim);
    p.setPen(QPen(QColor(255, 255, 255, 120), 0.8, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.72, radius * 0.72);

    const QFont bigFont = BannerFont(radius * 0.78, QFont::Black);
    const QFont smallFont = BannerFont(radius * 0.34, QFont::Bold);
    const QFontMetricsF bigMetrics(bigFont);
    // A lone line sits near the middle; with a second line below, the big one moves up by 0.14 of
    // its ascent to make room.
    const qreal bigBaseline =
        small.isEmpty() ? centre.y() + bigMetrics.ascent() * 0.36 : centre.y() + bigMetrics.ascent() * 0.22;
    PaintText(p, QPointF(centre.x() - TextWidth(bigFont, big) / 2, bigBaseline), big, bigFont, ink,
              QColor(0, 0, 0, 60));
    if (!small.isEmpty())
        PaintText(p, QPointF(centre.x() - TextWidth(smallFont, small) / 2, bigBaseline + radius * 0.4), small,
                  smallFont, ink);
    p.restore();
}

// Each band leans at 45 degrees, because it moves right by the banner's height while rising by it.
// Starting one height left of the picture fills the top left corner too. The spacing must be
// positive, or the loop would not advance.
void PaintDiagonalLight(QPainter& p, const QColor& light, int spacing, int width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    for (int x = -kBannerHeight; x < kBannerWidth + kBannerHeight; x += spacing)
        p.drawPolygon(QPolygonF{QPointF(x, kBannerHeight), QPointF(x + kBannerHeight, 0),
                                QPointF(x + kBannerHeight + width, 0), QPointF(x + width, kBannerHeight)});
    p.restore();
}

void PaintEdge(QPainter& p, const QColor& light, const QColor& dark) {
    p.save();
    // Antialiasing is off to keep the one-pixel lines sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, kBannerWidth, 1), light);
    p.fillRect(QRect(0, 1, 1, kBannerHeight - 1), light);
    // The dark sides come after the light ones and so take the two shared corners, bottom left and
    // top right.
    p.fillRect(QRect(0, kBannerHeight - 1, kBannerWidth, 1), dark);
    p.fillRect(QRect(kBannerWidth - 1, 0, 1, kBannerHeight - 1), dark);
    p.restore();
}

void PaintDiscMark(QPainter& p, QPointF centre, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(centre + QPointF(1, 2), radius, radius);
    QRadialGradient silver(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    silver.setColorAt(0.0, QColor(0xf4, 0xf7, 0xfb));
    silver.setColorAt(0.6, QColor(0xb8, 0xc4, 0xd6));
    silver.setColorAt(1.0, QColor(0x7d, 0x8c, 0xa6));
    p.setPen(QPen(QColor(0x1a, 0x26, 0x40), 1));
    p.setBrush(silver);
    p.drawEllipse(centre, radius, radius);
    // The rainbow sheen of a pressed disc.
    QConicalGradient sheen(centre, 30);
    // The stops run counter-clockwise from 30 degrees as two coloured arcs half a turn apart, the
    // second fainter. Their ends have zero alpha, so they fade into the silver, and the last stop
    // equals the first to avoid a seam.
    sheen.setColorAt(0.00, QColor(255, 80, 80, 0));
    sheen.setColorAt(0.08, QColor(255, 170, 60, 120));
    sheen.setColorAt(0.16, QColor(80, 220, 120, 120));
    sheen.setColorAt(0.24, QColor(60, 140, 255, 120));
    sheen.setColorAt(0.32, QColor(180, 80, 255, 0));
    sheen.setColorAt(0.50, QColor(255, 80, 80, 0));
    sheen.setColorAt(0.58, QColor(255, 170, 60, 90));
    sheen.setColorAt(0.66, QColor(80, 220, 120, 90));
    sheen.setColorAt(0.74, QColor(60, 140, 255, 90));
    sheen.setColorAt(0.82, QColor(180, 80, 255, 0));
    sheen.setColorAt(1.00, QColor(255, 80, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    // One pixel smaller than the disc, to leave its rim line clear. The hub drawn next hides the
    // point where the sheen's colours converge.
    p.drawEllipse(centre, radius - 1, radius - 1);
    p.setBrush(QColor(0xd8, 0xe0, 0xea));
    p.setPen(QPen(QColor(0x8a, 0x98, 0xb0), 1));
    p.drawEllipse(centre, radius * 0.32, radius * 0.32);
    p.setBrush(QColor(0x0d, 0x1a, 0x33));
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, radius * 0.13, radius * 0.13);
    p.restore();
}

namespace {

// Draws in the caller's current transform and leaves pen and brush changed, so the caller must
// save and restore around it.
void PaintCover(QPainter& p, const QRectF& cover, const QColor& top, const QColor& bottom, bool front) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 100));
    p.drawRect(cover.translated(1.2, 1.6));
    QLinearGradient fill(cover.topLeft(), cover.bottomRight());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(QColor(255, 255, 255, 140), 0.6));
    p.setBrush(fill);
    p.drawRect(cover);
    const qreal w = cover.width();
    const QRectF mast(cover.left(), cover.top(), w, cover.height() * 0.2);
    p.fillRect(mast, QColor(0x0d, 0x1a, 0x33, 200));
    const QFont font = FittingFont(QStringLiteral("LUMORA"), w * 0.84, mast.height() * 0.8, QFont::Black);
    PaintText(p, QPointF(cover.left() + (w - TextWidth(font, "LUMORA")) / 2, mast.bottom() - mast.height() * 0.2),
              QStringLiteral("LUMORA"), font, QColor(0xf5, 0xaa, 0x2a));
    if (!front) return;
    // Cover lines and the disc in the corner.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(cover.left() + w * 0.1, mast.bottom() + 4 + i * 3.2, w * (0.7 - i * 0.15), 1.4),
                   QColor(255, 255, 255, 190 - i * 40));
    // The disc reaches the bottom edge exactly and passes the right edge by 0.02 of the width.
    PaintDiscMark(p, QPointF(cover.right() - w * 0.28, cover.bottom() - w * 0.3), w * 0.3);
}

}  // namespace

void PaintMagazineMark(QPainter& p, QPointF centre, qreal height) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Centred on the origin, so each rotation turns a cover about its own middle.
    const QRectF cover(-height * 0.37, -height / 2, height * 0.74, height);
    p.translate(centre + QPointF(-height * 0.12, 0));
    p.rotate(-9);
    PaintCover(p, cover, QColor(0x2c, 0xc8, 0xe0), QColor(0x1a, 0x5c, 0xa0), false);
    // Rotations add up: -9 and 13 leave the front cover at 4 degrees clockwise. The shift after it
    // follows the tilted axes and starts from the back cover's centre.
    p.rotate(13);
    p.translate(height * 0.24, 0);
    PaintCover(p, cover, QColor(0x6a, 0x4c, 0xd0), QColor(0x2a, 0x1f, 0x5c), true);
    p.restore();
}

void PaintShieldMark(QPainter& p, const QRectF& box) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    const qreal cx = box.center().x();
    QPainterPath shield;
    // The outline runs clockwise from the top. The left half mirrors the right, so a changed
    // control point needs its counterpart changed as well.
    shield.moveTo(cx, t);
    shield.cubicTo(cx + box.width() * 0.25, t + box.height() * 0.08, r - 2, t + box.height() * 0.1, r,
                   t + box.height() * 0.12);
    shield.cubicTo(r, t + box.height() * 0.62, cx + box.width() * 0.2, b - box.height() * 0.1, cx, b);
    shield.cubicTo(cx - box.width() * 0.2, b - box.height() * 0.1, l, t + box.height() * 0.62, l,
                   t + box.height() * 0.12);
    shield.cubicTo(l + 2, t + box.height() * 0.1, cx - box.width() * 0.25, t + box.height() * 0.08, cx, t);
    p.setPen(Qt::NoPen);
    p.fillPath(shield.translated(1, 2), QColor(0, 0, 0, 90));
    QLinearGradient metal(box.topLeft(), box.bottomRight());
    metal.setColorAt(0, QColor(0xff, 0xff, 0xff));
    metal.setColorAt(1, QColor(0xb8, 0xd8, 0xc4));
    p.fillPath(shield, metal);
    // The inner field, split into a light and a dark half.
    QTransform inset;
    // QTransform applies the last call first: the shield moves to the origin, shrinks, and moves
    // back. The extra 1 is scaled too, so the field sits 0.8 lower.
    inset.translate(box.center().x(), box.center().y());
    inset.scale(0.78, 0.8);
    inset.translate(-box.center().x(), -box.center().y() + 1);
    const QPainterPath field = inset.map(shield);
    QLinearGradient green(box.topLeft(), box.bottomLeft());
    green.setColorAt(0, QColor(0x4c, 0xd9, 0x7b));
    green.setColorAt(1, QColor(0x0e, 0x7a, 0x3e));
    p.fillPath(field, green);
    QPainterPath half;
    half.addRect(QRectF(cx, t, box.width(), box.height()));
    p.fillPath(field.intersected(half), QColor(0, 0, 0, 40));
    // The tick.
    const qreal w = box.width();
    p.setPen(QPen(Qt::white, w * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{QPointF(l + w * 0.3, t + box.height() * 0.5),
                             QPointF(cx - w * 0.04, t + box.height() * 0.66),
                             QPointF(r - w * 0.26, t + box.height() * 0.32)});
    p.restore();
}

void PaintNetworkMark(QPainter& p, QPointF centre, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ball(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.4);
    ball.setColorAt(0, QColor(0x7c, 0xe8, 0xf6));
    ball.setColorAt(1, QColor(0x0a, 0x7f, 0xa8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0x30, 0x50, 60));
    p.drawEllipse(centre + QPointF(0.8, 1.6), radius, radius);
    p.setBrush(ball);
    p.drawEllipse(centre, radius, radius);
    // Nodes on the ball, joined to a hub.
    const QPointF nodes[] = {{-0.55, -0.35}, {0.5, -0.5}, {0.62, 0.3}, {-0.2, 0.62}, {-0.62, 0.25}};
    // Node positions are fractions of the radius, the farthest about 0.71 out, so the dots stay
    // inside the ball. The links are drawn before the dots, which cover their ends.
    const QPointF hub = centre + QPointF(0.05, 0.02) * radius;
    p.setPen(QPen(QColor(255, 255, 255, 210), radius * 0.09, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF& n : nodes) p.drawLine(hub, centre + n * radius);
    p.drawLine(centre + nodes[0] * radius, centre + nodes[1] * radius);
    p.drawLine(centre + nodes[2] * radius, centre + nodes[3] * radius);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPointF& n : nodes) p.drawEllipse(centre + n * radius, radius * 0.13, radius * 0.13);
    p.setBrush(QColor(0xf5, 0xaa, 0x2a));
    p.drawEllipse(hub, radius * 0.2, radius * 0.2);
    p.restore();
}

// The shapes are given as fractions of the size around the centre; the hull is exactly one size
// wide.
void PaintSailMark(QPainter& p, QPointF centre, qreal size, const QColor& ink) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const qreal s = size;
    // Two sails over a hull.
    p.drawPolygon(QPolygonF{centre + QPointF(-0.05, -0.5) * s, centre + QPointF(-0.05, 0.2) * s,
                            centre + QPointF(-0.45, 0.2) * s});
    p.drawPolygon(
        QPolygonF{centre + QPointF(0.05, -0.4) * s, centre + QPointF(0.05, 0.2) * s, centre + QPointF(0.38, 0.2) * s});
    p.drawPolygon(QPolygonF{centre + QPointF(-0.5, 0.28) * s, centre + QPointF(0.5, 0.28) * s,
                            centre + QPointF(0.34, 0.48) * s, centre + QPointF(-0.36, 0.48) * s});
    p.restore();
}
