#include "model/IncrementMaps.h"
#include "model/Module_Globals.h"
#include "model/Segments.h"

namespace Module_Globals {

namespace {

// A line at exactly this angle stays where it is while the rest of the model deforms.
constexpr double kSkippedLineAngle = -999;

// Moves every marker array by one increment: `rule` maps a point before the increment to its
// place after it, `circleRule` does the same for the circle's points. The new step's particle-path
// points are added as the lines move.
template <typename Rule, typename CircleRule>
void moveModel(const Rule& rule, const CircleRule& circleRule) {
    for (int i = 1; i <= 4; ++i)
        BoxCoords(i) = rule(BoxCoords(i));
    if (FossilEntered)
        for (std::int64_t f = 1; f <= nFossil; ++f)
            for (std::int64_t v = 1; v <= nVertFossil(f); ++v)
                fossil(f, v) = rule(fossil(f, v));
    for (int i = 1; i <= 72; ++i)
        circCoords(i) = circleRule(circCoords(i));
    if (nlines >= 1) {
        ParticlePaths.resize(2 * nlines, nstep);
        for (std::int64_t i = 1; i <= nlines; ++i) {
            if (Langle(i) != kSkippedLineAngle) {
                LnCoords(i, 1) = rule(LnCoords(i, 1));
                LnCoords(i, 2) = rule(LnCoords(i, 2));
            }
            ParticlePaths(2 * i - 1, nstep) = LnCoords(i, 1);
            ParticlePaths(2 * i, nstep) = LnCoords(i, 2);
        }
    }
    for (int i = 1; i <= 9; ++i)
        TriCoords(i) = rule(TriCoords(i));
}

template <typename Rule, typename CircleRule>
void applyIncrement(const Rule& rule, const CircleRule& circleRule) {
    CalcLineLengths();
    moveModel(rule, circleRule);
    AddtoAllLines();
}

} // namespace

void CalcLineLengths() {
    for (std::int64_t i = 1; i <= nlines; ++i)
        if (Langle(i) != kSkippedLineAngle)
            prevLength(i) = distance(LnCoords(i, 1), LnCoords(i, 2));
    for (int k = 1; k <= 3; ++k)
        prevTriLength(k) = distance(TriCoords(2 * k + 2), TriCoords(2 * k + 3));
}

void PureT() {
    const Vertex centre = BoxCoords(0);
    applyIncrement(pureShearMap(ex, ey, centre, centre), pureShearMap(ex, ey, CircCenter, centre));
}

void SimpleT() {
    CircCenter = BoxCoords(0);
    const auto rule = simpleShearMap(gam, BoxCoords(0).y);
    applyIncrement(rule, rule);
}

void GeneralT() {
    // Without a stretch the increment is a simple shear; with gam 0 as well nothing moves, but the
    // step the caller has counted still gets its lengths, path points and measurements.
    if (1 + ex == 1) {
        SimpleT();
        return;
    }
    // For a stretch of 0 or less the step is recorded with nothing moved rather than filling the
    // model with not-a-number coordinates.
    const auto rule = generalShearMap(ex, gam, BoxCoords(0));
    applyIncrement(rule, rule);
}

} // namespace Module_Globals
