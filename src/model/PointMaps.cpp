#include "model/PointMaps.h"

#include "model/IncrementMaps.h"
#include "model/Module_Globals.h"
#include "model/Segments.h"

#include <cmath>

namespace Module_Globals {

namespace {

bool withinLimit(const Vertex& p) {
    // Written so that a not-a-number fails too.
    return std::abs(p.x) <= kCoordinateLimit && std::abs(p.y) <= kCoordinateLimit;
}

bool measurableLength(double length) { return std::isfinite(length) && length >= kShortestLength; }

bool measurable(const Vertex& a, const Vertex& b) { return measurableLength(distance(a, b)); }

// Visits every point moveModelPoints moves, with the current and the undeformed copies together;
// withPaths adds the particle paths of steps 0 to nstep.
template <typename Visit> void visitPoints(bool alsoUndeformed, bool withPaths, Visit visit) {
    for (int i = 1; i <= 4; ++i) {
        visit(BoxCoords(i));
        if (alsoUndeformed)
            visit(InitBoxCoords(i));
    }
    if (FossilEntered)
        for (std::int64_t k = 1; k <= nFossil; ++k)
            for (std::int64_t j = 1; j <= nVertFossil(k); ++j) {
                visit(fossil(k, j));
                if (alsoUndeformed)
                    visit(initfossil(k, j));
            }
    for (int i = 1; i <= 72; ++i)
        visit(circCoords(i));
    if (nlines >= 1) {
        for (std::int64_t i = 1; i <= nlines; ++i)
            for (int e = 1; e <= 2; ++e) {
                visit(LnCoords(i, e));
                if (alsoUndeformed)
                    visit(InitLnCoords(i, e));
            }
        if (withPaths)
            for (std::int64_t p = 1; p <= 2 * nlines; ++p)
                for (std::int64_t s = 0; s <= nstep; ++s)
                    visit(ParticlePaths(p, s));
    }
    for (int k = 1; k <= 9; ++k) {
        visit(TriCoords(k));
        if (alsoUndeformed)
            visit(InitTriCoords(k));
    }
}

// Whether the triangle's bisectors and the lines, as held in tri and ln, stay measurable.
bool markersMeasurable(const PointMap& map, const Array1<Vertex>& tri, const Array2<Vertex>& ln) {
    for (int k = 1; k <= 3; ++k)
        if (!measurable(map(tri(2 * k + 2)), map(tri(2 * k + 3))))
            return false;
    for (std::int64_t i = 1; i <= nlines; ++i)
        if (!measurable(map(ln(i, 1)), map(ln(i, 2))))
            return false;
    return true;
}

// Whether the lengths that finite extensions are measured from, and the stored measurements of
// step 0 and of the current step, stay measurable when scaled by factor. (The lengths before a
// step are measured afresh as each step starts.)
bool storedLengthsMeasurable(double factor) {
    for (std::int64_t o = 1; o <= nlines + 3; ++o)
        if (!measurableLength(allLines(o, 0).length * factor) ||
            !measurableLength(allLines(o, nstep).length * factor))
            return false;
    for (std::int64_t i = 1; i <= nlines; ++i)
        if (!measurableLength(firstLength(i) * factor))
            return false;
    for (int k = 1; k <= 3; ++k)
        if (!measurableLength(firstTriLength(k) * factor))
            return false;
    return true;
}

bool soundAfter(const PointMap& map, bool alsoUndeformed, bool withPaths) {
    bool sound = true;
    visitPoints(alsoUndeformed, withPaths,
                [&](const Vertex& p) { sound = sound && withinLimit(map(p)); });
    // A revert brings the undeformed objects back as they are then, to be measured again.
    return sound && markersMeasurable(map, TriCoords, LnCoords) &&
           (!alsoUndeformed || markersMeasurable(map, InitTriCoords, InitLnCoords));
}

// An increment moves the current points only; the particle paths gain the new line ends.
bool stepKeepsModelSound(const PointMap& map) { return soundAfter(map, false, false); }

} // namespace

void moveModelPoints(const PointMap& map, bool alsoUndeformed) {
    visitPoints(alsoUndeformed, true, [&](Vertex& p) { p = map(p); });
}

bool mapKeepsModelSound(const PointMap& map, bool alsoUndeformed, double lengthFactor) {
    return soundAfter(map, alsoUndeformed, true) &&
           (lengthFactor == 1 || storedLengthsMeasurable(lengthFactor));
}

// A stretch of 0 or less collapses or turns the model over and is never sound.
bool pureStepKeepsModelSound(double extensionX, double extensionY) {
    if (!(1 + extensionX > 0 && 1 + extensionY > 0))
        return false;
    return stepKeepsModelSound(pureShearMap(extensionX, extensionY, BoxCoords(0), BoxCoords(0)));
}

bool simpleStepKeepsModelSound(double shearStrain) {
    return stepKeepsModelSound(simpleShearMap(shearStrain, BoxCoords(0).y));
}

bool generalStepKeepsModelSound(double extensionX, double shearStrain) {
    const double k = 1 + extensionX;
    if (k == 1)
        return simpleStepKeepsModelSound(shearStrain);
    if (!(std::isfinite(k) && k > 0))
        return false;
    return stepKeepsModelSound(generalShearMap(extensionX, shearStrain, BoxCoords(0)));
}

} // namespace Module_Globals
