#include "plot/PlotStyles.h"

#include "model/Module_Globals.h"

#include <cmath>

namespace plot {

void applyStyle(scene::Shape& shape, const Style& style) {
    applyLineStyle(shape, style);
    shape.fillOpacity = style.fillOpacity;
    shape.fillColor = style.fillColor;
}

void applyLineStyle(scene::Shape& shape, const Style& style) {
    shape.borderOpacity = style.lineOpacity;
    shape.borderColor = style.lineColor;
    shape.borderWidth = style.lineWeight;
}

Color strainColor(Color own, double L, double L0, double Lp) {
    using namespace Module_Globals;
    if (noColorByStrain || nstep < 1)
        return own;
    // Later tests overwrite earlier ones, so "longer than at step 0" wins over "lengthened
    // lately", which wins over "shorter than at step 0".
    Color color = own;
    if (L < L0)
        color = shortStyle.lineColor;
    if (L > Lp)
        color = lengStyle.lineColor;
    if (L > L0)
        color = longStyle.lineColor;
    return color;
}

double length(const Vertex& p, const Vertex& q) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace plot
