// Paints the designed pictures and writes them as PNG files:
//   make_artwork APP_FOLDER [VIEWS_FOLDER [ICON_FOLDER]]
// Into APP_FOLDER: banner.png (640 x 90, the title strip with its three symbols across the top),
// logo.png (150 x 55) and coolbg.png (58 x 390). Into VIEWS_FOLDER: the two content-panel
// backgrounds, the highlight bar, the scroller thumb and track piece, the uninstall markers and
// the install, exit and search glyphs. Into ICON_FOLDER: the desktop icon, as discbrowser.svg
// and as discbrowser-N.png at each size the desktop looks for. Run with QT_QPA_PLATFORM=offscreen.

#include "tools/artwork/AppIcon.h"
#include "tools/artwork/ArtworkPalette.h"
#include "tools/common/DiscPainting.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Title-strip geometry: the symbols sit exactly over the hot spots of the strip.
constexpr int kStripHeight = 16;
constexpr int kButtonWidth = 15;
constexpr int kButtonGap = 1;

void PaintBody(QPainter& p, const QRect& area, int imageWidth) {
    QLinearGradient body(0, 0, imageWidth, 0);
    body.setColorAt(0.0, kNight);
    body.setColorAt(1.0, kIndigo);
    p.fillRect(area, body);
    // Soft diagonal light across the body.
    p.save();
    p.setClipRect(area);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        QColor light(255, 255, 255, 6 + i * 2);
        const int x = 120 + i * 95;
        QPainterPath streak;
        streak.moveTo(x, area.top());
        streak.lineTo(x + 40, area.top());
        streak.lineTo(x - 30, area.bottom() + 1);
        streak.lineTo(x - 70, area.bottom() + 1);
        streak.closeSubpath();
        p.fillPath(streak, light);
    }
    p.restore();
}

void PaintButton(QPainter& p, int left, const QColor& top, const QColor& bottom, const QColor& edge) {
    const QRectF face(left + 0.5, 1.5, kButtonWidth - 1, 13);
    QLinearGradient fill(0, 1, 0, 15);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(face, 2.5, 2.5);
}

QImage Banner() {
    QImage image(640, 90, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintBody(p, QRect(0, kStripHeight, 640, 90 - kStripHeight), 640);

    // The slot where the rotating banners appear (468 x 60 at 163, 24).
    const QRectF slot(162.5, 23.5, 469, 61);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(QColor(255, 255, 255, 10));
    p.drawRoundedRect(slot, 3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.drawLine(QPointF(165, 85.5), QPointF(630, 85.5));
    QFont slogan(QStringLiteral("Liberation Sans"));
    slogan.setPixelSize(15);
    slogan.setItalic(true);
    p.setFont(slogan);
    p.setPen(QColor(255, 255, 255, 46));
    p.drawText(slot, Qt::AlignCenter, QStringLiteral("Programs, games and tools on one disc"));

    // The title strip.
    QLinearGradient strip(0, 0, 0, kStripHeight);
    strip.setColorAt(0, kStripTop);
    strip.setColorAt(1, kStripBottom);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, 640, kStripHeight), strip);
    p.fillRect(QRect(0, kStripHeight - 1, 640, 1), kEdge);
    p.setRenderHint(QPainter::Antialiasing);
    PaintDisc(p, QPointF(28.5, 7.5), 6);

    const int minimizeLeft = 640 - 3 * kButtonWidth - 2 * kButtonGap;   // 593
    const int maximizeLeft = minimizeLeft + kButtonWidth + kButtonGap;  // 609
    const int closeLeft = 640 - kButtonWidth;                           // 625
    PaintButton(p, minimizeLeft, QColor(0x34, 0x48, 0x70), QColor(0x1d, 0x2a, 0x46), kEdge);
    PaintButton(p, maximizeLeft, QColor(0x22, 0x2b, 0x3d), QColor(0x18, 0x1f, 0x2e), QColor(0x33, 0x3d, 0x52));
    PaintButton(p, closeLeft, QColor(0xc8, 0x3c, 0x3c), QColor(0x8c, 0x1e, 0x1e), QColor(0xe0, 0x70, 0x70));

    p.setRenderHint(QPainter::Antialiasing, false);
    // Minimise: a bar at the foot of the face.
    p.fillRect(QRect(minimizeLeft + 4, 10, 7, 2), Qt::white);
    // Maximise, greyed: a window outline without function.
    p.setPen(QColor(0x6b, 0x76, 0x8c));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(maximizeLeft + 4, 4, 6, 6));
    p.drawLine(maximizeLeft + 4, 5, maximizeLeft + 10, 5);
    // Close: a cross.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(closeLeft + 4.5, 4.5), QPointF(closeLeft + 10.5, 10.5));
    p.drawLine(QPointF(closeLeft + 10.5, 4.5), QPointF(closeLeft + 4.5, 10.5));
    return image;
}

