/*
 * Paints the sample pictures with QPainter: small icons for program groups, and 150 by 100 mock
 * screenshots that carry a program's title. GroupIcon maps an icon kind to one painter function
 * and hands that function to KeyedIcon. ProgramShot seeds one TSampleRandom, takes the main hue
 * from it first, then passes painter, generator and hue to the scene painter for the kind. The
 * generator goes by reference, so its state is shared down the call chain, and an added or removed
 * draw changes what follows it. Scenes are built from back to front, and the shared helpers for
 * fitted titles and small captions serve the scenes.
 */
#include "tools/sample/SamplePictures.h"

#include "tools/common/DiscPainting.h"
#include "tools/common/IconPainting.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>

// The generator has no state but state_, which moves on by a fixed step before it is mixed into
// the result. A copy of the object would therefore repeat the numbers of the original, which is
// why the painters take it by reference.
std::uint64_t TSampleRandom::Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Both ends are included: Between(120, 255) takes the remainder by 136, which is 0 to 135, and
// adds 120. The caller must keep high at or above low, since high = low - 1 would divide by zero.
// The span is computed in int and has to fit there.
int TSampleRandom::Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
}

// The top 53 bits are what a double holds exactly, so the quotient lies from 0 up to but not
// including 1. Chance(0) is therefore never true and Chance(1) always is. One number is used up
// whatever the answer.
bool TSampleRandom::Chance(double chance) {
    return static_cast<double>(Next() >> 11) / static_cast<double>(1ULL << 53) < chance;
}

