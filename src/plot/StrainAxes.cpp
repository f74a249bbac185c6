// The principal axes of the strain ellipse and the lines of no finite elongation.
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "plot/PlotStyles.h"
#include "plot/Shapes.h"

#include <QAction>
#include <cmath>

using namespace Module_Globals;

namespace {

// A segment of half-length h through the circle's centre at `angle` degrees counter-clockwise;
// nothing when the fit gave no finite direction or length.
void addAxis(scene::Group& group, double h, double angle, const Style& style) {
    const double a = angle / kDegreesPerRadian;
    const double dx = h * std::cos(a);
    const double dy = h * std::sin(a);
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    auto segment = plot::segment({CircCenter.x - dx, CircCenter.y + dy},
                                 {CircCenter.x + dx, CircCenter.y - dy});
    plot::applyLineStyle(*segment, style);
    group.append(std::move(segment));
}

} // namespace

std::shared_ptr<scene::Group> Window1::GetStrainAxesGroup() {
    auto group = std::make_shared<scene::Group>();
    double maxAxisLength = 0, minAxisLength = 0, maxStretch = 0, minStretch = 0;
    double maxAxisAngle = 0, minAxisAngle = 0, lnfeAngle1 = 0, lnfeAngle2 = 0;
    EllipseFit(maxAxisLength, minAxisLength, maxStretch, minStretch, maxAxisAngle, minAxisAngle,
               lnfeAngle1, lnfeAngle2);
    // A rejected fit describes no ellipse: drawing its half-computed axes would mislead.
    if (maxStretch == 0)
        return group;
    if (PlotPrincipalAxes()->isChecked()) {
        addAxis(*group, maxAxisLength / 2, maxAxisAngle, PaxesStyle);
        addAxis(*group, minAxisLength / 2, minAxisAngle, PaxesStyle);
    }
    if (PlotLNFE()->isChecked()) {
        addAxis(*group, circRad, lnfeAngle1, LNFEstyle);
        addAxis(*group, circRad, lnfeAngle2, LNFEstyle);
    }
    return group;
}
