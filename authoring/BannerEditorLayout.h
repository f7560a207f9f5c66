#pragma once
// Where the banner editor's controls stand, in pixels of its client area, as designed. Labels
// size themselves to their captions, so only their top-left corner is placed.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace BannerEditorLayout {

constexpr QSize kClientSize(541, 241);

constexpr QRect kBannerList(0, 0, 169, 233);

// The banner's fields, each with its label to the left.
constexpr QPoint kHintLabel(176, 8);
constexpr QRect kHintField(224, 8, 313, 21);
constexpr QPoint kActionLabel(176, 48);
constexpr QRect kActionField(224, 48, 313, 21);
constexpr QPoint kDurationLabel(176, 88);
constexpr QRect kDurationField(224, 88, 57, 21);
constexpr QPoint kPictureLabel(176, 128);
constexpr QRect kPicture(208, 128, 320, 40);

// The buttons in the bottom right corner.
constexpr QRect kPictureButton(464, 176, 75, 25);
constexpr QRect kCloseButton(464, 208, 75, 25);

}  // namespace BannerEditorLayout
