/*
 * Picks colours and label positions for the plot's marker objects from the model's current and
 * earlier coordinates. strainColor holds the one rule that colours lines and triangle bisectors by
 * their present, first and previous lengths, and the undeformed colours give way to two fixed
 * greys while undeformedGray is set.
 */
#include "plot/PlotRules.h"

#include "model/Module_Globals.h"
#include "model/Segments.h"

#include <cmath>

using namespace Module_Globals;

namespace plot {

Color strainColor(Color own, double L, double L0, double Lp) {
    // With colouring by strain off, or before the first step, every object keeps its own colour.
    if (noColorByStrain || nstep < 1)
        return own;
    // Later tests overwrite earlier ones, so "longer than at step 0" wins over "lengthened
    // lately", which wins over "shorter than at step 0".
    Color color = own;
    // With L = 9, L0 = 10 and Lp = 8, the first test picks short, the second picks leng, and the
    // third fails, so the result is leng.
    if (L < L0)
        color = shortStyle.lineColor;
    if (L > Lp)
        color = lengStyle.lineColor;
    if (L > L0)
        color = longStyle.lineColor;
    return color;
}

Color lineStrainColor(std::int64_t i) {
    return strainColor(lineStyle(i).lineColor, distance(LnCoords(i, 1), LnCoords(i, 2)),
                       firstLength(i), prevLength(i));
}

Color bisectorStrainColor(int k) {
    return strainColor(triStyle.lineColor, distance(TriCoords(2 * k + 2), TriCoords(2 * k + 3)),
                       firstTriLength(k), prevTriLength(k));
}

Color undeformedLineColor(const Style& style) {
    return undeformedGray ? 0x4C4C4C : style.lineColor;
}

Color undeformedFillColor(const Style& style) {
    return undeformedGray ? 0x999999 : style.fillColor;
}

Vertex lineLabelPoint(std::int64_t i) {
    const Vertex& end1 = LnCoords(i, 1);
    const Vertex& end2 = LnCoords(i, 2);
    // A vertical line has no slope to take the arctangent of, so its label goes 15 pixels above or
    // below the first end, on the side away from the second end.
    if (end1.x == end2.x)
        return {end1.x, end1.y > end2.y ? end1.y + 15 : end1.y - 15};
    const double t = std::atan((end1.y - end2.y) / (end1.x - end2.x));
    return {end1.x + 15 * std::cos(t),
            end1.x > end2.x ? end1.y + 15 * std::sin(t) : end1.y - 15 * std::sin(t)};
}

Axis axisThroughCentre(double h, double degrees) {
    const double a = degrees / kDegreesPerRadian;
    const double dx = h * std::cos(a);
    const double dy = h * std::sin(a);
    // The ends lie h either side of CircCenter, and dy enters y with the opposite sign to dx in x.
    return {{CircCenter.x - dx, CircCenter.y + dy}, {CircCenter.x + dx, CircCenter.y - dy}};
}

} // namespace plot