QImage Logo() {
    // Painted over the same body as the banner behind it, so the logo blends into its place
    // (8, 24 on the banner).
    QImage image(150, 55, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-8, -24);
    PaintBody(p, QRect(8, 24, 150, 55), 640);
    p.translate(8, 24);

    PaintDisc(p, QPointF(25, 27.5), 21);

    QFont word(QStringLiteral("Liberation Sans"));
    word.setPixelSize(23);
    word.setBold(true);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(word);
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QPointF(54, 30), QStringLiteral("Lumora"));
    QLinearGradient ink(0, 10, 0, 30);
    ink.setColorAt(0, Qt::white);
    ink.setColorAt(1, QColor(0xbf, 0xe9, 0xf2));
    p.setPen(QPen(QBrush(ink), 1));
    p.drawText(QPointF(53, 29), QStringLiteral("Lumora"));

    p.fillRect(QRectF(54, 34, 84, 1.5), kAmber);
    QFont line(QStringLiteral("Liberation Sans"));
    line.setPixelSize(9);
    line.setBold(true);
    line.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    p.setFont(line);
    p.setPen(kCyan);
    p.drawText(QPointF(54, 47), QStringLiteral("SOFTWARE DISC"));
    return image;
}

QImage GroupPanel() {
    QImage image(58, 390, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 58, 0);
    fill.setColorAt(0.0, QColor(0x14, 0x24, 0x44));
    fill.setColorAt(0.55, QColor(0x1b, 0x2e, 0x55));
    fill.setColorAt(1.0, QColor(0x10, 0x1c, 0x36));
    p.fillRect(image.rect(), fill);
    // A fine groove pattern, lighter towards the top.
    for (int y = 3; y < 390; y += 4) {
        const int alpha = 14 - y * 10 / 390;
        p.fillRect(QRect(0, y, 58, 1), QColor(255, 255, 255, alpha));
    }
    QLinearGradient glow(0, 0, 0, 390);
    glow.setColorAt(0.0, QColor(0x2c, 0xc8, 0xe0, 60));
    glow.setColorAt(1.0, QColor(0x2c, 0xc8, 0xe0, 0));
    p.fillRect(QRect(0, 0, 58, 390), glow);
    p.fillRect(QRect(57, 0, 1, 390), kEdge);
    p.fillRect(QRect(0, 0, 58, 1), QColor(0x0a, 0x12, 0x22));
    return image;
}

// ---- The content panels -------------------------------------------------------------------
// The views paint their lists, highlight bar, thumbs and details over these pictures at fixed
// places, so the pictures keep those places plain and decorate around them.

constexpr int kPanelWidth = 582;
constexpr int kPanelHeight = 390;
const QColor kListBack(224, 227, 255);  // the colour the views fill their lists with
const QColor kCard(255, 255, 255);      // behind the details text: the panel's own colour
const QColor kSoftLine(205, 212, 227);
const QColor kKey(255, 0, 255);       // colour key of the glyphs and markers
const QColor kPad(0x2e, 0x2c, 0x68);  // the wells behind the flat buttons

