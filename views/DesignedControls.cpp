/*
 * Creates labels, panels and picture controls at designed places, each as a child of the given
 * parent, so Qt deletes it with that parent. Colours are set by copying a widget's palette,
 * changing one role and setting it back, which leaves the other roles alone.
 */
#include "views/DesignedControls.h"

#include "platform/Artwork.h"
#include "platform/ImageControl.h"

#include <QLabel>
#include <QPalette>

void SetLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QLabel* MakeLabel(QWidget* parent, const LabelDesign& design) {
    auto* label = new QLabel(parent);
    label->setObjectName(design.name);
    // Catalogue text is shown as it is: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(design.caption);
    label->setContentsMargins(0, 0, 0, 0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(design.wordWrap);
    if (design.font) label->setFont(*design.font);
    if (design.color.isValid()) SetLabelColor(label, design.color);
    if (!design.transparent) {
        label->setAutoFillBackground(true);
        // Read again here rather than earlier, so that a text colour set by SetLabelColor above is
        // kept. The parent's window colour is copied once: a later change of it does not reach the
        // label.
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, parent->palette().color(QPalette::Window));
        label->setPalette(palette);
    }
    label->move(design.geometry.topLeft());
    if (design.fixed) {
        label->resize(design.geometry.size());
    } else {
        // Comes after the text, font and wrapping, since the size is worked out from them.
        label->adjustSize();
    }
    return label;
}

QWidget* MakeContentPanel(QWidget* parent, const QString& name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(0, 0, 582, 390);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    // Without this a child widget lets its parent show through, and the white would not be
    // painted.
    panel->setAutoFillBackground(true);
    return panel;
}

TImageControl* MakeBackground(QWidget* parent, const QString& name, const QString& artwork) {
    auto* image = new TImageControl(parent);
    image->setObjectName(name);
    image->setGeometry(0, 0, 582, 390);
    image->SetPicture(Artwork(artwork));
    return image;
}
