/*
 * Paints the four advertising banners of the sample disc in code and pairs each with its hint,
 * address and duration. SampleBanners hands one painting function at a time to Paint, which
 * supplies a prepared painter and returns the finished image. Each function works from back to
 * front: ground, light and ornaments, then the mark, the texts and the button, and last the edge
 * over everything. Positions are fixed banner coordinates, so moving one element means checking
 * its neighbours. Text needs a running QGuiApplication.
 */
#include "tools/sample/SampleBanners.h"

#include "tools/sample/BannerPainting.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace {

// The palette of the browser, from which the banners take their accents.
const QColor kNight(0x0d, 0x1a, 0x33);
// The translucent shades further down spell out the same red, green and blue again with an alpha
// value, for instance 0x2c, 0xc8, 0xe0 for kCyan. Changing a constant here leaves those as they
// are.
const QColor kIndigo(0x2a, 0x1f, 0x5c);
const QColor kCyan(0x2c, 0xc8, 0xe0);
const QColor kAmber(0xf5, 0xaa, 0x2a);

// A new QImage has undefined pixels, so it is filled before painting; what a function leaves
// uncovered stays black. The render hints set here hold for the whole banner, since the functions
// save and restore the painter around their own changes of state.
QImage Paint(const std::function<void(QPainter&)>& paint) {
    QImage image(kBannerWidth, kBannerHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
    return image;
}

// The magazine's own: night blue to indigo with its covers, amber savings and a button.
void PaintSubscription(QPainter& p) {
    QLinearGradient ground(0, 0, kBannerWidth, kBannerHeight);
    ground.setColorAt(0, kNight);
    ground.setColorAt(0.55, kIndigo);
    ground.setColorAt(1, QColor(0x45, 0x2c, 0x8a));
    p.fillRect(0, 0, kBannerWidth, kBannerHeight, ground);
    // Both glows end in their own colour at alpha 0, so they melt into the ground without a
    // visible rim.
    QRadialGradient glow(QPointF(34, 30), 90);
    glow.setColorAt(0, QColor(0x2c, 0xc8, 0xe0, 110));
    glow.setColorAt(1, QColor(0x2c, 0xc8, 0xe0, 0));
    p.fillRect(0, 0, kBannerWidth, kBannerHeight, glow);
    QRadialGradient warm(QPointF(360, 30), 120);
    warm.setColorAt(0, QColor(0xf5, 0xaa, 0x2a, 60));
    warm.setColorAt(1, QColor(0xf5, 0xaa, 0x2a, 0));
    p.fillRect(0, 0, kBannerWidth, kBannerHeight, warm);
    PaintDiagonalLight(p, QColor(255, 255, 255, 9), 34, 12);

    PaintMagazineMark(p, QPointF(34, 30), 44);

    // The three lines of text share this left edge. The headline is given a width of 232 and so
    // has room up to x = 300, short of the badge placed at 332.
    const qreal left = 68;
    PaintText(p, QPointF(left, 17), QStringLiteral("ČASOPIS LUMORA · 12 BROJEVA S CD-OM"),
              BannerFont(9, QFont::Bold, QStringLiteral("Liberation Sans"), 1.2), kAmber);
    const QString headline = QStringLiteral("Pretplatite se na Lumoru");
    PaintText(p, QPointF(left, 38), headline, FittingFont(headline, 232, 21), Qt::white, QColor(0, 0, 0, 140));
    PaintText(p, QPointF(left, 52), QStringLiteral("Svaki broj na kućnu adresu, bez poštarine"),
              BannerFont(11, QFont::Normal), QColor(0x9c, 0xe6, 0xf2));

    PaintStarBadge(p, QPointF(332, 30), 25, QColor(0xff, 0xd8, 0x7a), QColor(0xe8, 0x8a, 0x10), QStringLiteral("30%"),
                   QStringLiteral("UŠTEDA"), kNight);
    // The button ends at x = 368 + 90 = 458, the right edge that the buttons of all four banners
    // share. A wider button has to start further left.
    PaintCallToAction(p, QRectF(368, 17, 90, 26), QColor(0xff, 0xc4, 0x52), QColor(0xe0, 0x8c, 0x12), kNight,
                      QStringLiteral("Pretplata"));
    PaintEdge(p, QColor(255, 255, 255, 50), QColor(0, 0, 0, 120));
}

// A security partner: deep green with a shield and a white button.
void PaintAntivirus(QPainter& p) {
    QLinearGradient ground(0, 0, kBannerWidth, kBannerHeight);
    ground.setColorAt(0, QColor(0x05, 0x2e, 0x1c));
    ground.setColorAt(0.5, QColor(0x0c, 0x63, 0x38));
    ground.setColorAt(1, QColor(0x1a, 0x96, 0x50));
    p.fillRect(0, 0, kBannerWidth, kBannerHeight, ground);
    // A honeycomb, fading in towards the right.
    p.save();
    // The gradient lies in banner coordinates, not in those of each cell, so one pen makes the
    // whole comb grow from invisible at the left to alpha 34 at the right.
    QLinearGradient fade(0, 0, kBannerWidth, 0);
    fade.setColorAt(0, QColor(255, 255, 255, 0));
    fade.setColorAt(0.45, QColor(255, 255, 255, 4));
    fade.setColorAt(1, QColor(255, 255, 255, 34));
    p.setPen(QPen(QBrush(fade), 1));
    p.setBrush(Qt::NoBrush);
    // The radius, from centre to corner, sets the whole grid. Cells with a corner at the top are r
    // * sqrt(3) wide, about 15.6, and their rows lie 1.5 * r = 13.5 apart, so neighbours share
    // their sides.
    const qreal r = 9;
    const qreal w = r * std::sqrt(3.0);
    for (int row = -1; row < 6; ++row)
        for (int col = -1; col < 30; ++col) {
            // Every other row moves right by half a cell, about 7.8, to sit in the gaps of the one
            // above. Row -1 is moved too, since -1 % 2 is -1 and counts as true. Starting at -1
            // covers the top and left borders with cut cells.
            const QPointF c(col * w + (row % 2 ? w / 2 : 0), row * r * 1.5);
            QPolygonF hex;
            for (int k = 0; k < 6; ++k) {
                // Corners are 60 degrees apart starting at 30, which puts one corner straight
                // above and one straight below the centre.
                const qreal a = M_PI / 3 * k + M_PI / 6;
                hex << c + QPointF(std::cos(a) * r, std::sin(a) * r);
            }
            p.drawPolygon(hex);
        }
    p.restore();
    QRadialGradient light(QPointF(30, 26), 80);
    light.setColorAt(0, QColor(0xb8, 0xff, 0xa0, 90));
    light.setColorAt(1, QColor(0xb8, 0xff, 0xa0, 0));
    p.fillRect(0, 0, kBannerWidth, kBannerHeight, light);

    PaintShieldMark(p, QRectF(13, 6, 38, 47));

    const qreal left = 64;
    PaintText(p, QPointF(left, 17), QStringLiteral("ANTIVIRUSNI ŠTIT 2004"),
              BannerFont(9, QFont::Bold, QStringLiteral("Liberation Sans"), 1.4), QColor(0xc6, 0xf2, 0x6a));
    const QString headline = QStringLiteral("Zaštitite svoje računalo");
    PaintText(p, QPointF(left, 38), headline, FittingFont(headline, 236, 21), Qt::white, QColor(0, 0, 0, 140));
    PaintText(p, QPointF(left, 52), QStringLiteral("Virusi, crvi i trojanci ostaju vani"),
              BannerFont(11, QFont::Normal), QColor(0xd4, 0xf4, 0xde));

    // Free for thirty days: a tag before the button.
    const QRectF tag(316, 19, 42, 22);
    // The tag reaches from x = 316 to 358, between the headline's room, which ends at 64 + 236 =
    // 300, and the button at 366.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc6, 0xf2, 0x6a));
    p.drawRoundedRect(tag, 4, 4);
    p.restore();
    const QFont tagBig = BannerFont(12, QFont::Black);
    const QFont tagSmall = BannerFont(7, QFont::Bold);
    // Both lines are centred by starting half their measured width left of the tag's middle, x =
    // 337. They stand at y = 30 and 38, inside the tag, which spans 19 to 41.
    PaintText(p, QPointF(tag.center().x() - TextWidth(tagBig, "30") / 2, tag.top() + 11), "30", tagBig,
              QColor(0x0b, 0x4a, 0x28));
    PaintText(p, QPointF(tag.center().x() - TextWidth(tagSmall, "DANA") / 2, tag.top() + 19), "DANA", tagSmall,
              QColor(0x0b, 0x4a, 0x28));

    PaintCallToAction(p, QRectF(366, 17, 92, 26), Qt::white, QColor(0xd2, 0xee, 0xda), QColor(0x0b, 0x5e, 0x32),
                      QStringLiteral("Isprobajte"));
    PaintEdge(p, QColor(255, 255, 255, 50), QColor(0, 0, 0, 120));
}

// A game partner, warm: a sunset over the sea with a galley under sail.
void PaintSeaEmpire(QPainter& p) {
    // Sky, sea, sun, islands and ship are all placed from this line, so the scene moves as a whole
    // when it changes. The texts and the button have coordinates of their own.
    constexpr qreal kHorizon = 45;
    QLinearGradient sky(0, 0, 0, kHorizon);
    sky.setColorAt(0, kIndigo);
    sky.setColorAt(0.45, QColor(0xa8, 0x2c, 0x5a));
    sky.setColorAt(0.8, QColor(0xeb, 0x6a, 0x2e));
    sky.setColorAt(1, QColor(0xf8, 0xb8, 0x40));
    p.fillRect(QRectF(0, 0, kBannerWidth, kHorizon), sky);
    QLinearGradient sea(0, kHorizon, 0, kBannerHeight);
    sea.setColorAt(0, QColor(0x7a, 0x24, 0x40));
    sea.setColorAt(1, QColor(0x1c, 0x0e, 0x2c));
    p.fillRect(QRectF(0, kHorizon, kBannerWidth, kBannerHeight - kHorizon), sea);

    const QPointF sun(112, kHorizon);
    // The glow is laid over sky and sea alike and before the sun's disc, which therefore keeps its
    // full colour.
    QRadialGradient glow(sun, 110);
    glow.setColorAt(0, QColor(0xff, 0xd8, 0x80, 170));
    glow.setColorAt(0.35, QColor(0xff, 0x9a, 0x40, 60));
    glow.setColorAt(1, QColor(0xff, 0x9a, 0x40, 0));
    p.fillRect(0, 0, kBannerWidth, kBannerHeight, glow);
    p.save();
    // The sun's centre lies on the horizon, so the clip cuts the disc in half: it shows from y =
    // 30 to 45 and nothing of it falls on the water.
    p.setClipRect(QRectF(0, 0, kBannerWidth, kHorizon));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xe6, 0xa0));
    p.drawEllipse(sun, 15, 15);
    p.restore();
    // The sun's path on the water.
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        // Seven streaks get narrower and fainter towards the viewer: the first is 32 wide at y =
        // 47 with alpha 170, the last 17.6 wide at y = 61.4 with alpha 50. Odd ones are shifted by
        // 3 for a ripple. From i = 9 on the alpha would be negative, which makes the colour
        // invalid.
        const qreal y = kHorizon + 2 + i * 2.4;
        const qreal half = 16 - i * 1.2;
        p.setBrush(QColor(0xff, 0xd0, 0x80, 170 - i * 20));
        p.drawRoundedRect(QRectF(sun.x() - half + (i % 2) * 3, y, half * 2, 1.2), 0.6, 0.6);
    }
    // Islands on the horizon.
    p.setBrush(QColor(0x4a, 0x16, 0x38));
    // Each island is an arc that starts and ends on the horizon; filling closes it along that
    // line. The pen is still off from the sun's path above.
    QPainterPath islands;
    islands.moveTo(150, kHorizon);
    islands.cubicTo(168, kHorizon - 9, 190, kHorizon - 7, 214, kHorizon);
    islands.moveTo(0, kHorizon);
    islands.cubicTo(8, kHorizon - 6, 22, kHorizon - 5, 34, kHorizon);
    p.drawPath(islands);
    p.restore();

    // The galley: hull, mast, two sails and the oars.
    p.save();
    // The ship is drawn for a waterline at y = 42 and shifted to the horizon, here by 3. Its hull,
    // from 39 to 47, so lies at 42 to 50 on the banner, partly in the water.
    p.translate(0, kHorizon - 42);
    const QColor hull(0x1c, 0x0a, 0x22);
    p.setPen(Qt::NoPen);
    p.setBrush(hull);
    QPainterPath ship;
    ship.moveTo(42, 39);
    ship.lineTo(92, 39);
    ship.cubicTo(90, 44, 84, 47, 76, 47);
    ship.lineTo(54, 47);
    ship.cubicTo(48, 47, 44, 44, 42, 39);
    p.drawPath(ship);
    // The masts come before the sails, which then cover their middle parts. Both reach down to the
    // deck at y = 39, so no gap shows above the hull.
    p.fillRect(QRectF(66, 9, 1.6, 31), hull);
    p.fillRect(QRectF(54, 17, 1.2, 22), hull);
    // Both sails are outlines in one path, the large one first, so that a single gradient and a
    // single clip serve them together.
    QPainterPath sails;
    sails.moveTo(58, 12);
    sails.cubicTo(70, 14, 80, 13, 82, 12);
    sails.cubicTo(79, 22, 80, 30, 82, 35);
    sails.cubicTo(74, 33, 64, 34, 58, 35);
    sails.cubicTo(61, 27, 61, 19, 58, 12);
    sails.moveTo(47, 20);
    sails.cubicTo(52, 21, 58, 21, 60, 20);
    sails.cubicTo(58, 26, 58, 31, 60, 36);
    sails.cubicTo(55, 35, 50, 35, 47, 36);
    sails.cubicTo(49, 30, 49, 25, 47, 20);
    QLinearGradient canvas(47, 12, 82, 36);
    canvas.setColorAt(0, QColor(0xff, 0xe8, 0xc0));
    canvas.setColorAt(1, QColor(0xd8, 0x8a, 0x5a));
    p.fillPath(sails, canvas);
    // A red band across the sails.
    p.save();
    // The band is one plain rectangle, wider than the sails, and the clip gives it their shape.
    // The inner save and restore drop the clip again but keep the ship's shift.
    p.setClipPath(sails);
    p.fillRect(QRectF(40, 22, 50, 4), QColor(0xb8, 0x20, 0x2a));
    p.restore();
    p.setPen(QPen(hull, 1));
    // The oars start inside the hull at y = 44 and end 3 further left at y = 51, so only the part
    // below the hull's bottom at 47 stands out against the sea.
    for (int i = 0; i < 6; ++i) p.drawLine(QPointF(52 + i * 6, 44), QPointF(49 + i * 6, 51));
    p.fillRect(QRectF(66, 7, 7, 3), QColor(0xf5, 0xaa, 0x2a));  // the pennant
    p.restore();

    const qreal left = 150;
    const QString headline = QStringLiteral("CARSTVO NA MORU");
    // The gradient runs in banner coordinates from y = 8 to 30, around the headline at 26. If the
    // headline moves up or down, the gradient has to move with it.
    QLinearGradient gold(0, 8, 0, 30);
    gold.setColorAt(0, QColor(0xff, 0xf4, 0xc4));
    gold.setColorAt(1, QColor(0xf5, 0xaa, 0x2a));
    PaintOutlinedText(p, QPointF(left, 26), headline,
                      FittingFont(headline, 206, 24, QFont::Bold, QStringLiteral("DejaVu Sans")), gold,
                      QColor(0x3a, 0x0a, 0x1e), 2.4);
    const QString line = QStringLiteral("Osvojite Jadran! Demo je na ovom CD-u");
    PaintText(p, QPointF(left + 1, 41), line, FittingFont(line, 202, 11), Qt::white, QColor(0x3a, 0x0a, 0x1e, 200));

    // The publisher's mark over the button, flush with its right edge.
    const QFont publisherFont = BannerFont(7, QFont::Bold, QStringLiteral("Liberation Sans"), 0.5);
    const QString publisher = QStringLiteral("JADRAN INTERACTIVE");
    // 458 is the right edge of the button below, 366 + 92. Measuring the name in its own font
    // keeps it flush when the text or the font changes, and the sail mark follows 7 to the left of
    // it.
    const qreal publisherLeft = 458 - TextWidth(publisherFont, publisher);
    PaintSailMark(p, QPointF(publisherLeft - 7, 10.5), 10, QColor(255, 255, 255, 220));
    PaintText(p, QPointF(publisherLeft, 14), publisher, publisherFont, QColor(255, 255, 255, 220));
    PaintCallToAction(p, QRectF(366, 23, 92, 25), QColor(0xff, 0x8a, 0x3a), QColor(0xc0, 0x26, 0x1e), Qt::white,
                      QStringLiteral("Saznajte više"));
    PaintEdge(p, QColor(255, 255, 255, 60), QColor(0, 0, 0, 120));
}

