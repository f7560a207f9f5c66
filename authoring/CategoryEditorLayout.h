#pragma once
// Where the category editor's controls stand, in pixels of its client area, as designed. Labels
// size themselves to their captions, so only their top-left corner is placed.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace CategoryEditorLayout {

constexpr QSize kClientSize(564, 398);

// Along the top and down the left: the category choice, the category list's button, the programs.
constexpr QRect kCategoryChoice(0, 0, 145, 21);
constexpr QRect kCategoryListButton(152, 0, 89, 25);
constexpr QRect kProgramList(0, 32, 121, 361);

// The program's text fields, each with its label to the left.
constexpr QPoint kTitleLabel(136, 32);
constexpr QRect kTitleField(176, 32, 193, 21);
constexpr QPoint kVendorLabel(136, 56);
constexpr QRect kVendorField(176, 56, 193, 21);
constexpr QPoint kUrlLabel(136, 80);
constexpr QRect kUrlField(176, 80, 193, 21);
constexpr QPoint kPriceLabel(136, 104);
constexpr QRect kPriceField(176, 104, 65, 21);

// The licence: a bare frame with the four radio buttons above it, two by two.
constexpr QRect kLicenceFrame(136, 128, 233, 57);
constexpr QRect kDemoButton(144, 136, 57, 17);
constexpr QRect kSharewareButton(232, 136, 73, 17);
constexpr QRect kFreewareButton(144, 160, 73, 17);
constexpr QRect kOtherLicenceButton(232, 160, 113, 17);

// The description with its label above it, then the installer path and its chooser.
constexpr QPoint kDescriptionLabel(136, 192);
constexpr QRect kDescriptionBox(136, 208, 233, 113);
constexpr QPoint kSetupLabel(136, 328);
constexpr QRect kSetupField(136, 344, 241, 21);
constexpr QRect kSetupButton(304, 368, 75, 25);

// The right column: the systems the program runs on, uninstalling, the picture, and Close.
constexpr QRect kWin9xBox(376, 40, 57, 17);
constexpr QRect kWinMeBox(432, 40, 57, 17);
constexpr QRect kWinNtBox(496, 40, 57, 17);
constexpr QRect kWin2kBox(376, 64, 49, 17);
constexpr QRect kWinXpBox(432, 64, 57, 17);
constexpr QRect kUninstallBox(376, 88, 97, 17);
constexpr QRect kPicture(376, 136, 185, 169);
constexpr QRect kPictureButton(488, 304, 75, 25);
constexpr QRect kCloseButton(488, 336, 75, 25);

}  // namespace CategoryEditorLayout