namespace {

QFont Sans(qreal pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// The largest bold font from maxPixels down whose lines all fit the box.
QFont FittingFont(const QStringList& lines, const QSizeF& box, int maxPixels) {
    // Sizes are tried one by one down to 8 and the first that fits wins. Widths are measured with
    // the font actually found, so a substituted family still fits.
    for (int size = maxPixels; size > 7; --size) {
        const QFont font = Sans(size, true);
        const QFontMetricsF metrics(font);
        // The height is one metrics.height() per line, the same spacing PaintTitle uses, with two
        // pixels of tolerance.
        bool fits = metrics.height() * lines.size() <= box.height() + 2;
        for (const QString& line : lines) fits = fits && metrics.horizontalAdvance(line) <= box.width();
        if (fits) return font;
    }
    // Size 7 is the floor and is returned unmeasured, so a very long title may still run out of
    // its box. It is also the answer when maxPixels is 7 or less.
    return Sans(7, true);
}

// The title on one line, or broken in two at the blank nearest its middle when one line would
// have to be much smaller.
QStringList TitleLines(const QString& title, const QSizeF& box, int maxPixels, QFont& font) {
    // The font is an output: on return it is the one that belongs to the returned lines, so the
    // caller must measure and draw with it.
    font = FittingFont({title}, box, maxPixels);
    int middle = -1;
    // Finds the blank nearest the middle; with two equally near, the strict comparison keeps the
    // earlier. In "Moj mali svijet", 15 characters long, the middle is 7, the blanks are at 3 and
    // 8, and 8 wins, giving "Moj mali" and "svijet".
    for (int i = 0; i < title.size(); ++i)
        if (title[i] == ' ' && (middle < 0 || std::abs(i - title.size() / 2) < std::abs(middle - title.size() / 2)))
            middle = i;
    // One line is kept when there is no blank, or when it reaches three quarters of the wanted
    // size in whole pixels. For maxPixels 17 that is 51 / 4 = 12, so 12 or more stays on one line.
    if (middle < 0 || font.pixelSize() >= maxPixels * 3 / 4) return {title};
    const QStringList two{title.left(middle), title.mid(middle + 1)};
    const QFont twoFont = FittingFont(two, box, maxPixels);
    // Two lines have to share the height of the box, so in a low box they may gain nothing. They
    // are used only if the letters really become larger.
    if (twoFont.pixelSize() <= font.pixelSize()) return {title};
    font = twoFont;
    return two;
}

// A title in a box with a dark outline, so it reads on any picture.
void PaintTitle(QPainter& p, const QRectF& box, const QString& title, const QColor& ink, int maxPixels,
                int flags = Qt::AlignCenter) {
    QFont font;
    // TitleLines sets the font, so the metrics below have to be made after this call.
    const QStringList lines = TitleLines(title, box.size(), maxPixels, font);
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.height();
    // The y here is a text baseline, not the top of the line, hence the added ascent. Without a
    // vertical centre or bottom flag this start stays and the title sits at the top.
    qreal y = box.top() + metrics.ascent();
    // The spare height is halved above the block: a box 26 high with one line of 20 moves it down
    // by 3. A block taller than the box gives a negative shift and sticks out equally above and
    // below.
    if (flags & Qt::AlignVCenter)
        y += (box.height() - lineHeight * lines.size()) / 2;
    else if (flags & Qt::AlignBottom)
        y = box.bottom() - lineHeight * lines.size() + metrics.ascent();
    // The lines are gathered in one path so that the outline of every line is drawn before any
    // fill; otherwise the outline of the second line could darken the first.
    QPainterPath path;
    for (const QString& line : lines) {
        qreal x = box.left();
        const qreal w = metrics.horizontalAdvance(line);
        if (flags & Qt::AlignHCenter)
            x += (box.width() - w) / 2;
        else if (flags & Qt::AlignRight)
            x = box.right() - w;
        path.addText(x, y, font, line);
        y += lineHeight;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the letter edges, so about 1.1 of its 2.2 lies outside. The fill
    // that follows covers the inner half, and so has to come second.
    p.strokePath(path, QPen(QColor(0, 0, 0, 150), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, ink);
    p.restore();
}

// The point is the left end of the baseline, not a corner of a box. The text is neither fitted nor
// cut, and the painter keeps the font and pen set here, so callers set their own pen before
// drawing on.
void PaintSmall(QPainter& p, QPointF at, const QString& text, const QColor& ink, qreal pixels, bool bold = false) {
    p.setFont(Sans(pixels, bold));
    p.setPen(ink);
    p.drawText(at, text);
}

// ---- Group icons ---------------------------------------------------------------------------

void PaintJoystick(QPainter& p) {
    QLinearGradient base(0, 24, 0, 37);
    base.setColorAt(0, QColor(0x6a, 0x74, 0x96));
    base.setColorAt(1, QColor(0x2a, 0x30, 0x4a));
    p.setPen(QPen(QColor(0x10, 0x14, 0x24), 1.2));
    p.setBrush(base);
    p.drawRoundedRect(QRectF(4.5, 25.5, 31, 11), 5, 5);
    p.setBrush(QColor(0x8a, 0x94, 0xb4));
    p.drawEllipse(QPointF(18, 27.5), 6, 2.5);
    // The stick is one line drawn twice, dark at 4.6 wide and then light at 2.6, which leaves a
    // dark edge of 1 on both sides. The ball comes later and hides its upper end.
    p.setPen(QPen(QColor(0x10, 0x14, 0x24), 4.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 27), QPointF(14, 11));
    p.setPen(QPen(QColor(0xc8, 0xd0, 0xe0), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 27), QPointF(14, 11));
    // The gradient is centred up and to the left of the ball itself, at (11.5, 6.5) against (13.5,
    // 9), which makes the light seem to come from there.
    QRadialGradient ball(QPointF(11.5, 6.5), 8);
    ball.setColorAt(0, QColor(0xff, 0x9a, 0x8a));
    ball.setColorAt(1, QColor(0xc0, 0x20, 0x20));
    p.setPen(QPen(QColor(0x50, 0x08, 0x08), 1));
    p.setBrush(ball);
    p.drawEllipse(QPointF(13.5, 9), 6, 6);
    p.setBrush(QColor(0xf5, 0xaa, 0x2a));
    p.setPen(QPen(QColor(0x6a, 0x3c, 0x08), 1));
    p.drawEllipse(QPointF(29, 29.5), 2.8, 2.2);
}

void PaintWrench(QPainter& p) {
    // A screwdriver behind, a wrench in front, crossed.
    p.save();
    // The origin moves to the middle of the icon first, so the turn is about that point and the
    // tool can be described upright around (0, 0). Its gradient turns with it.
    p.translate(20, 20);
    p.rotate(45);
    p.setPen(QPen(QColor(0x30, 0x38, 0x50), 1));
    p.setBrush(QColor(0xc8, 0xd2, 0xe2));
    p.drawRect(QRectF(-1.5, -17, 3, 16));
    QLinearGradient grip(-4, 0, 4, 0);
    grip.setColorAt(0, QColor(0xff, 0xc8, 0x5a));
    grip.setColorAt(1, QColor(0xc8, 0x7a, 0x10));
    p.setPen(QPen(QColor(0x6a, 0x3c, 0x08), 1));
    p.setBrush(grip);
    // The grip starts at -2 while the blade ends at -1, so the grip, drawn later, hides the joint.
    p.drawRoundedRect(QRectF(-4, -2, 8, 18), 3, 3);
    p.restore();

    // The wrench needs the plain coordinates that the restore above brought back; on top of the
    // first turn, -45 would cancel 45 and both tools would point the same way.
    p.save();
    p.translate(20, 20);
    p.rotate(-45);
    QPainterPath wrench;
    wrench.addRoundedRect(QRectF(-3, -8, 6, 24), 3, 3);
    QPainterPath head;
    head.addEllipse(QPointF(0, -12), 8, 8);
    // The cut runs from -22, above the top of the head at -20, down to the centre of the head at
    // -12. That opens the jaw at the top and leaves two prongs.
    QPainterPath jaw;
    jaw.addRect(QRectF(-3, -22, 6, 10));
    // Uniting shaft and head first gives one outline, so the pen draws no seam between them. The
    // shaft begins at -8, below the end of the cut, and is not touched by it.
    wrench = wrench.united(head).subtracted(jaw);
    QLinearGradient steel(-8, 0, 8, 0);
    steel.setColorAt(0, QColor(0xf0, 0xf4, 0xfa));
    steel.setColorAt(0.5, QColor(0xa8, 0xb6, 0xcc));
    steel.setColorAt(1, QColor(0x6c, 0x7a, 0x96));
    p.setPen(QPen(QColor(0x1a, 0x22, 0x38), 1.2));
    p.setBrush(steel);
    p.drawPath(wrench);
    p.restore();
}

void PaintGlobe(QPainter& p) {
    const QPointF c(20, 20);
    QRadialGradient ocean(c - QPointF(5, 6), 20);
    ocean.setColorAt(0, QColor(0x8a, 0xe0, 0xff));
    ocean.setColorAt(0.6, QColor(0x1e, 0x8c, 0xd8));
    ocean.setColorAt(1, QColor(0x0c, 0x3c, 0x8a));
    p.setPen(QPen(QColor(0x06, 0x1c, 0x44), 1.2));
    p.setBrush(ocean);
    p.drawEllipse(c, 16, 16);
    p.save();
    QPainterPath clip;
    // The clip radius is the globe's 16 less half of the 1.2 wide rim, 15.4, so land and grid
    // lines cannot paint over the rim.
    clip.addEllipse(c, 15.4, 15.4);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4c, 0xc0, 0x5a));
    QPainterPath land;
    land.moveTo(9, 10);
    land.cubicTo(14, 6, 20, 8, 19, 13);
    land.cubicTo(18, 17, 13, 16, 14, 21);
    land.cubicTo(15, 26, 11, 29, 8, 25);
    land.cubicTo(5, 20, 5, 13, 9, 10);
    land.moveTo(24, 18);
    land.cubicTo(29, 16, 34, 20, 33, 25);
    land.cubicTo(32, 31, 26, 33, 25, 28);
    land.cubicTo(24, 24, 21, 21, 24, 18);
    land.moveTo(23, 6);
    land.cubicTo(27, 5, 31, 8, 29, 10);
    land.cubicTo(26, 11, 22, 9, 23, 6);
    p.drawPath(land);
    p.setPen(QPen(QColor(255, 255, 255, 80), 0.8));
    // The brush must be off before the narrow ellipse, a meridian, or it would be filled with the
    // colour of the land.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 7, 16);
    p.drawLine(QPointF(4, 20), QPointF(36, 20));
    p.drawLine(QPointF(6, 13), QPointF(34, 13));
    p.drawLine(QPointF(6, 27), QPointF(34, 27));
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.2));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. This
    // glint starts at 100 degrees and spans 60, ending at 160, in the upper left.
    p.drawArc(QRectF(8, 8, 24, 24), 100 * 16, 60 * 16);
}

