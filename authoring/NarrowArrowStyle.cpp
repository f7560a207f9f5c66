#include "authoring/NarrowArrowStyle.h"

#include <QStyleOptionComplex>

TNarrowArrowStyle* TNarrowArrowStyle::Instance() {
    // Never freed: a style must outlive every widget that uses it, the application's included.
    static TNarrowArrowStyle* style = new TNarrowArrowStyle();
    return style;
}

QRect TNarrowArrowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                        const QWidget* widget) const {
    const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField)) return rect;
    const QRect frame = option->rect;
    constexpr int kFrame = 2;
    if (part == SC_ComboBoxArrow)
        return QRect(frame.right() - kFrame - kArrowWidth + 1, rect.top(), kArrowWidth, rect.height());
    // The entry runs from a small margin to the arrow.
    constexpr int kTextMargin = 3;
    return QRect(frame.left() + kTextMargin, rect.top(), frame.width() - kTextMargin - kFrame - kArrowWidth,
                 rect.height());
}
