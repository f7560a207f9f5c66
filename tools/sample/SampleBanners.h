#pragma once
// The banners of the sample disc: the magazine's own advertisement and those of three partners,
// each with its hint, the address a click opens, its display time and its 468 x 60 picture.

#include <QImage>
#include <QString>
#include <vector>

struct TSampleBanner {
    QString Hint;
    QString Action;
    int Duration = 0;  // milliseconds
    QImage Picture;
};

// The banners in the order of the rotation.
std::vector<TSampleBanner> SampleBanners();
