#pragma once
// Where the group editor's controls stand, in pixels, as designed: the box and "Close" in the
// dialog's client area, everything else in the box. Labels size themselves to their captions, so
// only their top-left corner is placed.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace GroupEditorLayout {

constexpr QSize kClientSize(599, 224);

constexpr QRect kBox(0, 0, 593, 185);
constexpr QRect kCloseButton(520, 192, 75, 25);

// In the box: the groups down its left edge, then the group's fields, each with its label.
constexpr QRect kGroupList(2, 15, 121, 168);
constexpr QPoint kHintLabel(128, 24);
constexpr QRect kHintField(160, 24, 409, 21);
constexpr QPoint kButtonImageLabel(128, 64);
constexpr QRect kButtonImage(208, 56, 60, 60);
constexpr QRect kButtonImageButton(272, 56, 75, 25);
constexpr QPoint kTypeLabel(136, 152);
constexpr QRect kTypeBox(168, 152, 73, 21);

}  // namespace GroupEditorLayout
