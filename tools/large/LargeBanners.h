#pragma once
// The rotation of the large disc: twenty advertisements, more than any real disc carried.

#include <QImage>
#include <QString>
#include <vector>

struct TLargeBanner {
    QString Hint;
    QString Action;
    int Duration = 0;  // milliseconds, 3000 to 8000
    QImage Picture;
};

std::vector<TLargeBanner> LargeBanners();
