#pragma once

#include "model/Records.h"

#include <algorithm>
#include <cmath>

// The bounding box of fossil outline vertices in the units of their file: the import checks a
// file by it and the rescaling fits the outlines to the plot by it.
struct OutlineExtent {
    // Outlines whose larger side is shorter than this would need a factor beyond the largest
    // double to fill a plot of any size a window can have (16,777,215 pixels at most).
    static constexpr double kSmallestSide = 1e-300;

    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool empty = true;

    void add(const Vertex& p) {
        xMin = empty ? p.x : std::min(xMin, p.x);
        xMax = empty ? p.x : std::max(xMax, p.x);
        yMin = empty ? p.y : std::min(yMin, p.y);
        yMax = empty ? p.y : std::max(yMax, p.y);
        empty = false;
    }
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
    Vertex centre() const { return {(xMax + xMin) / 2, (yMax + yMin) / 2}; }

    // Coordinates near the largest double overflow the width, the height or the centre.
    bool finite() const {
        const Vertex c = centre();
        return std::isfinite(width()) && std::isfinite(height()) && std::isfinite(c.x) &&
               std::isfinite(c.y);
    }

    // The factor that makes the outlines fill at most half of a w x h canvas. Halving after the
    // division keeps a width near the largest double from overflowing to a factor of 0. A side of
    // no extent gives an infinite ratio and the other side decides; outlines with no extent at
    // all (or one too small to divide by) keep their size.
    double scaleToHalf(double w, double h) const {
        const double s = std::min(w / width(), h / height()) / 2;
        return std::isfinite(s) ? s : 1;
    }
};