void PaintMusic(QPainter& p) {
    // Two beamed notes.
    const QColor ink(0xf5, 0xaa, 0x2a);
    const QColor edge(0x5a, 0x30, 0x04);
    QPainterPath notes;
    notes.addRect(QRectF(14, 8, 2.6, 22));
    notes.addRect(QRectF(30, 5, 2.6, 22));
    // The beam runs from 14 to 32.6, the outer edges of the two stems: the right stem starts at 30
    // and is 2.6 wide.
    QPainterPath beam;
    beam.moveTo(14, 8);
    beam.lineTo(32.6, 3);
    beam.lineTo(32.6, 9);
    beam.lineTo(14, 14);
    beam.closeSubpath();
    notes = notes.united(beam);
    for (const QPointF head : {QPointF(11, 31), QPointF(27, 28)}) {
        QPainterPath h;
        h.addEllipse(head, 5.6, 4.2);
        // The transform calls apply to points in reverse order: the head is moved to the origin,
        // turned by -22 degrees, which lifts its right side, and moved back. Uniting it with the
        // stems leaves one outline and lets the gradient run over the whole shape.
        notes =
            notes.united(QTransform().translate(head.x(), head.y()).rotate(-22).translate(-head.x(), -head.y()).map(h));
    }
    QLinearGradient fill(0, 3, 0, 36);
    fill.setColorAt(0, QColor(0xff, 0xd8, 0x80));
    fill.setColorAt(1, ink);
    p.setPen(QPen(edge, 1.2));
    p.setBrush(fill);
    p.drawPath(notes);
}

void PaintBook(QPainter& p) {
    QLinearGradient cover(0, 8, 0, 36);
    cover.setColorAt(0, QColor(0x6a, 0x50, 0xc8));
    cover.setColorAt(1, QColor(0x2a, 0x1f, 0x5c));
    p.setPen(QPen(QColor(0x14, 0x0c, 0x30), 1.2));
    p.setBrush(cover);
    QPainterPath back;
    back.moveTo(2.5, 11);
    back.quadTo(11, 7, 20, 11);
    back.quadTo(29, 7, 37.5, 11);
    back.lineTo(37.5, 34);
    back.quadTo(29, 30, 20, 34);
    back.quadTo(11, 30, 2.5, 34);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xfb, 0xf6, 0xe8));
    p.setPen(QPen(QColor(0x8a, 0x80, 0x6a), 0.9));
    // One description serves both pages: side mirrors the x offsets about the spine at 20, so the
    // outer edges fall at 4.5 and 35.5.
    for (int side : {-1, 1}) {
        QPainterPath page;
        const qreal outer = 20 + side * 15.5;
        page.moveTo(20, 10);
        page.quadTo(20 + side * 8, 5.5, outer, 8.5);
        page.lineTo(outer, 31);
        page.quadTo(20 + side * 8, 28, 20, 32);
        page.closeSubpath();
        p.drawPath(page);
        // The pen for the text lines is set inside save and restore, because the second page needs
        // the page outline pen again.
        p.save();
        p.setPen(QPen(QColor(0x9a, 0xa4, 0xc0), 0.9));
        for (int line = 0; line < 4; ++line) {
            const qreal y = 13.5 + line * 4;
            p.drawLine(QPointF(20 + side * 3.5, y + 0.5), QPointF(20 + side * 13, y - 1));
        }
        p.restore();
    }
    // The spine is drawn last so that it covers the inner edges of both pages.
    p.setPen(QPen(QColor(0xf5, 0xaa, 0x2a), 1.6));
    p.drawLine(QPointF(20, 10), QPointF(20, 32));
}

void PaintMagnifier(QPainter& p) {
    PaintDisc(p, QPointF(15, 15), 12.5);
    p.setPen(QPen(QColor(0x3a, 0x1e, 0x04), 7.5, Qt::SolidLine, Qt::RoundCap));
    // The handle starts about 7.8 from the lens centre at (23, 22), inside the radius of 9, so no
    // gap shows between them.
    p.drawLine(QPointF(28, 28), QPointF(36, 36));
    p.setPen(QPen(QColor(0xf5, 0xaa, 0x2a), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(28, 28), QPointF(36, 36));
    // The glass is partly transparent, with alpha from 150 to 170, so the disc painted before it
    // shows through. It has to stay after the disc and the handle.
    QRadialGradient glass(QPointF(20, 19), 10);
    glass.setColorAt(0, QColor(0xe0, 0xfa, 0xff, 150));
    glass.setColorAt(1, QColor(0x2c, 0xc8, 0xe0, 170));
    p.setPen(QPen(QColor(0xf2, 0xf6, 0xff), 2.8));
    p.setBrush(glass);
    p.drawEllipse(QPointF(23, 22), 9, 9);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(17, 16, 12, 12), 100 * 16, 70 * 16);
}

// ---- Program pictures ----------------------------------------------------------------------

constexpr int kShotWidth = 150;
// Many positions in the painters below are plain numbers laid out for 150 by 100, such as the star
// range 0 to 149. A change of these two constants has to be carried through to them.
constexpr int kShotHeight = 100;

