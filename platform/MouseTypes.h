#pragma once
// The mouse button and shift state that mouse handlers receive.

#include <Qt>
#include <cstdint>

class QMouseEvent;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and buttons held, and whether the press is the second of a double click.
enum TShiftFlag : std::uint8_t {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6,
};
using TShiftState = std::uint8_t;

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
TMouseButton MouseButtonOf(Qt::MouseButton button);
