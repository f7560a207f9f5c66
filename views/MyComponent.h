#pragma once
// Hot-spot components: rectangles on the banner image that share its mouse events. The main
// window hit-tests each through its virtual accessors, inclusively on all four edges.

#include "platform/MouseTypes.h"

class QObject;
class QWidget;
class TImageControl;

class TMyComponent {
public:
    TMyComponent(QWidget* form, TImageControl* image);
    virtual ~TMyComponent() = default;
    TMyComponent(const TMyComponent&) = delete;
    TMyComponent& operator=(const TMyComponent&) = delete;

    virtual int Top() const;
    virtual void SetTop(int value);
    virtual int Left() const;
    virtual void SetLeft(int value);
    virtual int Height() const;
    virtual void SetHeight(int value);
    virtual int Width() const;
    virtual void SetWidth(int value);
    // Every descendant provides its own; the base raises the abstract-call error.
    virtual void Paint();
    virtual void MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    virtual void MouseOutside(QObject* Sender, TShiftState Shift, int X, int Y);

    // Left <= X <= Left + Width and Top <= Y <= Top + Height, read through the accessors.
    bool Contains(int X, int Y) const;

protected:
    int FTop = 0;
    int FLeft = 0;
    int FHeight = 0;
    int FWidth = 0;
    QWidget* Form;         // the main window; not owned
    TImageControl* Image;  // not owned: the control whose events arrive here
};