void PaintSpace(QPainter& p, TSampleRandom& random, int hue) {
    QLinearGradient sky(0, 0, 0, kShotHeight);
    sky.setColorAt(0, Hue(hue + 200, 200, 40));
    sky.setColorAt(1, Hue(hue + 240, 180, 90));
    p.fillRect(0, 0, kShotWidth, kShotHeight, sky);
    for (int i = 0; i < 60; ++i) {
        // Red and green vary together while blue stays at 255, so dimmer stars look bluer.
        const int v = random.Between(120, 255);
        p.fillRect(random.Between(0, 149), random.Between(0, 99), 1, 1, QColor(v, v, 255));
    }
    p.setRenderHint(QPainter::Antialiasing);
    // The light is centred 10 up and left of the planet's own centre. The far edge is thus 10 + 24
    // = 34 away, past the gradient radius of 30, and its last part keeps the dark end colour.
    QRadialGradient planet(QPointF(112, 26), 30);
    planet.setColorAt(0, Hue(hue, 120, 250));
    planet.setColorAt(1, Hue(hue + 20, 230, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(planet);
    p.drawEllipse(QPointF(120, 32), 24, 24);
    p.setPen(QPen(Hue(hue + 40, 80, 230), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(120, 32), 36, 8);
    // The player's ship, its shot and a wave of enemies.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QColor(0x2c, 0xc8, 0xe0));
    p.drawPolygon(QPolygonF{QPointF(24, 52), QPointF(42, 58), QPointF(24, 64), QPointF(28, 58)});
    p.setPen(QPen(QColor(0xf5, 0xaa, 0x2a), 1.5));
    p.drawLine(QPointF(44, 58), QPointF(70, 58));
    // The four enemies stand at x 84, 98, 112 and 126 and alternate between y 44 and 60. The first
    // begins at 79.5, clear of the shot that ends at 70.
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(Hue(hue + 120, 200, 240));
        p.drawEllipse(QPointF(84 + i * 14, 44 + (i % 2) * 16), 4.5, 3.5);
    }
}

void PaintHills(QPainter& p, TSampleRandom& random, int hue) {
    QLinearGradient sky(0, 0, 0, kShotHeight);
    sky.setColorAt(0, Hue(hue + 190, 150, 230));
    sky.setColorAt(1, Hue(hue + 170, 60, 255));
    p.fillRect(0, 0, kShotWidth, kShotHeight, sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 150));
    p.drawEllipse(QPointF(random.Between(20, 130), 22), 10, 10);
    // The layers go from far to near, with base lines at 50, 63 and 76 and brightness 170, 135 and
    // 100, so each nearer one covers the foot of the one behind.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        const int base = 50 + layer * 13;
        hill.moveTo(0, kShotHeight);
        hill.lineTo(0, base);
        // Six arcs of 25 span the width exactly. A quadratic curve rises only half as far as its
        // control point, so a control point 4 to 18 above the base gives bumps of about 2 to 9.
        for (int x = 0; x < kShotWidth; x += 25) hill.quadTo(x + 12, base - random.Between(4, 18), x + 25, base);
        hill.lineTo(kShotWidth, kShotHeight);
        p.setBrush(Hue(hue + 90 + layer * 10, 160, 170 - layer * 35));
        p.drawPath(hill);
    }
    // The hero on a ledge, and coins to collect.
    p.setBrush(QColor(0xf5, 0xaa, 0x2a));
    p.setPen(QPen(QColor(0x5a, 0x30, 0x04), 1));
    p.drawRoundedRect(QRectF(40, 52, 10, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(47, 56), 2, 2);
    p.setBrush(QColor(255, 214, 64));
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(70 + i * 13, 40 - (i % 2) * 6), 3, 3);
}

void PaintBoard(QPainter& p, TSampleRandom& random, int hue) {
    p.fillRect(0, 0, kShotWidth, kShotHeight, Hue(hue + 220, 120, 60));
    p.setRenderHint(QPainter::Antialiasing);
    const int cell = 9;
    // Eight cells of 9 make 72, centred across the picture: 39 + 36 = 75. The border of 2 begins
    // at y 9, right below the score line that PaintGame adds.
    const QRectF board(39, 11, 8 * cell, 8 * cell);
    p.fillRect(board.adjusted(-2, -2, 2, 2), Hue(hue, 100, 90));
    // Drawn once before the loops, so the whole board is of one sort.
    const bool pieces = random.Chance(0.5);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const QRectF tile(board.left() + col * cell, board.top() + row * cell, cell, cell);
            if (pieces) {  // a chequered board with pieces in play
                p.fillRect(tile, (row + col) % 2 ? Hue(hue, 60, 220) : Hue(hue, 90, 150));
                if (random.Chance(0.3)) {
                    p.setPen(QPen(QColor(0, 0, 0, 120), 0.8));
                    p.setBrush(random.Chance(0.5) ? QColor(0xf5, 0xaa, 0x2a) : QColor(0xf4, 0xf6, 0xfa));
                    p.drawEllipse(tile.center(), 3.2, 3.2);
                }
            } else {  // coloured stones to match
                p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
                // Six hues 60 apart go once round the colour circle, starting from the picture's
                // own hue.
                p.setBrush(Hue(hue + 60 * random.Between(0, 5), 190, 235));
                p.drawRoundedRect(tile.adjusted(0.8, 0.8, -0.8, -0.8), 2, 2);
            }
        }
}

// A strategy map: islands on a sea under a grid, with towns and armies of two colours.
void PaintMap(QPainter& p, TSampleRandom& random, int hue) {
    p.fillRect(0, 0, kShotWidth, kShotHeight, QColor(0x2a, 0x6c, 0xa8));
    p.setRenderHint(QPainter::Antialiasing);
    for (int island = 0; island < 3; ++island) {
        // The centres start at x 25, 73 and 121 and shift by up to 6 sideways and 14 up or down.
        // Coasts may pass the picture's edge and are cut off there.
        const QPointF centre(25 + island * 48 + random.Between(-6, 6), 45 + random.Between(-14, 14));
        QPainterPath coast;
        // Ten points, 36 degrees apart, go once round the centre, so however the radius varies the
        // coast does not cross itself. The factor 0.8 flattens the island as if seen at a slant.
        for (int k = 0; k < 10; ++k) {
            const double angle = k * 2 * M_PI / 10;
            const double radius = random.Between(14, 26);
            const QPointF point = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius * 0.8);
            if (k == 0)
                coast.moveTo(point);
            else
                coast.lineTo(point);
        }
        coast.closeSubpath();
        p.setPen(QPen(QColor(0xe8, 0xd8, 0xa0), 2));
        // The remainder holds the land between 80 and 139 whatever the main hue: 300 gives 80 and
        // 359 gives 139.
        p.setBrush(Hue(hue % 60 + 80, 130, 150));
        p.drawPath(coast);
    }
    p.setPen(QPen(QColor(255, 255, 255, 36), 0.8));
    for (int x = 0; x < kShotWidth; x += 12) p.drawLine(x, 0, x, kShotHeight);
    for (int y = 0; y < kShotHeight; y += 12) p.drawLine(0, y, kShotWidth, y);
    for (int unit = 0; unit < 7; ++unit) {
        // The y range keeps units below the score line: the mast rises 4 above the square, so its
        // highest tip is at 14, under the strip that ends at 9.
        const QPointF at(random.Between(10, 140), random.Between(18, 74));
        p.setPen(QPen(Qt::white, 0.8));
        p.setBrush(unit % 2 ? QColor(0xd8, 0x34, 0x34) : QColor(0xf5, 0xaa, 0x2a));
        p.drawRect(QRectF(at, QSizeF(5, 5)));
        p.drawLine(at + QPointF(2.5, 0), at + QPointF(2.5, -4));
    }
}

