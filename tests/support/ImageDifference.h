#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

// The largest difference of any colour channel of any pixel of two images of one size.
inline int maxDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// How far a picture drawn in bands of rows, a painter to each band, may differ from the same
// picture drawn by one painter: Qt clips an antialiased line to the band it draws, which moves
// the line's edge shading by a few levels of 255. A shape left out or drawn out of place, or a
// pen or brush lost, differs by far more.
inline constexpr int kBandedDifference = 6;