// The scroller. The thumb slides over an 11-pixel column of the track that is the same on every
// row, so the track piece the views copy over the thumb's old place leaves no trace.
constexpr int kThumbWidth = 11;
constexpr int kThumbHeight = 93;
constexpr int kArrowZone = 14;
const QColor kTrackEdge(0x08, 0x10, 0x22);
const QColor kTrackGutter(0x10, 0x1c, 0x38);

QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// One column of the thumb's groove: darker towards its sides.
QColor TrackColumn(int column) {
    const double half = (kThumbWidth - 1) / 2.0;
    const double depth = std::abs(column - half) / half;
    return Mix(QColor(0x1e, 0x2f, 0x58), QColor(0x0c, 0x16, 0x2e), depth * depth);
}

QImage TrackPiece() {
    QImage piece(kThumbWidth, kThumbHeight, QImage::Format_RGB32);
    for (int x = 0; x < kThumbWidth; ++x)
        for (int y = 0; y < kThumbHeight; ++y) piece.setPixelColor(x, y, TrackColumn(x));
    return piece;
}

void PaintArrowCap(QPainter& p, const QRect& zone, bool up) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(zone).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient fill(0, zone.top(), 0, zone.bottom() + 1);
    fill.setColorAt(0, QColor(0x30, 0x46, 0x78));
    fill.setColorAt(1, QColor(0x1a, 0x28, 0x4c));
    p.setPen(QPen(kEdge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(face, 2.5, 2.5);
    const QPointF c = QRectF(zone).center() + QPointF(0.5, 0.5);
    const qreal tip = up ? -2.5 : 2.5;
    const QPolygonF arrow{c + QPointF(-3.5, -tip * 0.8), c + QPointF(3.5, -tip * 0.8), c + QPointF(0, tip)};
    p.setPen(Qt::NoPen);
    p.setBrush(kCyan);
    p.drawPolygon(arrow);
    p.restore();
}

// The track from column `left` to column `right` (both edge lines) and rows top to bottom, the
// thumb's column starting at thumbLeft. The up arrow sits in the upper arrow zone; the thumb
// travels down to the track's last row, so the down arrow sits just below the track, where the
// thumb never passes and the track piece never paints.
void PaintTrack(QImage& image, int left, int thumbLeft, int right, int top, int bottom) {
    for (int x = left; x <= right; ++x) {
        QColor colour = kTrackGutter;
        if (x == left || x == right)
            colour = kTrackEdge;
        else if (x >= thumbLeft && x < thumbLeft + kThumbWidth)
            colour = TrackColumn(x - thumbLeft);
        for (int y = top; y <= bottom; ++y) image.setPixelColor(x, y, colour);
    }
    QPainter p(&image);
    PaintArrowCap(p, QRect(left + 1, top, right - left - 1, kArrowZone), true);
    PaintArrowCap(p, QRect(left + 1, bottom + 1, right - left - 1, kArrowZone), false);
}

QLinearGradient NightToIndigo(qreal x1, qreal y1, qreal x2, qreal y2) {
    QLinearGradient g(x1, y1, x2, y2);
    g.setColorAt(0.0, kNight);
    g.setColorAt(1.0, kIndigo);
    return g;
}

// A well behind a flat button, so its glyph reads as a button on the dark ground.
void PaintButtonWell(QPainter& p, const QRect& button) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF well = QRectF(button).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(well.translated(0, 1), 6, 6);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(kPad);
    p.drawRoundedRect(well, 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 34), 1));
    p.drawLine(QPointF(well.left() + 6, well.top() + 1), QPointF(well.right() - 6, well.top() + 1));
    p.restore();
}

void PaintSmallText(QPainter& p, QPointF at, const QString& text, const QColor& colour, int size, bool bold,
                    qreal spacing = 0) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(size);
    font.setBold(bold);
    if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(at, text);
}