// An internet partner, light: white to cyan with flowing ribbons and speed lines.
void PaintBroadband(QPainter& p) {
    QLinearGradient ground(0, 0, kBannerWidth, 0);
    ground.setColorAt(0, Qt::white);
    ground.setColorAt(0.6, QColor(0xe4, 0xf7, 0xfb));
    ground.setColorAt(1, QColor(0xb4, 0xe8, 0xf3));
    p.fillRect(0, 0, kBannerWidth, kBannerHeight, ground);
    // Ribbons sweeping from the lower left to the right.
    for (int i = 0; i < 4; ++i) {
        QPainterPath ribbon;
        // Each ribbon follows its upper edge to the right and returns along the lower one. It
        // begins and ends 10 outside the banner, so its cut ends stay out of sight. The ribbons
        // fan out as i grows: at the right the first is 8 thick, the last 14.
        const qreal y0 = 64 + i * 4;
        ribbon.moveTo(-10, y0);
        ribbon.cubicTo(120, 40 - i * 6, 260, 78 + i * 3, kBannerWidth + 10, 22 + i * 9);
        ribbon.lineTo(kBannerWidth + 10, 30 + i * 11);
        ribbon.cubicTo(260, 86 + i * 3, 120, 50 - i * 6, -10, y0 + 8);
        ribbon.closeSubpath();
        QLinearGradient band(0, 0, kBannerWidth, 0);
        // Three ribbons are cyan and the last is indigo. All start invisible at the left; the cyan
        // ones reach alpha 80, 110 and 140 at 0.6 and 150 at the end, while the indigo one falls
        // from 90 to 60. Each stop keeps its own copy of the colour, so one variable can serve all
        // three.
        QColor c = i == 3 ? kIndigo : kCyan;
        c.setAlpha(0);
        band.setColorAt(0, c);
        c.setAlpha(i == 3 ? 90 : 80 + i * 30);
        band.setColorAt(0.6, c);
        c.setAlpha(i == 3 ? 60 : 150);
        band.setColorAt(1, c);
        p.fillPath(ribbon, band);
    }
    // A wave along the foot, deepening to the right.
    QPainterPath wave;
    wave.moveTo(150, kBannerHeight);
    wave.cubicTo(260, 58, 340, 44, kBannerWidth, 46);
    wave.lineTo(kBannerWidth, kBannerHeight);
    wave.closeSubpath();
    // Starts at x = 150 like the wave itself, so the thin tip of the wave is fully transparent and
    // has no visible beginning.
    QLinearGradient deep(150, 0, kBannerWidth, 0);
    deep.setColorAt(0, QColor(0x2c, 0xc8, 0xe0, 0));
    deep.setColorAt(0.5, QColor(0x2c, 0xc8, 0xe0, 150));
    deep.setColorAt(1, QColor(0x1a, 0x5c, 0xb0, 220));
    p.fillPath(wave, deep);
    // Speed lines behind the headline.
    p.save();
    p.setPen(Qt::NoPen);
    // Each entry is the left end, the top and the length of a streak; the first runs from x = 128
    // to 198 at y = 8.
    const qreal lines[][3] = {{128, 8, 70}, {170, 12, 110}, {140, 49, 60}, {230, 53, 90}};
    for (const auto& l : lines) {
        // Every streak needs a gradient of its own, from its left end to its right, so that each
        // fades in over its full length wherever it lies.
        QLinearGradient streak(l[0], 0, l[0] + l[2], 0);
        streak.setColorAt(0, QColor(0x2c, 0xc8, 0xe0, 0));
        streak.setColorAt(1, QColor(0x2c, 0xc8, 0xe0, 150));
        p.setBrush(streak);
        p.drawRoundedRect(QRectF(l[0], l[1], l[2], 2), 1, 1);
    }
    p.restore();

    PaintNetworkMark(p, QPointF(28, 30), 19);
    PaintText(p, QPointF(53, 31), QStringLiteral("mreža"), BannerFont(19, QFont::Black), kNight);
    PaintText(p, QPointF(54, 42), QStringLiteral("INTERNET"),
              BannerFont(7.5, QFont::Bold, QStringLiteral("Liberation Sans"), 1.6), QColor(0x0a, 0x8f, 0xb0));
    p.fillRect(QRectF(118, 10, 1, 40), QColor(0x0d, 0x1a, 0x33, 40));

    const qreal left = 130;
    const QString headline = QStringLiteral("Brzi internet bez čekanja");
    // The headline has room from 130 to 346, which leaves 10 before the button at 356.
    PaintText(p, QPointF(left, 30), headline, FittingFont(headline, 216, 20), kNight);
    const QFont subFont = BannerFont(11, QFont::Normal);
    // The line is in three pieces because the price has its own font and colour. Each piece starts
    // where the measured width of the one before it ends, so the spaces inside the first and last
    // pieces are the only gaps around the price.
    const QString from = QStringLiteral("ADSL već od ");
    const QString price = QStringLiteral("99 kn");
    const QString rest = QStringLiteral(" mjesečno");
    PaintText(p, QPointF(left, 46), from, subFont, QColor(0x1c, 0x3a, 0x5c));
    const QFont priceFont = BannerFont(13, QFont::Black);
    const qreal priceLeft = left + TextWidth(subFont, from);
    PaintText(p, QPointF(priceLeft, 46.5), price, priceFont, QColor(0xe0, 0x7a, 0x0a));
    PaintText(p, QPointF(priceLeft + TextWidth(priceFont, price), 46), rest, subFont, QColor(0x1c, 0x3a, 0x5c));

    PaintCallToAction(p, QRectF(356, 17, 102, 26), QColor(0x4a, 0xdc, 0xf0), QColor(0x0b, 0x8c, 0xb4), Qt::white,
                      QStringLiteral("Priključite se"));
    PaintEdge(p, QColor(255, 255, 255, 200), QColor(0x0d, 0x1a, 0x33, 70));
}

}  // namespace

// Paints all four anew on each call. WriteBanners writes the table rows and the strip in this
// order, so a row and its picture stay together. The figures in the hints, 30%, 30 days and 99 kn,
// are also painted into the pictures as separate text, so an offer has to be changed in both
// places.
std::vector<TSampleBanner> SampleBanners() {
    return {
        {QStringLiteral("Pretplatite se na Lumoru i uštedite 30%"), QStringLiteral("http://www.lumora.hr/pretplata"),
         4000, Paint(PaintSubscription)},
        {QStringLiteral("Antivirusni štit: isprobajte ga 30 dana besplatno"),
         QStringLiteral("http://www.stit.hr/proba"), 6000, Paint(PaintAntivirus)},
        {QStringLiteral("Carstvo na moru – demo nove strategije na ovom CD-u"),
         QStringLiteral("http://www.jadran-interactive.hr/carstvo"), 5000, Paint(PaintSeaEmpire)},
        {QStringLiteral("Brzi internet: ADSL od 99 kn mjesečno"), QStringLiteral("http://www.mreza.hr/adsl"), 15000,
         Paint(PaintBroadband)},
    };
}
