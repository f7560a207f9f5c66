#pragma once
// The pictures of the large disc, cheap to paint: thousands of program pictures are drawn on
// every run, so they are a gradient and a few flat shapes rather than composed scenes.

#include <QImage>
#include <QString>
#include <cstdint>

// The 150 x 100 picture of a program; a different seed gives a different picture.
QImage LargeProgramPicture(std::uint64_t seed);

// 40 x 40 button pictures for the groups the sample has no icon for, keyed like the sample's.
QImage PaletteIcon();
QImage BriefcaseIcon();

// A 468 x 60 banner: a ground of the hue, the hint as its headline and a button.
QImage LargeBannerPicture(const QString& headline, const QString& button, int hue);