// The dark band along the foot of a panel, joined to the dock of the buttons on the right when
// there is one.
void PaintFooter(QPainter& p, const QRect& footer, const QRect& dock = QRect()) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ground;
    ground.addRect(footer);
    if (!dock.isNull()) {
        // Rounded at its top-left corner only: the other corners lie outside the panel.
        QPainterPath dockPath;
        dockPath.addRoundedRect(QRectF(dock).adjusted(0, 0, 12, 12), 10, 10);
        QPainterPath panel;
        panel.addRect(QRectF(0, 0, kPanelWidth, kPanelHeight));
        ground = ground.united(dockPath).intersected(panel);
    }
    p.fillPath(ground, NightToIndigo(0, 0, kPanelWidth, 0));
    p.setClipPath(ground);
    p.setPen(Qt::NoPen);
    const qreal top = ground.boundingRect().top();
    for (int i = 0; i < 5; ++i) {  // the banner's diagonal light, faintly
        const int x = 60 + i * 130;
        QPainterPath streak;
        streak.moveTo(x, top);
        streak.lineTo(x + 30, top);
        streak.lineTo(x - 60, kPanelHeight);
        streak.lineTo(x - 90, kPanelHeight);
        streak.closeSubpath();
        p.fillPath(streak, QColor(255, 255, 255, 7));
    }
    p.setClipping(false);
    p.strokePath(ground.translated(0.5, 0.5), QPen(kEdge, 1));
    p.restore();
}

QImage CategoryBackground() {
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    image.fill(kCard);
    {
        QPainter p(&image);
        // The tab strip (filled white by the view) between a dark seam and a soft rule.
        p.fillRect(QRect(0, 0, kPanelWidth, 2), NightToIndigo(0, 0, kPanelWidth, 0));
        p.fillRect(QRect(0, 21, kPanelWidth, 1), kSoftLine);
        p.fillRect(QRect(0, 22, kPanelWidth, 1), kEdge);
        p.fillRect(QRect(0, 23, 136, 342), kListBack);

        PaintFooter(p, QRect(0, 365, kPanelWidth, 25), QRect(514, 270, 68, 120));
        PaintSmallText(p, QPointF(10, 381), QStringLiteral("LUMORA"), kCyan, 9, true, 1.6);
        PaintSmallText(p, QPointF(162, 381), QStringLiteral("Dvostrukim klikom na program pokrećete instalaciju"),
                       QColor(0x9c, 0xae, 0xcc), 10, false);

        // Under the title: a rule with an amber lead.
        p.fillRect(QRect(160, 51, 148, 1), QColor(226, 230, 244));
        p.fillRect(QRect(160, 50, 30, 2), kAmber);

        // The picture's card, for a 150 x 100 picture at (320, 58); larger ones cover it.
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF card(316.5, 54.5, 157, 107);
        p.setPen(Qt::NoPen);
        for (int i = 3; i >= 1; --i) {
            p.setBrush(QColor(0x2a, 0x1f, 0x5c, 12 + (3 - i) * 8));
            p.drawRoundedRect(card.adjusted(-i + 2, -i + 2, i + 1, i + 1), 4, 4);
        }
        p.setPen(QPen(kSoftLine, 1));
        p.setBrush(kCard);
        p.drawRoundedRect(card, 3, 3);
        p.setRenderHint(QPainter::Antialiasing, false);

        // Between the description and the rows of facts.
        p.fillRect(QRect(160, 248, 346, 1), QColor(226, 230, 244));
        // A small marker before each fact's caption.
        for (int row : {256, 280, 296, 312, 336}) {
            p.fillRect(QRect(161, row + 5, 4, 4), kCyan);
            p.fillRect(QRect(161, row + 8, 4, 1), QColor(0x1f, 0x9a, 0xb0));
        }

        PaintButtonWell(p, QRect(523, 282, 50, 47));
        PaintButtonWell(p, QRect(523, 347, 49, 41));
    }
    PaintTrack(image, 136, 139, 150, 23, 364);
    return image;
}

