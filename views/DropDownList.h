#pragma once
// A drop-down list as the designed panels have it: rows of a fixed height, and the list opening
// below the box rather than over it, whatever the widget style does by default.

#include <QComboBox>

class TDropDownList : public QComboBox {
public:
    // The height of every row of the open list, in pixels.
    TDropDownList(int itemHeight, QWidget* parent);
    int ItemHeight() const { return itemHeight_; }
    void showPopup() override;

private:
    int itemHeight_;
};
