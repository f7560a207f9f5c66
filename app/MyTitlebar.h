#pragma once
// The title strip across the top of the banner image: dragging it moves the window; its
// minimise and close symbols minimise the application and close the window, with hints.

#include "platform/SpeedButton.h"
#include "views/MyComponent.h"

#include <QRect>

class TMainForm;

class TMyTitlebar : public TMyComponent {
public:
    TMyTitlebar(TMainForm* form, TImageControl* image);

    int Top() const override;
    void SetTop(int value) override;
    int Left() const override;
    void SetLeft(int value) override;
    int Width() const override;
    void SetWidth(int value) override;
    void Paint() override;
    void MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(QObject* Sender, TShiftState Shift, int X, int Y) override;
    void MouseOutside(QObject* Sender, TShiftState Shift, int X, int Y) override;

    bool InMinimizeSpot(int X, int Y) const;
    bool InCloseSpot(int X, int Y) const;

    // The last left press inside the strip; 0 and 0 while no press is held.
    int PressX = 0;
    int PressY = 0;
    const int ButtonWidth = 15;
    const int ButtonHeight = 14;
    const int ButtonGap = 1;
    // Computed once, from the banner image's width at creation.
    const int MinimizeLeft;
    const int MinimizeTop = 0;
    const int CloseLeft;
    const int CloseTop = 0;

private:
    void AccessibleSpot(const QString& name, const QRect& spot, TSpeedButton::TNotifyEvent press);
    void DragStep(TShiftState Shift, int X, int Y);

    TMainForm* MainForm;  // the window the strip moves, minimises and closes; not owned
};
