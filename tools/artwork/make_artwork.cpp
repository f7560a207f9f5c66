// Paints the designed pictures of the main window and writes them as PNG files:
//   make_artwork OUTPUT_FOLDER
// banner.png (640 x 90, the title strip with its three symbols across the top), logo.png
// (150 x 55) and coolbg.png (58 x 390). Run with QT_QPA_PLATFORM=offscreen.

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// The palette: night blue to indigo, with a cyan and an amber accent.
const QColor kNight(0x0d, 0x1a, 0x33);
const QColor kIndigo(0x2a, 0x1f, 0x5c);
const QColor kStripTop(0x07, 0x0d, 0x1a);
const QColor kStripBottom(0x16, 0x22, 0x3b);
const QColor kEdge(0x3b, 0x5a, 0x8c);
// GroupPanel's glow spells out the same red, green and blue again with its own alpha, so a change
// here reaches the logo's lower line but not the glow.
const QColor kCyan(0x2c, 0xc8, 0xe0);
const QColor kAmber(0xf5, 0xaa, 0x2a);

// Title-strip geometry: the symbols sit exactly over the hot spots of the strip.
constexpr int kStripHeight = 16;
// The symbols are placed for this width: offsets 4 to 10 take 7 of the 15 columns and leave 4 free
// on each side.
constexpr int kButtonWidth = 15;
constexpr int kButtonGap = 1;

// The gradient spans imageWidth, not the area, so a part painted alone gets the colours it has in
// the whole picture. Logo relies on this for its 150 pixels out of 640.
void PaintBody(QPainter& p, const QRect& area, int imageWidth) {
    QLinearGradient body(0, 0, imageWidth, 0);
    body.setColorAt(0.0, kNight);
    body.setColorAt(1.0, kIndigo);
    p.fillRect(area, body);
    // Soft diagonal light across the body.
    p.save();
    // The clip has to end with the restore below, or the title strip that Banner paints above the
    // body would be cut away.
    p.setClipRect(area);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        QColor light(255, 255, 255, 6 + i * 2);
        const int x = 120 + i * 95;
        QPainterPath streak;
        streak.moveTo(x, area.top());
        streak.lineTo(x + 40, area.top());
        // QRect::bottom() is the last row inside, so the added 1 carries the streak to the lower
        // edge: the banner's body has top 16 and height 74, which gives 89 + 1 = 90.
        streak.lineTo(x - 30, area.bottom() + 1);
        streak.lineTo(x - 70, area.bottom() + 1);
        streak.closeSubpath();
        p.fillPath(streak, light);
    }
    p.restore();
}

