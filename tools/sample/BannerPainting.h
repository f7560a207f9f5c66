#pragma once
// The pieces the advertising banners are composed of: type, buttons, badges and logo marks,
// painted with antialiasing onto a 468 x 60 picture.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

constexpr int kBannerWidth = 468;
constexpr int kBannerHeight = 60;

QFont BannerFont(qreal pixels, QFont::Weight weight = QFont::Bold,
                 const QString& family = QStringLiteral("Liberation Sans"), qreal letterSpacing = 0);

qreal TextWidth(const QFont& font, const QString& text);

// The largest font up to maxPixels, in whole pixels, that writes the text within maxWidth.
QFont FittingFont(const QString& text, qreal maxWidth, qreal maxPixels, QFont::Weight weight = QFont::Bold,
                  const QString& family = QStringLiteral("Liberation Sans"));

// Text at a baseline, filled with a brush, over a soft shadow one pixel down when one is given.
void PaintText(QPainter& p, QPointF baseline, const QString& text, const QFont& font, const QBrush& fill,
               const QColor& shadow = Qt::transparent);

// Like PaintText, with an outline around the letters first.
void PaintOutlinedText(QPainter& p, QPointF baseline, const QString& text, const QFont& font, const QBrush& fill,
                       const QColor& outline, qreal outlineWidth);

// A call-to-action button: a rounded face with a gloss, a label and an arrow.
void PaintCallToAction(QPainter& p, const QRectF& face, const QColor& top, const QColor& bottom, const QColor& ink,
                       const QString& label);

// A round badge with a saw-tooth rim, holding one or two lines.
void PaintStarBadge(QPainter& p, QPointF centre, qreal radius, const QColor& inner, const QColor& outer,
                    const QString& big, const QString& small, const QColor& ink);

// Faint diagonal bands of light across the whole picture.
void PaintDiagonalLight(QPainter& p, const QColor& light, int spacing, int width);

// A one-pixel bevel at the edge, so the banner reads as a finished plate.
void PaintEdge(QPainter& p, const QColor& light, const QColor& dark);

// Logo marks.
void PaintDiscMark(QPainter& p, QPointF centre, qreal radius);
// Two issues of the magazine fanned out, the front one with its masthead and cover disc.
void PaintMagazineMark(QPainter& p, QPointF centre, qreal height);
void PaintShieldMark(QPainter& p, const QRectF& box);
void PaintNetworkMark(QPainter& p, QPointF centre, qreal radius);
void PaintSailMark(QPainter& p, QPointF centre, qreal size, const QColor& ink);
