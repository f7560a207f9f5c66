#pragma once
// The flat picture button: a glyph drawn centred with its transparent colour, a hint, a tag and
// a click handler. A glyph two, three or four times as wide as high holds that many state
// images: up, disabled, down and held down.

#include "platform/Bitmap.h"

#include <QAbstractButton>
#include <functional>

class TSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TSpeedButton(QWidget* parent = nullptr);

    int Tag = 0;

    // Copies the glyph. Its transparent colour is its own when it has one set, else the colour
    // of its bottom-left pixel.
    void SetGlyph(const TBitmap& glyph);
    const TBitmap& Glyph() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }

    void SetHint(const QString& hint);
    const QString& Hint() const { return hint_; }
    void SetShowHint(bool on);

    void SetFlat(bool on) {
        flat_ = on;
        update();
    }
    bool Flat() const { return flat_; }

    // Guarded: an exception leaving the handler ends in the error report.
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    bool HasOnClick() const { return static_cast<bool>(onClick_); }
    void Click();

    // The picture the button shows in its current state, with transparency applied.
    QImage StateImage() const;

    QSize sizeHint() const override { return {23, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A button the keyboard reaches (its focus policy says so) shows the focus mark while it has
    // the focus and the keyboard is in use, and Enter or Space press it.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage Slice(int state) const;

    TBitmap glyph_;
    int numGlyphs_ = 1;
    QString hint_;
    bool showHint_ = false;
    bool flat_ = true;
    bool hovered_ = false;
    TNotifyEvent onClick_;
};