// The highlight lies up and left of the centre. The farthest point of the rim is about 1.42 radii
// away from it, so a gradient of 1.4 radii shades nearly the whole face. The painter's pen and
// brush are left changed, so callers set their own afterwards.
void PaintDisc(QPainter& p, QPointF centre, qreal radius) {
    QRadialGradient silver(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    silver.setColorAt(0.0, QColor(0xf4, 0xf7, 0xfb));
    silver.setColorAt(0.6, QColor(0xb8, 0xc4, 0xd6));
    silver.setColorAt(1.0, QColor(0x7d, 0x8c, 0xa6));
    p.setPen(QPen(QColor(0x1a, 0x26, 0x40), 1));
    p.setBrush(silver);
    p.drawEllipse(centre, radius, radius);
    // The rainbow sheen of a pressed disc.
    QConicalGradient sheen(centre, 30);
    // The stops run counter-clockwise from 30 degrees, so the colours fill 0.32 of a turn and end
    // at about 145 degrees. From there to 1.00 both stops have alpha 0, which leaves the rest of
    // the silver bare.
    sheen.setColorAt(0.00, QColor(255, 80, 80, 0));
    sheen.setColorAt(0.08, QColor(255, 170, 60, 110));
    sheen.setColorAt(0.16, QColor(80, 220, 120, 110));
    sheen.setColorAt(0.24, QColor(60, 140, 255, 110));
    sheen.setColorAt(0.32, QColor(180, 80, 255, 0));
    sheen.setColorAt(1.00, QColor(255, 80, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(centre, radius - 1, radius - 1);
    p.setBrush(QColor(0xd8, 0xe0, 0xea));
    p.setPen(QPen(QColor(0x8a, 0x98, 0xb0), 1));
    p.drawEllipse(centre, radius * 0.32, radius * 0.32);
    p.setBrush(kNight);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, radius * 0.14, radius * 0.14);
}

// With a pen one pixel wide, coordinates ending in .5 put the border on whole pixels. The face
// takes the columns left to left + 14 and the rows 1 to 14, clear of the strip's edge line in row
// 15.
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
    // The frame runs just outside the banners: its sides fall on columns 162 and 631 and on rows
    // 23 and 84, which leaves exactly 468 x 60 pixels within.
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
    // Radius 6 and half the pen reach from y 1 to 14, so the disc stays above the edge line in row
    // 15.
    PaintDisc(p, QPointF(28.5, 7.5), 6);

    const int minimizeLeft = 640 - 3 * kButtonWidth - 2 * kButtonGap;  // 593
    const int maximizeLeft = minimizeLeft + kButtonWidth + kButtonGap;  // 609
    const int closeLeft = 640 - kButtonWidth;                           // 625
    PaintButton(p, minimizeLeft, QColor(0x34, 0x48, 0x70), QColor(0x1d, 0x2a, 0x46), kEdge);
    PaintButton(p, maximizeLeft, QColor(0x22, 0x2b, 0x3d), QColor(0x18, 0x1f, 0x2e),
                QColor(0x33, 0x3d, 0x52));
    PaintButton(p, closeLeft, QColor(0xc8, 0x3c, 0x3c), QColor(0x8c, 0x1e, 0x1e),
                QColor(0xe0, 0x70, 0x70));

    // Unsmoothed, the bar and the outline fill whole pixels; only the slanted cross needs
    // smoothing again.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Minimise: a bar at the foot of the face.
    p.fillRect(QRect(minimizeLeft + 4, 10, 7, 2), Qt::white);
    // Maximise, greyed: a window outline without function.
    p.setPen(QColor(0x6b, 0x76, 0x8c));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(maximizeLeft + 4, 4, 6, 6));
    // The rectangle's outline covers rows 4 to 10, so a second line in row 5 thickens its top into
    // a title bar.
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
    // The shift puts the banner's point (8, 24) on the image's corner, so PaintBody can work in
    // banner coordinates. The opposite shift afterwards returns to the logo's own.
    p.translate(-8, -24);
    PaintBody(p, QRect(8, 24, 150, 55), 640);
    p.translate(8, 24);

    PaintDisc(p, QPointF(25, 27.5), 21);

    QFont word(QStringLiteral("Liberation Sans"));
    word.setPixelSize(23);
    word.setBold(true);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(word);
    // The dark copy goes down first, one pixel to the right and below, so the bright word leaves
    // only a shadow of it.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QPointF(54, 30), QStringLiteral("Lumora"));
    QLinearGradient ink(0, 10, 0, 30);
    ink.setColorAt(0, Qt::white);
    ink.setColorAt(1, QColor(0xbf, 0xe9, 0xf2));
    // Text is coloured by the pen, so the gradient goes in as the pen's brush. Its ends are
    // heights in the picture, chosen around the baseline at 29.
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
        // Multiplying before the whole-number division keeps the steps: y = 3 gives 14 - 0 = 14
        // and y = 387 gives 14 - 9 = 5.
        const int alpha = 14 - y * 10 / 390;
        p.fillRect(QRect(0, y, 58, 1), QColor(255, 255, 255, alpha));
    }
    QLinearGradient glow(0, 0, 0, 390);
    glow.setColorAt(0.0, QColor(0x2c, 0xc8, 0xe0, 60));
    glow.setColorAt(1.0, QColor(0x2c, 0xc8, 0xe0, 0));
    p.fillRect(QRect(0, 0, 58, 390), glow);
    p.fillRect(QRect(57, 0, 1, 390), kEdge);
    // Painted last, this row also covers the top pixel of the edge line in column 57.
    p.fillRect(QRect(0, 0, 58, 1), QColor(0x0a, 0x12, 0x22));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // The application must exist before text is drawn. It also takes Qt's own options, such as
    // -platform, out of argc and argv, so the count is checked after it.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The first failed save stops the chain: later pictures are not painted, and files already
    // written stay. The exit code is then 1, while wrong usage gives 2.
    const bool ok = Banner().save(folder + "/banner.png") && Logo().save(folder + "/logo.png") &&
                    GroupPanel().save(folder + "/coolbg.png");
    if (!ok) std::fprintf(stderr, "cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