// Only Board and Map have a scene of their own; any other kind gets space or hills by one extra
// draw. The score, the lives and the title are painted over the scene, so they must come after it.
void PaintGame(QPainter& p, const TSampleProgram& program, TShotKind kind, TSampleRandom& random, int hue) {
    if (kind == TShotKind::Board)
        PaintBoard(p, random, hue);
    else if (kind == TShotKind::Map)
        PaintMap(p, random, hue);
    else if (random.Chance(0.5))
        PaintSpace(p, random, hue);
    else
        PaintHills(p, random, hue);
    // The scene painters leave antialiasing on, so it is switched off for the score strip and on
    // again for the round lives.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The score line along the top.
    p.fillRect(0, 0, kShotWidth, 9, QColor(0, 0, 0, 120));
    // The score is padded with zeros to six digits: a draw of 7 gives 350, shown as 000350. The
    // largest, 999 * 50 = 49950, still fits.
    const QString score = kind == TShotKind::Map
                              ? QStringLiteral("ZLATO %1").arg(random.Between(20, 990) * 10)
                              : QStringLiteral("BODOVI %1").arg(random.Between(1, 999) * 50, 6, 10, QChar('0'));
    PaintSmall(p, QPointF(3, 7.5), score, QColor(0xff, 0xe0, 0x90), 7, true);
    p.setRenderHint(QPainter::Antialiasing);
    for (int life = 0; life < 3; ++life) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe8, 0x40, 0x40));
        p.drawEllipse(QPointF(128 + life * 8, 4.5), 2.6, 2.6);
    }
    PaintTitle(p, QRectF(4, 72, 142, 26), program.Title, QColor(0xff, 0xe6, 0x9a), 17);
}

// A desktop window with the program's name in its title bar.
QRectF PaintWindowFrame(QPainter& p, const QString& title, int hue, const QRectF& frame) {
    p.setPen(QPen(QColor(0x10, 0x20, 0x40), 1));
    p.setBrush(QColor(0xec, 0xe9, 0xe2));
    p.drawRect(frame);
    QLinearGradient bar(0, frame.top(), 0, frame.top() + 11);
    bar.setColorAt(0, Hue(hue, 140, 250));
    bar.setColorAt(1, Hue(hue, 220, 170));
    p.fillRect(QRectF(frame.left() + 1, frame.top() + 1, frame.width() - 1, 11), bar);
    // The title is not shortened here. The three buttons are painted afterwards, so a long one
    // disappears beneath them.
    PaintSmall(p, QPointF(frame.left() + 4, frame.top() + 9.5), title, Qt::white, 8, true);
    // The buttons are counted from the right edge, so number 0, the red one, is the outermost.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(frame.right() - 9 - i * 8, frame.top() + 3, 6, 6),
                   i == 0 ? QColor(0xd8, 0x40, 0x30) : Hue(hue, 80, 240));
    // Returns the area below the title bar, inside the border. The frame of PaintToolWindow, 139
    // by 89 at (5.5, 5.5), gives 138 by 77 at (6.5, 17.5).
    return QRectF(frame.left() + 1, frame.top() + 12, frame.width() - 1, frame.height() - 12);
}

