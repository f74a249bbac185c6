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
// picture drawn by one painter: a band's painter cuts a line that leaves the band at the band's
// edge before it strokes it, and the antialiased shading of the shorter line drifts from the
// whole one's along its length, by a level or two of 255 for a wide line and by up to 6 for a
// long line one pixel wide. A shape left out or drawn out of place, a pen or brush lost, or a line
// that jogs at a band's edge differs by far more.
inline constexpr int kBandedDifference = 6;
