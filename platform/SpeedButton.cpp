/*
 * Paints a picture button and runs its click handler. Pointer, focus and glyph changes only update
 * state and ask for a repaint; painting then picks the image from the enabled and pressed states
 * at that moment. A click by mouse or key reaches the handler through the base class's clicked
 * signal, then Click(), which runs it under Guard. The glyph strip is cut and keyed afresh each
 * time an image is needed, so nothing cached can go stale.
 */
#include "platform/SpeedButton.h"

#include "platform/ErrorReport.h"
#include "platform/FocusMark.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

enum GlyphState { kUp = 0, kDisabled = 1, kDown = 2 };

// A greyed, embossed version of a glyph for a button without its own disabled image.
QImage Greyed(const QImage& image) {
    // In this format each scan line can be read as an array of QRgb.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Pixels that Slice() has cleared stay clear, so only the drawn shape turns grey.
            if (qAlpha(line[x]) == 0) continue;
            // Halving the grey and adding 128 keeps the result in the light half: black 0 becomes
            // 128, white 255 becomes 255.
            const int level = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, 255);
        }
    }
    return grey;
}

}  // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    WatchFocusMarkInput();
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TSpeedButton::Click() {
    if (onClick_) Guard([this] { onClick_(this); });
}

void TSpeedButton::SetGlyph(const TBitmap& glyph) {
    glyph_.Assign(glyph);
    // One image is the fallback for an empty glyph or odd proportions: 48x16 gives 3 images, while
    // 40x16 leaves a remainder and stays whole.
    numGlyphs_ = 1;
    if (!glyph_.Empty()) {
        const int ratio = glyph_.Width() / glyph_.Height();
        if (glyph_.Width() % glyph_.Height() == 0 && ratio >= 2 && ratio <= 4) numGlyphs_ = ratio;
    }
    update();
}

void TSpeedButton::SetHint(const QString& hint) {
    hint_ = hint;
    // The hint is kept while hidden, and both setters recompute the tool tip, so they may be
    // called in either order.
    setToolTip(showHint_ ? hint_ : QString());
}

void TSpeedButton::SetShowHint(bool on) {
    showHint_ = on;
    setToolTip(showHint_ ? hint_ : QString());
}

// Needs a glyph that is not empty and a state below numGlyphs_. In a 48 pixel strip of three,
// state 2 starts at x = 32.
QImage TSpeedButton::Slice(int state) const {
    const QImage& pixels = glyph_.Image();
    const int width = pixels.width() / numGlyphs_;
    QImage slice = pixels.copy(width * state, 0, width, pixels.height()).convertToFormat(QImage::Format_ARGB32);
    // The fallback pixel comes from the whole strip, not the slice, so every state is keyed with
    // the same colour.
    const QColor key =
        glyph_.TransparentColor.isValid() ? glyph_.TransparentColor : QColor(pixels.pixel(0, pixels.height() - 1));
    // Alpha is masked off on both sides, so a pixel matches by colour alone.
    const QRgb keyRgb = key.rgb() & 0xFFFFFF;
    for (int y = 0; y < slice.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(slice.scanLine(y));
        for (int x = 0; x < slice.width(); ++x)
            if ((line[x] & 0xFFFFFF) == keyRgb) line[x] = 0;
    }
    return slice;
}

QImage TSpeedButton::StateImage() const {
    if (glyph_.Empty()) return {};
    if (!isEnabled()) return numGlyphs_ > kDisabled ? Slice(kDisabled) : Greyed(Slice(kUp));
    // A strip without a down image keeps the up image while pressed; the swapped edges and the
    // shift in paintEvent still show the press.
    if (isDown() && numGlyphs_ > kDown) return Slice(kDown);
    return Slice(kUp);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const bool pressed = isDown();
    if (!flat_ || hovered_ || pressed) {
        // A flat button shows its edges only while the pointer is over it.
        const QColor light(255, 255, 255, 170);
        const QColor dark(0, 0, 0, 110);
        painter.setPen(pressed ? dark : light);
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        painter.setPen(pressed ? light : dark);
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
    }
    const QImage image = StateImage();
    if (!image.isNull()) {
        QPoint origin((width() - image.width()) / 2, (height() - image.height()) / 2);
        if (pressed) origin += QPoint(1, 1);
        painter.drawImage(origin, image);
    }
    if (hasFocus() && FocusMarkShown()) PaintFocusMark(painter, rect());
}

void TSpeedButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses a button as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // click() emits clicked, so the key takes the same path to the handler as the mouse.
        if (isEnabled()) click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TSpeedButton::focusInEvent(QFocusEvent* event) {
    update();
    QAbstractButton::focusInEvent(event);
}

void TSpeedButton::focusOutEvent(QFocusEvent* event) {
    update();
    QAbstractButton::focusOutEvent(event);
}

void TSpeedButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TSpeedButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