void PaintToolWindow(QPainter& p, const TSampleProgram& program, TSampleRandom& random, int hue) {
    QLinearGradient desk(0, 0, kShotWidth, kShotHeight);
    desk.setColorAt(0, Hue(hue + 180, 120, 170));
    desk.setColorAt(1, Hue(hue + 210, 160, 90));
    p.fillRect(0, 0, kShotWidth, kShotHeight, desk);
    const QRectF body = PaintWindowFrame(p, program.Title, hue, QRectF(5.5, 5.5, 139, 89));
    // Menu and tool bar.
    PaintSmall(p, QPointF(body.left() + 3, body.top() + 7), QStringLiteral("Datoteka  Uredi  Pogled  Pomoć"),
               QColor(0x30, 0x30, 0x30), 6);
    for (int i = 0; i < 6; ++i)
        p.fillRect(QRectF(body.left() + 3 + i * 10, body.top() + 10, 8, 7), Hue(hue + i * 50, 150, 220));
    // Leaves 20 at the top for the menu and tool bar and 10 at the bottom for the status text.
    // With the body above this is 134 by 47, the room the three variants are laid out for.
    const QRectF content(body.left() + 2, body.top() + 20, body.width() - 4, body.height() - 30);
    p.fillRect(content, Qt::white);
    const int variant = random.Between(0, 2);
    if (variant == 0) {  // folders on the left, a list on the right
        p.fillRect(QRectF(content.left(), content.top(), 38, content.height()), QColor(0xf3, 0xf5, 0xfa));
        // The remainder by 3 indents the folders by 0, 3 and 6 in turn, which gives the look of a
        // tree.
        for (int i = 0; i < 6; ++i) {
            p.fillRect(QRectF(content.left() + 3 + (i % 3) * 3, content.top() + 3 + i * 7, 5, 4),
                       QColor(0xf0, 0xc0, 0x40));
            p.fillRect(QRectF(content.left() + 10 + (i % 3) * 3, content.top() + 4 + i * 7, 16, 2),
                       QColor(0x70, 0x78, 0x88));
        }
        for (int row = 0; row < 7; ++row) {
            const qreal y = content.top() + 2 + row * 6.5;
            // The mark of the selected row has to be filled before the bars that stand for its
            // text, or it would cover them.
            if (row == 2) p.fillRect(QRectF(content.left() + 40, y - 1, content.width() - 41, 6), Hue(hue, 70, 250));
            // The longest name ends at 43 + 50 = 93 from the left, short of the second column,
            // which starts at 134 - 22 = 112.
            p.fillRect(QRectF(content.left() + 43, y + 1, random.Between(24, 50), 2), QColor(0x40, 0x48, 0x58));
            p.fillRect(QRectF(content.right() - 22, y + 1, 16, 2), QColor(0x98, 0xa0, 0xb0));
        }
    } else if (variant == 1) {  // a job in progress
        PaintSmall(p, QPointF(content.left() + 6, content.top() + 12), QStringLiteral("Provjera u tijeku..."),
                   QColor(0x30, 0x30, 0x30), 8);
        // One draw feeds both the bar and the text, so they agree: 50 percent would fill 61 of the
        // track's 122.
        const int percent = random.Between(35, 90);
        const QRectF track(content.left() + 6, content.top() + 18, content.width() - 12, 8);
        p.fillRect(track, QColor(0xe0, 0xe4, 0xec));
        p.fillRect(QRectF(track.left(), track.top(), track.width() * percent / 100, track.height()),
                   Hue(hue + 100, 180, 200));
        PaintSmall(p, QPointF(content.left() + 6, content.top() + 37), QStringLiteral("%1 % gotovo").arg(percent),
                   QColor(0x50, 0x58, 0x68), 7);
        p.fillRect(QRectF(content.right() - 40, content.bottom() - 11, 34, 9), QColor(0xd8, 0xdc, 0xe4));
        PaintSmall(p, QPointF(content.right() - 34, content.bottom() - 4), QStringLiteral("Odustani"),
                   QColor(0x20, 0x20, 0x20), 6);
    } else {  // a bar chart of use
        for (int i = 0; i < 9; ++i) {
            // With the content 47 high the bars are 6 to 41 tall. The tallest stands 3 above the
            // bottom and so ends 3 below the top.
            const int h = random.Between(6, static_cast<int>(content.height()) - 6);
            p.fillRect(QRectF(content.left() + 6 + i * 14, content.bottom() - 3 - h, 10, h),
                       Hue(hue + i * 18, 160, 210));
        }
        p.fillRect(QRectF(content.left() + 3, content.bottom() - 3, content.width() - 6, 1), QColor(0x70, 0x70, 0x70));
    }
    PaintSmall(p, QPointF(body.left() + 3, body.bottom() - 2), QStringLiteral("Spremno"), QColor(0x40, 0x40, 0x40), 6);
}

void PaintWebPage(QPainter& p, const TSampleProgram& program, TSampleRandom& random, int hue) {
    p.fillRect(0, 0, kShotWidth, kShotHeight, QColor(0xe8, 0xea, 0xf0));
    QLinearGradient chrome(0, 0, 0, 14);
    chrome.setColorAt(0, QColor(0xf4, 0xf5, 0xf8));
    chrome.setColorAt(1, QColor(0xc8, 0xcc, 0xd6));
    p.fillRect(0, 0, kShotWidth, 14, chrome);
    p.setPen(QPen(QColor(0x60, 0x68, 0x80), 0.8));
    p.setBrush(QColor(0x4a, 0x8a, 0xd8));
    p.drawEllipse(QPointF(6, 7), 3.5, 3.5);
    p.drawEllipse(QPointF(15, 7), 3.5, 3.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(22.5, 2.5, 124, 9));
    // A program without a site is shown as a page served from the local machine.
    const QString address =
        program.Site.isEmpty() ? QStringLiteral("http://localhost/") : "http://www." + program.Site + "/";
    PaintSmall(p, QPointF(25, 10), address, QColor(0x30, 0x30, 0x30), 7);
    // The page: a banner with the title, a menu column and paragraphs.
    QLinearGradient banner(0, 15, kShotWidth, 40);
    banner.setColorAt(0, Hue(hue, 200, 160));
    banner.setColorAt(1, Hue(hue + 40, 160, 220));
    p.fillRect(0, 15, kShotWidth, 28, banner);
    PaintTitle(p, QRectF(6, 17, 138, 24), program.Title, Qt::white, 15, Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(0, 43, kShotWidth, 57, Qt::white);
    for (int i = 0; i < 5; ++i) p.fillRect(QRectF(6, 49 + i * 9, 30, 5), Hue(hue, 40, 235));
    for (int line = 0; line < 6; ++line)
        p.fillRect(QRectF(44, 49 + line * 7, random.Between(50, 98), 3), QColor(0x9a, 0xa0, 0xae));
    // In object mode the coordinates are fractions of the filled shape, so 0 to 1 covers the full
    // height of the photo. In the default mode the gradient would end at y 1 and the photo would
    // be one flat colour. The photo is filled after the text lines and covers the ends of the long
    // ones.
    QLinearGradient photo(0, 0, 0, 1);
    photo.setCoordinateMode(QGradient::ObjectMode);
    photo.setColorAt(0, Hue(hue + 180, 120, 230));
    photo.setColorAt(1, Hue(hue + 200, 160, 140));
    p.fillRect(QRectF(104, 50, 40, 28), photo);
    p.fillRect(QRectF(6, 92, 138, 1), QColor(0xd0, 0xd4, 0xdc));
}

void PaintPlayer(QPainter& p, const TSampleProgram& program, TSampleRandom& random, int hue) {
    QLinearGradient skin(0, 0, 0, kShotHeight);
    skin.setColorAt(0, QColor(0x34, 0x3a, 0x4e));
    skin.setColorAt(1, QColor(0x12, 0x14, 0x1e));
    p.fillRect(0, 0, kShotWidth, kShotHeight, skin);
    const QRectF screen(6, 24, 138, 48);
    p.fillRect(screen, QColor(0x05, 0x0a, 0x14));
    for (int i = 0; i < 23; ++i) {
        const int h = random.Between(4, 44);
        // Each bar gets a gradient of its own height, so short and tall bars both run through the
        // two colours.
        QLinearGradient bar(0, screen.bottom() - h, 0, screen.bottom());
        bar.setColorAt(0, Hue(hue + 60, 200, 255));
        bar.setColorAt(1, Hue(hue, 220, 170));
        p.fillRect(QRectF(screen.left() + 3 + i * 6, screen.bottom() - 2 - h, 4, h), bar);
    }
    PaintTitle(p, QRectF(6, 3, 138, 19), program.Title, Hue(hue + 60, 90, 255), 14, Qt::AlignLeft | Qt::AlignVCenter);
    // Seek bar, time and the buttons.
    p.fillRect(QRectF(6, 77, 138, 3), QColor(0x50, 0x56, 0x6a));
    // The played length is at most 120 of the bar's 138. The time shown is drawn separately and is
    // not derived from it; its seconds start at 10 so that they need no leading zero.
    const int played = random.Between(20, 120);
    p.fillRect(QRectF(6, 77, played, 3), Hue(hue + 60, 180, 240));
    PaintSmall(p, QPointF(110, 94), QStringLiteral("0%1:%2").arg(random.Between(1, 4)).arg(random.Between(10, 59)),
               QColor(0xc8, 0xd0, 0xe0), 9, true);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(0x80, 0x88, 0xa0), 1));
        p.setBrush(QColor(0x28, 0x2c, 0x3c));
        p.drawEllipse(QPointF(15 + i * 17, 89), 7, 7);
    }
    // The signs go on top of the buttons centred at x 15, 32 and 49: the triangle for play in the
    // middle, the square for stop at the left and the two bars for pause at the right.
    p.setPen(Qt::NoPen);
    p.setBrush(Hue(hue + 60, 150, 255));
    p.drawPolygon(QPolygonF{QPointF(29, 85), QPointF(36, 89), QPointF(29, 93)});
    p.drawRect(QRectF(12, 86, 6, 6));
    p.drawRect(QRectF(46, 86, 2, 6));
    p.drawRect(QRectF(50, 86, 2, 6));
}

