#pragma once
// Small builders for the designed controls of the forms: labels, panels and images at their
// places with their fonts and colours.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <optional>

class QLabel;
class QWidget;
class TImageControl;

struct LabelDesign {
    QString name;
    QString caption;
    QRect geometry;             // width and height are used only by fixed labels
    std::optional<QFont> font;  // none: the parent's font
    QColor color;               // invalid: the window-text colour
    bool fixed = false;         // does not size itself to its caption
    bool wordWrap = false;
    bool transparent = true;
};

QLabel* MakeLabel(QWidget* parent, const LabelDesign& design);

// A 582 by 390 white panel without bevel.
QWidget* MakeContentPanel(QWidget* parent, const QString& name);

// An image control filling its parent with a built-in picture.
TImageControl* MakeBackground(QWidget* parent, const QString& name, const QString& artwork);

// Sets a label's colour as its window-text colour.
void SetLabelColor(QLabel* label, const QColor& color);
