#include "plot/MohrGeometry.h"

#include "model/Module_Globals.h"
#include "model/StrainEllipse.h"

#include <algorithm>
#include <cmath>

namespace {

// How many ticks of `step` fit up to `limit`, 100 at the most.
int ticksUpTo(double limit, double step) {
    constexpr int kMaxTicks = 100;
    int k = 0;
    while (k < kMaxTicks && (k + 1) * step <= limit)
        ++k;
    return k;
}

} // namespace

MohrGeometry mohrGeometry(double maxStretch, double minStretch, int width, int height) {
    MohrGeometry g;
    g.maxStretch = maxStretch;
    g.minStretch = minStretch;
    g.xOffset = 150;
    g.yOffset = height * 0.5;

    const double lp1 = 1 / (maxStretch * maxStretch);
    const double lp2 = 1 / (minStretch * minStretch);
    g.hasCircle = maxStretch != 0 && std::isfinite(lp1) && std::isfinite(lp2);
    if (g.hasCircle) {
        g.lambdaPrime1 = lp1;
        g.lambdaPrime2 = lp2;
        g.mohrRadius = std::abs(lp1 - lp2) / 2;
    }

    // The circle's diameter spans the height less 100 pixels at top and bottom, unless the
    // circle then runs off the right edge (or has no size); the fallback is a plain scale in
    // pixels per unit.
    double scale = (height - 200) / (g.lambdaPrime2 - g.lambdaPrime1);
    if (g.lambdaPrime1 == g.lambdaPrime2 || g.lambdaPrime2 * scale + g.xOffset > width)
        scale = width - 400;
    // A tiny canvas would otherwise give a scale of zero or below, which no read-out can divide
    // by and which would fold the diagram over.
    g.scaleFactor = std::max(scale, 1.0);

    g.tickStep = g.lambdaPrime2 < 4 ? 0.5 : 1;
    g.lambdaTicks = ticksUpTo(g.lambdaPrime2 + 50 / g.scaleFactor, g.tickStep);
    g.gammaTicks = ticksUpTo(g.mohrRadius, g.tickStep);
    g.centerX = g.xOffset + (g.lambdaPrime1 + g.lambdaPrime2) / 2 * g.scaleFactor;
    g.centerY = g.yOffset;
    return g;
}

MohrGeometry mohrGeometryOfModel(int width, int height) {
    const Module_Globals::StrainEllipse fit = Module_Globals::fitStrainEllipse();
    MohrGeometry g = mohrGeometry(fit.maxStretch, fit.minStretch, width, height);
    g.maxAxisAngle = fit.maxAxisAngle;
    g.lnfeAngle1 = fit.lnfeAngle1;
    g.lnfeAngle2 = fit.lnfeAngle2;
    return g;
}

std::optional<Color> mohrPointColor(const LineData& r, Color longerButShortening) {
    using namespace Module_Globals;
    const double F = r.finiteExt;
    const double I = r.incrExt;
    if (F > 0 && I > 0)
        return longStyle.lineColor;
    if (F < 0 && I > 0)
        return lengStyle.lineColor;
    if (F < 0 && I < 0)
        return shortStyle.lineColor;
    if (F > 0 && I < 0)
        return longerButShortening;
    return std::nullopt;
}

Vertex mohrPoint(const MohrGeometry& g, double angle) {
    const double twoTheta = 2 * (angle - g.maxAxisAngle) / Module_Globals::kDegreesPerRadian;
    const double middle = (g.lambdaPrime1 + g.lambdaPrime2) / 2;
    return {g.xOffset + g.scaleFactor * (middle - g.mohrRadius * std::cos(twoTheta)),
            g.yOffset - g.scaleFactor * g.mohrRadius * std::sin(twoTheta)};
}

Vertex mohrLabelPoint(const Vertex& centre, const Vertex& point) {
    // Far below a pixel, far above the rounding of a point's position: the points of an
    // undeformed model all lie at the centre, and their labels must not scatter.
    constexpr double kHair = 1e-6;
    return {centre.x - point.x > kHair ? point.x - 15 : point.x + 15,
            centre.y - point.y > kHair ? point.y - 15 : point.y + 15};
}
