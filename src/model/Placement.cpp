/*
 * Carries Add Objects from the dialog to a measured model. chooseObjects records the ticked
 * objects and line angles and starts dragging. layOutPlacement rebuilds the box, circle, triangle
 * and lines in a square for one drag position. endPlacement follows an accepted layout: it stores
 * the undeformed box and measures step 0.
 */
#include "model/Placement.h"

#include "model/ModelView.h"
#include "model/Module_Globals.h"
#include "model/PointMaps.h"

#include <algorithm>
#include <cmath>

namespace Module_Globals {

void chooseObjects(bool withBox, bool withCircle, bool withTriangle, bool withLines,
                   const std::vector<double>& angles) {
    box = withBox;
    circle = withCircle;
    triangle = withTriangle;
    lines = withLines;
    nlines = 0;
    if (withLines)
        for (const double angle : angles)
            Langle(++nlines) = angle;
    // Lines typed after the default lines are laid as the circle's diameters again.
    boxLines = nlines == 0;
    // With Lines unticked or no angle typed, nlines is still 0 here, so two lines at 45 and -45
    // degrees are set and lines is switched on.
    if (nlines == 0) {
        nlines = 2;
        Langle(1) = 45;
        Langle(2) = -45;
        lines = true;
    }
    nstep = 0;
    draggingObjects = true;
}

bool layOutPlacement(std::int64_t x0, std::int64_t y0, std::int64_t x, std::int64_t y) {
    const std::int64_t dx = x - x0;
    const std::int64_t dy = y - y0;
    const double side = static_cast<double>(std::max(std::abs(dx), std::abs(dy)));
    // The far corner: a move along one axis has no direction on the other, so the square goes
    // to that axis's positive side.
    double fx = static_cast<double>(x), fy = static_cast<double>(y);
    // For example, pressing at (0, 0) and dragging to (30, -10) gives side 30. Since 30 > 10, fy
    // becomes -30, so the square runs from (0, -30) to (30, 0). With dy 0, fy goes to y0 + side.
    if (std::abs(dx) > std::abs(dy))
        fy = static_cast<double>(y0) + (dy < 0 ? -side : side);
    else
        fx = static_cast<double>(x0) + (dx < 0 ? -side : side);
    const double left = std::min(static_cast<double>(x0), fx);
    const double top = std::min(static_cast<double>(y0), fy);
    const double right = left + side, bottom = top + side;
    BoxCoords(1) = {left, top};
    BoxCoords(2) = {right, top};
    BoxCoords(3) = {right, bottom};
    BoxCoords(4) = {left, bottom};
    BoxCoords(0) = {(left + right) / 2, (top + bottom) / 2};
    CircCenter = BoxCoords(0);
    circRad = side / 2;
    LoadCircle();
    LoadTri();
    if (nlines >= 1)
        LoadLines();
    // A press and release on one spot gives circRad 0. The identity map then checks that the
    // laid-out points are within the limit and the lines and bisectors are long enough.
    return circRad > 0 && mapKeepsModelSound([](const Vertex& p) { return p; }, false, 1);
}

void endPlacement() {
    draggingObjects = false;
    for (int k = 0; k <= 4; ++k)
        InitBoxCoords(k) = BoxCoords(k);
    modelView().runStarted();
    AddtoAllLines();
}

} // namespace Module_Globals
