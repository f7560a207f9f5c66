/*
 * Paints the pictures of the large disc with QPainter, at fixed pixel positions and without image
 * files. Program pictures take their colours and shapes from a seeded generator; the icons have
 * fixed colours, and a banner varies with its hue and texts. In all of them later strokes cover
 * earlier ones, so the order of the drawing calls is part of the picture.
 */
#include "tools/large/LargePictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <functional>

#include "tools/common/IconPainting.h"
#include "tools/sample/BannerPainting.h"
#include "tools/sample/SamplePictures.h"

namespace {

constexpr int kPictureWidth = 150;
constexpr int kPictureHeight = 100;

}  // namespace

QImage LargeProgramPicture(std::uint64_t seed) {
    // The multiplier is odd, so different seeds stay different in 64-bit arithmetic, and
    // neighbouring program numbers start the generator far apart.
    TSampleRandom random(seed * 0x9e3779b97f4a7c15ULL + 1);
    // A new QImage holds undefined pixels; the gradient below fills the whole rectangle before
    // anything else is drawn.
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter p(&picture);
    const int hue = random.Between(0, 359);
    QLinearGradient ground(0, 0, random.Between(40, kPictureWidth), kPictureHeight);
    ground.setColorAt(0, Hue(hue, random.Between(90, 200), 235));
    ground.setColorAt(1, Hue(hue + random.Between(40, 180), 210, random.Between(60, 120)));
    p.fillRect(picture.rect(), ground);

    // Flat shapes without antialiasing: they differ from picture to picture and cost little.
    p.setPen(Qt::NoPen);
    for (int shapes = random.Between(3, 6); shapes > 0; --shapes) {
        p.setBrush(Hue(hue + random.Between(60, 300), random.Between(120, 255), random.Between(120, 255)));
        // A box may start 10 pixels outside the left or top edge and run past the others (130 + 60
        // is beyond 150); the painter clips what falls outside.
        const QRect box(random.Between(-10, kPictureWidth - 20), random.Between(-10, kPictureHeight - 20),
                        random.Between(14, 60), random.Between(10, 45));
        switch (random.Between(0, 2)) {
            case 0: p.drawEllipse(box); break;
            case 1: p.drawRect(box); break;
            default:
                p.drawPolygon(
                    QPolygon{QPoint(box.left(), box.bottom()), QPoint(box.center().x(), box.top()), box.bottomRight()});
        }
    }
    // A window's title bar along the top, as on the screenshots of the real discs.
    p.fillRect(0, 0, kPictureWidth, 9, Hue(hue + 180, 160, 110));
    // The bar's button: columns 141 to 146 and rows 2 to 6, which leaves two rows of the 9-pixel
    // bar above and below it.
    p.fillRect(kPictureWidth - 9, 2, 6, 5, QColor(0xd0, 0xd0, 0xd0));
    return picture;
}

QImage PaletteIcon() {
    return KeyedIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x4a, 0x32, 0x18), 1.2));
        p.setBrush(QColor(0xd8, 0xb0, 0x78));
        QPainterPath board;
        board.addEllipse(QRectF(3.5, 6.5, 33, 27));
        QPainterPath thumb;
        thumb.addEllipse(QRectF(22, 21, 7, 6));
        // The thumb hole is cut out of the path rather than painted over, so the ground shows
        // through it and the pen outlines it as well.
        p.drawPath(board.subtracted(thumb));
        const QColor paints[] = {QColor(0xe0, 0x30, 0x30), QColor(0xf0, 0xc0, 0x20), QColor(0x30, 0xa0, 0x40),
                                 QColor(0x30, 0x60, 0xe0)};
        const QPointF spots[] = {QPointF(11, 14), QPointF(19, 11), QPointF(28, 13), QPointF(10, 23)};
        p.setPen(Qt::NoPen);
        // Paints and spots are paired by position; a further blob needs an entry in both arrays
        // and a higher limit here.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(paints[i]);
            p.drawEllipse(spots[i], 3.2, 3.2);
        }
    });
}

QImage BriefcaseIcon() {
    return KeyedIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x2a, 0x18, 0x0c), 2.2));
        p.setBrush(Qt::NoBrush);
        // The handle reaches down to 15 while the body starts at 12.5, so the body, drawn later,
        // hides the handle's lower end.
        p.drawRoundedRect(QRectF(14, 6, 12, 9), 2, 2);
        QLinearGradient leather(0, 12, 0, 35);
        leather.setColorAt(0, QColor(0xb0, 0x6a, 0x30));
        leather.setColorAt(1, QColor(0x6a, 0x36, 0x14));
        p.setPen(QPen(QColor(0x2a, 0x18, 0x0c), 1.2));
        p.setBrush(leather);
        p.drawRoundedRect(QRectF(4.5, 12.5, 31, 22), 3, 3);
        p.setBrush(QColor(0xe8, 0xc8, 0x50));
        p.drawRect(QRectF(17.5, 20.5, 5, 4));
    });
}

QImage LargeBannerPicture(const QString& headline, const QString& button, int hue) {
    QImage banner(kBannerWidth, kBannerHeight, QImage::Format_RGB32);
    QPainter p(&banner);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient ground(0, 0, kBannerWidth, kBannerHeight);
    ground.setColorAt(0, Hue(hue, 200, 70));
    ground.setColorAt(1, Hue(hue + 40, 220, 150));
    p.fillRect(banner.rect(), ground);
    PaintDiagonalLight(p, QColor(255, 255, 255, 10), 34, 12);
    // Starting at 14 with 330 pixels of room, the headline ends by 344, clear of the button at
    // 362. A wider headline area means moving the button too.
    PaintText(p, QPointF(14, 37), headline, FittingFont(headline, 330, 20), Qt::white, QColor(0, 0, 0, 140));
    PaintCallToAction(p, QRectF(362, 17, 94, 26), Hue(hue + 180, 150, 255), Hue(hue + 180, 220, 200),
                      QColor(0x10, 0x10, 0x20), button);
    PaintEdge(p, QColor(255, 255, 255, 60), QColor(0, 0, 0, 90));
    return banner;
}
