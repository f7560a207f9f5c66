#pragma once
// A drop-down list's look with a narrower arrow, for the designed boxes that are too narrow for
// their entries beside the arrow of today's styles: the entry gets the room the arrow gives up.

#include <QProxyStyle>

class TNarrowArrowStyle : public QProxyStyle {
public:
    // The one instance, kept for the program's life: widgets use it until they are gone.
    static TNarrowArrowStyle* Instance();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;

    // The arrow's width, in pixels.
    static constexpr int kArrowWidth = 13;
};
