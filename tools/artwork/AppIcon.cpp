/*
 * Draws the application's icon as vector shapes for a given pixel size, and saves it as one SVG
 * and a series of PNGs. AppIcon() paints the tile, the disc and the arrow in that order, each over
 * the one before. All three take their measures from one TIconGrid, which scales a design of 256
 * units and rounds where edges should meet the pixel grid. Below 32 pixels the finer details are
 * left out. SaveAppIcons() draws the icon anew for each size instead of shrinking one picture.
 */
#include "tools/artwork/AppIcon.h"

#include "tools/artwork/ArtworkPalette.h"

#include <QFile>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The drawing is designed on 256 units; Units gives a length in pixels at the icon's size,
// whole when the length must fall on the pixel grid.
class TIconGrid {
public:
    explicit TIconGrid(int pixels) : Pixels(pixels) {}
    qreal Units(qreal design) const { return design * Pixels / 256.0; }
    // The lower bound is applied after rounding, so thin parts do not vanish: Whole(5, 1) at 16
    // pixels is 0.31, rounds to 0 and becomes 1.
    qreal Whole(qreal design, qreal least = 0) const { return std::max(least, std::round(Units(design))); }
    // Of the sizes saved below, 16 and 24 are small; 32 already gets the full drawing.
    bool Small() const { return Pixels < 32; }
    const int Pixels;
};

QPainterPath RoundedSquare(qreal from, qreal to, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(from, from, to - from, to - from), radius, radius);
    return path;
}

