#pragma once

#include "model/Module_Globals.h"

#include <vector>

// Places the markers in the square of half side r about (cx, cy) as a finished placement drag
// does: the box, the circle, the triangle, the lines at the given angles, and step 0 measured.
inline void placeModel(double cx, double cy, double r, const std::vector<double>& angles = {},
                       bool withCircle = true) {
    using namespace Module_Globals;
    circle = withCircle;
    nstep = 0;
    nlines = static_cast<std::int64_t>(angles.size());
    std::int64_t i = 0;
    for (double a : angles)
        Langle(++i) = a;
    BoxCoords(0) = {cx, cy};
    BoxCoords(1) = {cx - r, cy - r};
    BoxCoords(2) = {cx + r, cy - r};
    BoxCoords(3) = {cx + r, cy + r};
    BoxCoords(4) = {cx - r, cy + r};
    for (int k = 0; k <= 4; ++k)
        InitBoxCoords(k) = BoxCoords(k);
    CircCenter = BoxCoords(0);
    circRad = r;
    LoadCircle();
    LoadTri();
    if (nlines >= 1)
        LoadLines();
    AddtoAllLines();
}
