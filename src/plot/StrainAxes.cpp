// The principal axes of the strain ellipse and the lines of no finite elongation.
#include "model/Module_Globals.h"
#include "model/StrainEllipse.h"
#include "plot/PlotBuilders.h"
#include "plot/PlotRules.h"
#include "plot/PlotStyles.h"
#include "plot/Shapes.h"

#include <cmath>

using namespace Module_Globals;

namespace plot {

namespace {

// The axis of half-length h at `angle` degrees; nothing when the fit gave no finite direction or
// length.
void addAxis(scene::Group& group, double h, double angle, const Style& style) {
    const Axis axis = axisThroughCentre(h, angle);
    if (!std::isfinite(axis.to.x) || !std::isfinite(axis.to.y))
        return;
    auto segment = plot::segment(axis.from, axis.to);
    applyLineStyle(*segment, style);
    group.append(std::move(segment));
}

} // namespace

std::shared_ptr<scene::Group> strainAxesGroup(const PlotMarks& marks) {
    auto group = std::make_shared<scene::Group>();
    const StrainEllipse fit = fitStrainEllipse();
    // A rejected fit describes no ellipse: drawing its half-computed axes would mislead.
    if (fit.rejected())
        return group;
    if (marks.principalAxes) {
        addAxis(*group, fit.maxAxisLength / 2, fit.maxAxisAngle, PaxesStyle);
        addAxis(*group, fit.minAxisLength / 2, fit.minAxisAngle, PaxesStyle);
    }
    if (marks.lnfe) {
        addAxis(*group, circRad, fit.lnfeAngle1, LNFEstyle);
        addAxis(*group, circRad, fit.lnfeAngle2, LNFEstyle);
    }
    return group;
}

} // namespace plot
