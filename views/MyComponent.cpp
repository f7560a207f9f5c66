/*
 * Keeps the rectangle and the two borrowed pointers of a hot spot, with neutral defaults for a
 * descendant to override: the mouse handlers do nothing, while painting the base raises an error.
 */
#include "views/MyComponent.h"

#include "platform/Exceptions.h"

TMyComponent::TMyComponent(QWidget* form, TImageControl* image) : Form(form), Image(image) {}

int TMyComponent::Top() const { return FTop; }
void TMyComponent::SetTop(int value) { FTop = value; }
int TMyComponent::Left() const { return FLeft; }
void TMyComponent::SetLeft(int value) { FLeft = value; }
int TMyComponent::Height() const { return FHeight; }
void TMyComponent::SetHeight(int value) { FHeight = value; }
int TMyComponent::Width() const { return FWidth; }
void TMyComponent::SetWidth(int value) { FWidth = value; }

void TMyComponent::Paint() { throw EAbstractError(); }

void TMyComponent::MouseDown(QObject*, TMouseButton, TShiftState, int, int) {}
void TMyComponent::MouseUp(QObject*, TMouseButton, TShiftState, int, int) {}
void TMyComponent::MouseMove(QObject*, TShiftState, int, int) {}
void TMyComponent::MouseOutside(QObject*, TShiftState, int, int) {}

bool TMyComponent::Contains(int X, int Y) const {
    // 64-bit sums: a component near the integer limits must not wrap around.
    const long long left = Left(), top = Top();
    // Both edges count, so Left 10 with Width 5 takes X from 10 to 15, six positions; a Width of 0
    // still takes one.
    return left <= X && X <= left + Width() && top <= Y && Y <= top + Height();
}