QImage IndexBackground() {
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    image.fill(kListBack);
    {
        QPainter p(&image);
        // The column captions over the result list.
        QLinearGradient header(0, 0, 0, 23);
        header.setColorAt(0, QColor(0x1c, 0x2a, 0x50));
        header.setColorAt(1, kNight);
        p.fillRect(QRect(0, 0, 437, 23), header);
        p.fillRect(QRect(0, 23, 437, 1), QColor(0x1f, 0x8e, 0xa8));
        p.fillRect(QRect(0, 24, 437, 1), kTrackEdge);
        for (int x : {236, 376}) p.fillRect(QRect(x, 5, 1, 14), QColor(255, 255, 255, 40));
        const QColor caption(0xe4, 0xec, 0xf8);
        PaintSmallText(p, QPointF(2, 16), QStringLiteral("Naziv"), caption, 11, true);
        PaintSmallText(p, QPointF(240, 16), QStringLiteral("Kategorija"), caption, 11, true);
        PaintSmallText(p, QPointF(380, 16), QStringLiteral("CD"), caption, 11, true);

        // The filter column, where white captions and the boxes sit.
        p.fillRect(QRect(437, 0, 145, kPanelHeight), NightToIndigo(0, 0, 0, kPanelHeight));
        p.fillRect(QRect(436, 0, 1, kPanelHeight), kEdge);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 16), 7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(478, 344), 34, 34);  // a faint disc below the filters
        p.setPen(QPen(QColor(255, 255, 255, 12), 3));
        p.drawEllipse(QPointF(478, 344), 12, 12);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int y : {39, 95, 149, 205, 267}) {
            p.fillRect(QRect(443, y, 129, 1), QColor(255, 255, 255, 26));
            p.fillRect(QRect(443, y + 1, 129, 1), QColor(0, 0, 0, 40));
        }
        for (int y : {12, 44, 100, 153, 212}) p.fillRect(QRect(439, y + 3, 2, 10), kAmber);

        PaintFooter(p, QRect(0, 363, 437, 27));
        PaintSmallText(p, QPointF(10, 380), QStringLiteral("LUMORA"), kCyan, 9, true, 1.6);
        PaintSmallText(p, QPointF(96, 380), QStringLiteral("Odaberite uvjete pretrage i kliknite povećalo"),
                       QColor(0x9c, 0xae, 0xcc), 10, false);

        PaintButtonWell(p, QRect(523, 276, 50, 50));
        PaintButtonWell(p, QRect(523, 347, 49, 41));
    }
    PaintTrack(image, 421, 423, 436, 25, 362);
    return image;
}

// The selected program's bar: one even colour where the view writes the title with an opaque
// background taken from pixel (10, 10); only the outer two pixels are decorated.
QImage HighlightBar() {
    QImage image(136, 26, QImage::Format_RGB32);
    const QColor face(255, 236, 196);
    image.fill(face);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, 136, 1), kListBack);
    p.fillRect(QRect(0, 25, 136, 1), kListBack);
    p.fillRect(QRect(2, 2, 134, 1), QColor(255, 246, 226));
    p.fillRect(QRect(2, 23, 134, 1), QColor(250, 222, 170));
    p.fillRect(QRect(0, 1, 136, 1), QColor(0xe8, 0xa4, 0x3c));
    p.fillRect(QRect(0, 24, 136, 1), QColor(0xd0, 0x8a, 0x22));
    p.fillRect(QRect(135, 1, 1, 24), QColor(0xe8, 0xa4, 0x3c));
    p.fillRect(QRect(0, 1, 2, 24), kAmber);
    return image;
}

