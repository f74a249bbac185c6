#include "model/Module_Globals.h"

#include <cmath>

namespace Module_Globals {

namespace {

// A line at exactly this angle stays where it is while the rest of the model deforms.
constexpr double kSkippedLineAngle = -999;

double distance(const Vertex& p, const Vertex& q) {
    return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
}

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
    const double cx = BoxCoords(0).x;
    const double cy = BoxCoords(0).y;
    const double fx = 1 + ex;
    const double fy = 1 + ey;
    const Vertex circleCenter = CircCenter;
    applyIncrement(
        [&](const Vertex& p) {
            return Vertex{(p.x - cx) * fx + cx, cy - (cy - p.y) * fy};
        },
        // The circle is measured from its own centre and put back about the model centre.
        [&](const Vertex& p) {
            return Vertex{(p.x - circleCenter.x) * fx + cx, cy - (circleCenter.y - p.y) * fy};
        });
}

void SimpleT() {
    const double cy = BoxCoords(0).y;
    const double g = gam;
    CircCenter = BoxCoords(0);
    const auto rule = [&](const Vertex& p) { return Vertex{(cy - p.y) * g + p.x, p.y}; };
    applyIncrement(rule, rule);
}

void GeneralT() {
    const double k = 1 + ex;
    const double kinv = 1 / k;
    // Without a stretch the increment is a simple shear; with gam 0 as well nothing moves, but the
    // step the caller has counted still gets its lengths, path points and measurements.
    if (k == 1) {
        SimpleT();
        return;
    }
    const double cx = BoxCoords(0).x;
    const double cy = BoxCoords(0).y;
    double d11 = 1, d12 = 0, d21 = 0, d22 = 1;
    // The logarithm has no real value for a stretch of 0 or less; such a step is recorded with
    // nothing moved rather than filling the model with not-a-number coordinates.
    if (std::isfinite(k) && k > 0) {
        const double c = gam * (k - kinv) / (std::log(k) * 2);
        d11 = k;
        d12 = -c;
        d21 = 0;
        d22 = kinv;
    }
    const double dx = cx - (d11 * cx + d12 * cy);
    const double dy = cy - (d21 * cx + d22 * cy);
    const auto rule = [&](const Vertex& p) {
        return Vertex{(d11 * p.x + d12 * p.y) + dx, (d21 * p.x + d22 * p.y) + dy};
    };
    applyIncrement(rule, rule);
}

} // namespace Module_Globals