QPainterPath Circle(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The part of a ring between two angles (degrees, anticlockwise from three o'clock).
QPainterPath RingSector(QPointF centre, qreal inner, qreal outer, qreal from, qreal span) {
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    path.arcMoveTo(outerBox, from);
    path.arcTo(outerBox, from, span);
    // Going back along the inner arc makes a closed band: arcTo joins the two arcs with a straight
    // edge, and closing the path adds the other.
    path.arcTo(innerBox, from + span, -span);
    path.closeSubpath();
    return path;
}

QPointF OnCircle(QPointF centre, qreal radius, qreal degrees) {
    const qreal angle = degrees * M_PI / 180;
    // The sine is negated because y grows downwards; 90 degrees gives the point above the centre,
    // matching the angles of RingSector().
    return centre + QPointF(std::cos(angle), -std::sin(angle)) * radius;
}

// The tile: a light rim around a night-blue to indigo face, with the banner's diagonal light.
void AddTile(TVectorIcon& icon, const TIconGrid& grid) {
    const qreal from = grid.Whole(16, 1);
    // Mirrors the rounded margin, so both sides match: 1 to 15 at 16 pixels, 16 to 240 at 256.
    const qreal to = grid.Pixels - from;
    const qreal radius = grid.Units(44);
    const qreal rim = grid.Whole(5, 1);
    icon.Fill(RoundedSquare(from, to, radius), TVectorIcon::Solid(kEdge));
    // Taking the rim off the radius as well keeps the corners concentric and the rim equally wide
    // around them.
    const QPainterPath face = RoundedSquare(from + rim, to - rim, radius - rim);
    icon.Fill(face, TVectorIcon::Linear(QPointF(from, from), QPointF(to, to),
                                        {{0.0, QColor(0x1f, 0x33, 0x63)}, {0.5, kNight}, {1.0, kIndigo}}));
    if (grid.Small()) return;
    for (int i = 0; i < 3; ++i) {
        // At 256 pixels the streaks start at x 100, 164 and 228, are 30 wide and lean 100 to the
        // left by the bottom.
        const qreal x = grid.Units(100 + i * 64);
        QPolygonF streak{{x, 0},
                         {x + grid.Units(30), 0},
                         {x - grid.Units(70), qreal(grid.Pixels)},
                         {x - grid.Units(100), qreal(grid.Pixels)}};
        QPainterPath light;
        light.addPolygon(streak);
        light.closeSubpath();
        // Clipping to the face keeps the light off the rim. The opacity rises from 10 through 13
        // to 16 of 255.
        icon.Fill(face.intersected(light), TVectorIcon::Solid(QColor(255, 255, 255, 10 + i * 3)));
    }
}

// The disc mark: silver with a rainbow sheen above and a fainter one below, a light hub and a
// dark hole.
void AddDisc(TVectorIcon& icon, const TIconGrid& grid) {
    // Centre and radius are whole so that the disc's extremes fall on pixel edges: at 16 pixels,
    // centre 7 and radius 5.
    const QPointF centre(grid.Whole(116), grid.Whole(116));
    const qreal radius = grid.Whole(86);
    // Small, a dark rim would only make the disc look smaller on the dark tile.
    const qreal edge = grid.Small() ? 0 : grid.Whole(4, 1);
    if (edge > 0) icon.Fill(Circle(centre, radius), TVectorIcon::Solid(QColor(0x1a, 0x26, 0x40)));
    const QPointF light = centre - QPointF(radius, radius) * 0.3;
    icon.Fill(Circle(centre, radius - edge),
              TVectorIcon::Radial(
                  light, radius * 1.4,
                  {{0.0, QColor(0xf4, 0xf7, 0xfb)}, {0.6, QColor(0xb8, 0xc4, 0xd6)}, {1.0, QColor(0x7d, 0x8c, 0xa6)}}));

    // The least hub of 2 exceeds the least hole of 1, which leaves a light ring around the hole at
    // 16 pixels.
    const qreal hub = grid.Whole(28, 2);
    const auto sheen = [&](qreal from, qreal span, int alpha) {
        // The gradient runs straight between the sector's two ends, halfway between hub and edge.
        // Its outer stops have no opacity, so the sector's straight sides do not show.
        const qreal middle = (hub + radius - edge) / 2;
        icon.Fill(RingSector(centre, hub, radius - edge, from, span),
                  TVectorIcon::Linear(OnCircle(centre, middle, from), OnCircle(centre, middle, from + span),
                                      {{0.0, QColor(255, 80, 80, 0)},
                                       {0.25, QColor(255, 170, 60, alpha)},
                                       {0.5, QColor(80, 220, 120, alpha)},
                                       {0.75, QColor(60, 140, 255, alpha)},
                                       {1.0, QColor(180, 80, 255, 0)}}));
    };
    // The upper sheen spans 20 to 150 degrees, the lower one 200 to 330 at less than half the
    // opacity.
    sheen(20, 130, 150);
    if (!grid.Small()) sheen(200, 130, 70);

    if (grid.Small()) {
        icon.Fill(Circle(centre, hub), TVectorIcon::Solid(QColor(0xd8, 0xe0, 0xea)));
    } else {
        icon.Fill(Circle(centre, hub), TVectorIcon::Solid(QColor(0x8a, 0x98, 0xb0)));
        icon.Fill(Circle(centre, hub - grid.Whole(4, 1)), TVectorIcon::Solid(QColor(0xd8, 0xe0, 0xea)));
    }
    icon.Fill(Circle(centre, grid.Whole(12, 1)), TVectorIcon::Solid(kNight));
}

// The install arrow, pointing down at the disc's lower right.
void AddArrow(TVectorIcon& icon, const TIconGrid& grid) {
    const qreal middle = grid.Whole(186);
    // Shaft and head are half widths measured from the middle. The head is also as high as its
    // half width, so its sides slope at 45 degrees.
    const qreal shaft = grid.Whole(20, 1);
    const qreal head = grid.Whole(44, 3);
    const qreal top = grid.Whole(118);
    const qreal neck = grid.Whole(176);
    const qreal tip = neck + head;
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF{{middle - shaft, top},
                               {middle + shaft, top},
                               {middle + shaft, neck},
                               {middle + head, neck},
                               {middle, tip},
                               {middle - head, neck},
                               {middle - shaft, neck}});
    arrow.closeSubpath();
    // The outline goes first, so that the fill drawn over it keeps the arrow's full shape.
    if (!grid.Small()) icon.Outline(arrow, QColor(0x6a, 0x3c, 0x08), grid.Units(9));
    icon.Fill(arrow,
              TVectorIcon::Linear(QPointF(0, top), QPointF(0, tip), {{0.0, QColor(0xff, 0xd0, 0x70)}, {1.0, kAmber}}));
}

}  // namespace

TVectorIcon AppIcon(int pixels) {
    const TIconGrid grid(pixels);
    TVectorIcon icon(pixels);
    AddTile(icon, grid);
    AddDisc(icon, grid);
    AddArrow(icon, grid);
    return icon;
}

bool SaveAppIcons(const QString& folder) {
    QFile svg(folder + "/discbrowser.svg");
    // Writes are buffered, so a full disk may show only at the flush. The folder must exist, as
    // opening a file does not create it.
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(AppIcon(256).Svg().toUtf8()) < 0 ||
        !svg.flush())
        return false;
    for (int pixels : {16, 24, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("%1/discbrowser-%2.png").arg(folder).arg(pixels);
        // Drawing and painting use the same size, so lengths rounded to the grid land on real
        // pixels. The first failure ends the run and leaves the files already written.
        if (!AppIcon(pixels).Paint(pixels).save(name)) return false;
    }
    return true;
}