// The thumb: a rounded cyan rod with a grip, its corners showing the track it lies on.
QImage ScrollerThumb() {
    QImage image = TrackPiece();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient rod(0, 0, kThumbWidth, 0);
    rod.setColorAt(0.0, QColor(0x1c, 0x8e, 0xa8));
    rod.setColorAt(0.35, QColor(0x72, 0xe2, 0xf2));
    rod.setColorAt(1.0, QColor(0x16, 0x74, 0x8c));
    p.setPen(QPen(QColor(0x0b, 0x4a, 0x5c), 1));
    p.setBrush(rod);
    p.drawRoundedRect(QRectF(0.5, 0.5, kThumbWidth - 1, kThumbHeight - 1), 4.5, 4.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int middle = kThumbHeight / 2;
    for (int dy : {-4, 0, 4}) {
        p.fillRect(QRect(3, middle + dy - 1, 5, 1), QColor(0x0e, 0x5c, 0x70));
        p.fillRect(QRect(3, middle + dy, 5, 1), QColor(0xb8, 0xf4, 0xfb));
    }
    return image;
}

// A glyph or marker drawn with a colour key: painted smooth on a clear canvas, its soft edges
// then laid on the colour it will be seen on, every untouched pixel set to the key. The key
// therefore cuts it out without a pink fringe.
QImage KeyedGlyph(QSize size, const QColor& backdrop, const std::function<void(QPainter&)>& paint) {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
    }
    QImage glyph(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QColor c = canvas.pixelColor(x, y);
            if (c.alpha() < 40) {
                glyph.setPixelColor(x, y, kKey);
            } else {
                glyph.setPixelColor(x, y, Mix(backdrop, QColor(c.red(), c.green(), c.blue()), c.alphaF()));
            }
        }
    return glyph;
}