void PaintVideoFrame(QPainter& p, const TSampleProgram& program, TSampleRandom& random, int hue) {
    p.fillRect(0, 0, kShotWidth, kShotHeight, QColor(0x10, 0x10, 0x14));
    const QRectF frame(4, 4, 142, 72);
    QLinearGradient sky(0, frame.top(), 0, frame.bottom());
    sky.setColorAt(0, Hue(hue + 20, 160, 250));
    sky.setColorAt(0.6, Hue(hue + 340, 120, 255));
    sky.setColorAt(1, Hue(hue + 260, 160, 120));
    p.fillRect(frame, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 200));
    // The sun is painted before the land, so a peak may hide its lower part.
    p.drawEllipse(QPointF(random.Between(30, 120), 48), 9, 9);
    QPainterPath land;
    land.moveTo(frame.left(), frame.bottom());
    land.lineTo(frame.left(), 56);
    for (int x = 4; x < 146; x += 20) land.lineTo(x + 10, 56 - random.Between(0, 14));
    land.lineTo(frame.right(), 58);
    land.lineTo(frame.right(), frame.bottom());
    p.setBrush(Hue(hue + 250, 120, 60));
    p.drawPath(land);
    PaintTitle(p, frame.adjusted(4, 4, -4, -4), program.Title, Qt::white, 15, Qt::AlignHCenter | Qt::AlignTop);
    // A time line of clips.
    for (int i = 0; i < 6; ++i) p.fillRect(QRectF(4 + i * 24, 82, 22, 13), Hue(hue + i * 30, 140, 200));
    // The position marker comes after the clips and reaches 3 beyond them above and below, from 79
    // to 98 against 82 to 95.
    p.fillRect(QRectF(4 + random.Between(10, 130), 79, 1.5, 19), QColor(0xf5, 0xaa, 0x2a));
}

void PaintCanvas(QPainter& p, const TSampleProgram& program, TSampleRandom& random, int hue) {
    p.fillRect(0, 0, kShotWidth, kShotHeight, QColor(0x5a, 0x60, 0x70));
    // Tool column and palette.
    p.fillRect(0, 0, 16, kShotHeight, QColor(0xd8, 0xdc, 0xe4));
    // The third tool is highlighted as the chosen one.
    for (int i = 0; i < 8; ++i)
        p.fillRect(QRectF(3, 4 + i * 11, 10, 9), i == 2 ? QColor(0xf5, 0xaa, 0x2a) : QColor(0xb0, 0xb6, 0xc4));
    // The palette steps by 30 from 0 to 330, a full colour circle that does not depend on the
    // picture's hue.
    for (int i = 0; i < 12; ++i) p.fillRect(QRectF(20 + i * 10, 90, 9, 8), Hue(i * 30, 200, 230));
    const QRectF canvas(22, 6, 122, 80);
    p.fillRect(canvas, Qt::white);
    p.save();
    // Shapes may reach past the canvas: a centre at 140 with a radius of 22 ends at 162, while the
    // canvas ends at 144. The clip keeps them off the tools and the palette until the restore
    // below.
    p.setClipRect(canvas);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 5; ++i) {
        QColor c = Hue(hue + i * 45, 170, 235);
        // The alpha lets overlapping shapes show through one another.
        c.setAlpha(190);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const QPointF centre(random.Between(30, 140), random.Between(12, 80));
        // Odd shapes are ellipses around the point; for the even ones the same point is the top
        // left corner of a rectangle.
        if (i % 2)
            p.drawEllipse(centre, random.Between(8, 22), random.Between(8, 22));
        else
            p.drawRoundedRect(QRectF(centre, QSizeF(random.Between(16, 40), random.Between(12, 30))), 4, 4);
    }
    p.setPen(QPen(QColor(0x20, 0x20, 0x30), 2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath stroke;
    stroke.moveTo(30, 70);
    stroke.cubicTo(60, random.Between(10, 40), 90, random.Between(60, 90), 138, 30);
    p.setBrush(Qt::NoBrush);
    p.drawPath(stroke);
    p.restore();
    PaintTitle(p, canvas.adjusted(4, 0, -4, -4), program.Title, Qt::white, 14, Qt::AlignHCenter | Qt::AlignBottom);
}

// The cover of the box, painted flat and then laid onto the box's front in perspective.
QImage BoxCover(const TSampleProgram& program, TSampleRandom& random, int hue) {
    // The cover is about twice the size at which it is seen, since the box front is 58 wide and at
    // most 85 high. A new QImage has undefined pixels, so the opaque fill of the whole cover has
    // to come first.
    QImage cover(120, 150, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&cover);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 120, 150);
    fill.setColorAt(0, Hue(hue, 190, 230));
    fill.setColorAt(1, Hue(hue + 50, 220, 110));
    p.fillRect(cover.rect(), fill);
    p.setPen(Qt::NoPen);
    // Circles grow from radius 18 to 45 while their alpha rises from 26 to 50, so the larger ones
    // are also the clearer.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(255, 255, 255, 26 + i * 8));
        p.drawEllipse(QPointF(random.Between(0, 120), random.Between(40, 120)), 18 + i * 9, 18 + i * 9);
    }
    p.fillRect(QRectF(0, 0, 120, 18), QColor(0, 0, 0, 70));
    PaintSmall(p, QPointF(6, 13), program.Vendor, Qt::white, 10, true);
    PaintTitle(p, QRectF(6, 36, 108, 60), program.Title, Qt::white, 24, Qt::AlignHCenter | Qt::AlignVCenter);
    p.fillRect(QRectF(0, 124, 120, 26), QColor(0x0d, 0x1a, 0x33, 200));
    PaintSmall(p, QPointF(8, 142), QStringLiteral("CD-ROM"), QColor(0xf5, 0xaa, 0x2a), 13, true);
    PaintDisc(p, QPointF(102, 137), 9);
    return cover;
}

