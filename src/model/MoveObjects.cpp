#include "model/MoveObjects.h"

#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "model/PointMaps.h"

#include <cmath>

namespace Module_Globals {

namespace {

// Not quite pi / 2: the rotations of stored models were made with this constant.
constexpr double kQuarterTurn = 1.570796326794412;

PointMap rotationMap(double degrees) {
    // Turned by the angle within one turn: converted whole, a huge angle leaves the radians so
    // coarse that the quarter turn below vanishes in them and the model collapses onto a line.
    // The remainder is exact, so an angle below a full turn turns as it always has.
    const double t = -std::fmod(degrees, 360.0) / kDegreesPerRadian;
    const double r11 = std::cos(t);
    const double r12 = std::cos(kQuarterTurn - t);
    const double r21 = std::cos(t + kQuarterTurn);
    const double r22 = r11;
    const Vertex c = BoxCoords(0);
    return [=](const Vertex& p) {
        const double dx = p.x - c.x;
        const double dy = p.y - c.y;
        return Vertex{c.x + r11 * dx + r12 * dy, c.y + r21 * dx + r22 * dy};
    };
}

PointMap rescaleMap(double f) {
    const Vertex c = BoxCoords(0);
    return [=](const Vertex& p) { return Vertex{c.x + (p.x - c.x) * f, c.y + (p.y - c.y) * f}; };
}

} // namespace

QString rotationRefusal(double degrees, bool alsoUndeformed) {
    if (!allFinite({degrees}))
        return kSmallerNumber;
    return mapKeepsModelSound(rotationMap(degrees), alsoUndeformed, 1) ? QString()
                                                                       : refusalFor(degrees);
}

QString rescaleRefusal(double percent, bool alsoUndeformed) {
    if (!allFinite({percent}))
        return kSmallerNumber;
    const double f = percent / 100;
    // Nothing at or below zero: the model would collapse onto its centre or turn inside out.
    if (!(f > 0))
        return kGreaterThanZero;
    // The stored lengths are scaled only together with the undeformed objects.
    return mapKeepsModelSound(rescaleMap(f), alsoUndeformed, alsoUndeformed ? f : 1)
               ? QString()
               : refusalFor(f);
}

void rotateModel(double degrees, bool alsoUndeformed) {
    moveModelPoints(rotationMap(degrees), alsoUndeformed);
}

void rescaleModel(double percent, bool alsoUndeformed) {
    const double f = percent / 100;
    moveModelPoints(rescaleMap(f), alsoUndeformed);
    circRad = f * circRad;
    if (!alsoUndeformed)
        return;
    for (std::int64_t i = 1; i <= nlines; ++i) {
        firstLength(i) *= f;
        prevLength(i) *= f;
    }
    for (int k = 1; k <= 3; ++k) {
        firstTriLength(k) *= f;
        prevTriLength(k) *= f;
    }
    for (long long m = 1; m <= allLines.ubound(1); ++m)
        for (long long s = 0; s <= allLines.ubound(2); ++s)
            allLines(m, s).length *= f;
}

} // namespace Module_Globals