QImage UninstallMarker(bool on) {
    return KeyedGlyph(QSize(13, 13), kCard, [on](QPainter& p) {
        const QRectF box(1.5, 1.5, 10, 10);
        if (on) {
            QLinearGradient fill(0, 1, 0, 12);
            fill.setColorAt(0, QColor(0x4c, 0xc8, 0x64));
            fill.setColorAt(1, QColor(0x1e, 0x8a, 0x3a));
            p.setPen(QPen(QColor(0x14, 0x64, 0x2a), 1));
            p.setBrush(fill);
            p.drawRoundedRect(box, 2, 2);
            p.setPen(QPen(Qt::white, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF{QPointF(3.8, 6.6), QPointF(5.8, 8.7), QPointF(9.4, 4.2)});
        } else {
            p.setPen(QPen(QColor(0xa4, 0xaa, 0xbe), 1));
            p.setBrush(QColor(0xf1, 0xf2, 0xf7));
            p.drawRoundedRect(box, 2, 2);
            p.setPen(QPen(QColor(0xb8, 0xbd, 0xcc), 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4.5, 4.5), QPointF(8.5, 8.5));
            p.drawLine(QPointF(8.5, 4.5), QPointF(4.5, 8.5));
        }
    });
}

// Install: a disc with an amber arrow pointing down into it.
QImage InstallGlyph() {
    return KeyedGlyph(QSize(32, 33), kPad, [](QPainter& p) {
        PaintDisc(p, QPointF(14, 15), 12);
        QPainterPath arrow;
        arrow.moveTo(21, 10);
        arrow.lineTo(27, 10);
        arrow.lineTo(27, 20);
        arrow.lineTo(31, 20);
        arrow.lineTo(24, 29);
        arrow.lineTo(17, 20);
        arrow.lineTo(21, 20);
        arrow.closeSubpath();
        QLinearGradient fill(0, 10, 0, 29);
        fill.setColorAt(0, QColor(0xff, 0xd0, 0x70));
        fill.setColorAt(1, kAmber);
        p.setPen(QPen(QColor(0x6a, 0x3c, 0x08), 1.1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(fill);
        p.drawPath(arrow.translated(0.5, 0.5));
    });
}

// Exit: a red power button.
QImage ExitGlyph() {
    return KeyedGlyph(QSize(41, 40), kPad, [](QPainter& p) {
        const QPointF c(20.5, 20);
        QRadialGradient face(c - QPointF(4, 5), 18);
        face.setColorAt(0, QColor(0xf0, 0x6a, 0x5a));
        face.setColorAt(1, QColor(0xa0, 0x1e, 0x1e));
        p.setPen(QPen(QColor(0x5a, 0x0c, 0x0c), 1.2));
        p.setBrush(face);
        p.drawEllipse(c, 15, 15);
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - 13, c.y() - 13, 26, 26), 40 * 16, 100 * 16);
        QPen symbol(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap);
        p.setPen(symbol);
        p.drawArc(QRectF(c.x() - 7.5, c.y() - 6.5, 15, 15), 125 * 16, 290 * 16);
        p.drawLine(QPointF(c.x(), c.y() - 9), QPointF(c.x(), c.y() - 1));
    });
}

// Search: a magnifier with a cyan lens and an amber handle.
QImage SearchGlyph() {
    return KeyedGlyph(QSize(23, 22), kPad, [](QPainter& p) {
        p.setPen(QPen(QColor(0x6a, 0x3c, 0x08), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 14), QPointF(19.5, 19));
        p.setPen(QPen(kAmber, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 14), QPointF(19.5, 19));
        QRadialGradient glass(QPointF(7.5, 7), 7);
        glass.setColorAt(0, QColor(0xd8, 0xf8, 0xff));
        glass.setColorAt(1, QColor(0x2c, 0xc8, 0xe0, 200));
        p.setPen(QPen(QColor(0xf2, 0xf6, 0xff), 2.2));
        p.setBrush(glass);
        p.drawEllipse(QPointF(9, 9), 6.2, 6.2);
    });
}

// Writes each picture as 24-bit PNG; a keyed picture must carry the key where the views read it.
bool Save(const QImage& image, const QString& path, QPoint keyPixel = QPoint(-1, -1)) {
    if (keyPixel.x() >= 0 && image.pixelColor(keyPixel) != kKey) {
        std::fprintf(stderr, "%s: pixel (%d, %d) is not the colour key\n", qPrintable(path), keyPixel.x(),
                     keyPixel.y());
        return false;
    }
    return image.convertToFormat(QImage::Format_RGB32).save(path);
}

bool SaveViewArtwork(const QString& folder) {
    const QImage category = CategoryBackground();
    const QImage index = IndexBackground();
    const QImage piece = TrackPiece();
    // The one track piece must match both tracks under the thumb.
    const QImage trackPiece = piece.convertToFormat(category.format());
    if (category.copy(139, 37, kThumbWidth, kThumbHeight) != trackPiece ||
        index.copy(423, 39, kThumbWidth, kThumbHeight) != trackPiece) {
        std::fprintf(stderr, "the track piece does not match the panel tracks\n");
        return false;
    }
    const auto bottomLeft = [](const QImage& image) { return QPoint(0, image.height() - 1); };
    const QImage on = UninstallMarker(true), off = UninstallMarker(false);
    const QImage install = InstallGlyph(), exit = ExitGlyph(), search = SearchGlyph();
    return Save(category, folder + "/catback.png") && Save(index, folder + "/indback.png") &&
           Save(HighlightBar(), folder + "/prghi.png") && Save(ScrollerThumb(), folder + "/scroller.png") &&
           Save(piece, folder + "/scrollerbg.png") && Save(on, folder + "/uninstall_on.png", bottomLeft(on)) &&
           Save(off, folder + "/uninstall_off.png", bottomLeft(off)) &&
           Save(install, folder + "/install.png", bottomLeft(install)) &&
           Save(exit, folder + "/exit.png", bottomLeft(exit)) &&
           Save(search, folder + "/search.png", bottomLeft(search));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: make_artwork APP_FOLDER [VIEWS_FOLDER [ICON_FOLDER]]\n");
        return 2;
    }
    const QString appFolder = QString::fromLocal8Bit(argv[1]);
    bool ok = Banner().save(appFolder + "/banner.png") && Logo().save(appFolder + "/logo.png") &&
              GroupPanel().save(appFolder + "/coolbg.png");
    if (!ok) std::fprintf(stderr, "cannot write into %s\n", argv[1]);
    if (ok && argc >= 3) {
        ok = SaveViewArtwork(QString::fromLocal8Bit(argv[2]));
        if (!ok) std::fprintf(stderr, "cannot write the view artwork into %s\n", argv[2]);
    }
    if (ok && argc == 4) {
        ok = SaveAppIcons(QString::fromLocal8Bit(argv[3]));
        if (!ok) std::fprintf(stderr, "cannot write the icons into %s\n", argv[3]);
    }
    return ok ? 0 : 1;
}