void PaintBox(QPainter& p, const TSampleProgram& program, TSampleRandom& random, int hue) {
    QLinearGradient studio(0, 0, 0, kShotHeight);
    studio.setColorAt(0, Qt::white);
    studio.setColorAt(1, Hue(hue + 180, 30, 225));
    p.fillRect(0, 0, kShotWidth, kShotHeight, studio);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shadow(QPointF(78, 93), 50);
    shadow.setColorAt(0, QColor(0, 0, 0, 70));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(78, 93), 56, 7);
    // The disc is painted before the box so that the box hides its left part and it seems to stand
    // behind.
    PaintDisc(p, QPointF(112, 56), 28);

    // The three faces share corners: front and side meet along x 92, and the top uses the upper
    // edges of both. A corner that is moved has to be moved in each face that has it, or a gap
    // opens.
    const QPolygonF front{QPointF(34, 10), QPointF(92, 15), QPointF(92, 92), QPointF(34, 95)};
    const QPolygonF side{QPointF(92, 15), QPointF(106, 9), QPointF(106, 86), QPointF(92, 92)};
    const QPolygonF top{QPointF(34, 10), QPointF(49, 5), QPointF(106, 9), QPointF(92, 15)};
    p.setBrush(Hue(hue + 50, 220, 80));
    p.drawPolygon(side);
    p.setBrush(Hue(hue, 160, 245));
    p.drawPolygon(top);
    const QImage cover = BoxCover(program, random, hue);
    QTransform toFront;
    // The corners must be listed in the same order as those of front, clockwise from the top left,
    // because they are matched by position: the cover's (120, 150) lands on (92, 92). Another
    // order would turn or mirror the cover.
    const QPolygonF flat{QPointF(0, 0), QPointF(cover.width(), 0), QPointF(cover.width(), cover.height()),
                         QPointF(0, cover.height())};
    // The call returns false when no such mapping exists; the cover is then left out and the
    // outlines are still drawn.
    if (QTransform::quadToQuad(flat, front, toFront)) {
        p.save();
        // The mapping replaces the painter's transform, so the restore is needed before the
        // outlines, which are given in picture coordinates.
        p.setTransform(toFront);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(0, 0, cover);
        p.restore();
    }
    p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
    p.setBrush(Qt::NoBrush);
    // The outlines go on last, over the edges of the stretched cover.
    p.drawPolygon(front);
    p.drawPolygon(side);
}

}  // namespace

// A new icon kind needs a case here. A value without one falls through to the end and yields a
// null image.
QImage GroupIcon(TIconKind kind) {
    switch (kind) {
        case TIconKind::Joystick: return KeyedIcon(PaintJoystick);
        case TIconKind::Wrench: return KeyedIcon(PaintWrench);
        case TIconKind::Globe: return KeyedIcon(PaintGlobe);
        case TIconKind::Music: return KeyedIcon(PaintMusic);
        case TIconKind::Book: return KeyedIcon(PaintBook);
        case TIconKind::Magnifier: return KeyedIcon(PaintMagnifier);
    }
    return {};
}

QImage ProgramShot(const TSampleProgram& program, TShotKind kind, std::uint64_t seed) {
    // The pixels of a new QImage are undefined, so every scene painter begins by filling the full
    // 150 by 100. A painter for a new kind has to do the same.
    QImage shot(kShotWidth, kShotHeight, QImage::Format_RGB32);
    TSampleRandom random(seed);
    // The main hue is the first draw, before any scene detail. The painters add offsets to it
    // without wrapping, for example 359 + 340 = 699 in PaintVideoFrame, so Hue has to accept
    // values beyond 359.
    const int hue = random.Between(0, 359);
    QPainter p(&shot);
    switch (kind) {
        // The three game kinds share PaintGame, which takes the kind along to choose the scene and
        // the wording of the score line.
        case TShotKind::Arcade:
        case TShotKind::Board:
        case TShotKind::Map: PaintGame(p, program, kind, random, hue); break;
        case TShotKind::ToolWindow: PaintToolWindow(p, program, random, hue); break;
        case TShotKind::WebPage: PaintWebPage(p, program, random, hue); break;
        case TShotKind::Player: PaintPlayer(p, program, random, hue); break;
        case TShotKind::VideoFrame: PaintVideoFrame(p, program, random, hue); break;
        case TShotKind::Paint: PaintCanvas(p, program, random, hue); break;
        case TShotKind::Box: PaintBox(p, program, random, hue); break;
    }
    return shot;
}
