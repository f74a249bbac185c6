#include "model/Module_Globals.h"

#include <cmath>
#include <utility>

namespace Module_Globals {

namespace {

double det3(double a11, double a12, double a13, double a21, double a22, double a23, double a31,
            double a32, double a33) {
    return a11 * (a22 * a33 - a23 * a32) - a12 * (a21 * a33 - a23 * a31) +
           a13 * (a21 * a32 - a22 * a31);
}

// Angles above 90 degrees are taken to the other end of the same direction; below -90 stays.
void fold(double& angle) {
    if (angle > 90)
        angle = angle - 180;
}

} // namespace

void EllipseFit(double& maxAxisLength, double& minAxisLength, double& maxStretch,
                double& minStretch, double& maxAxisAngle, double& minAxisAngle, double& lnfeAngle1,
                double& lnfeAngle2) {
    double sx4 = 0, sx3y = 0, sx2y2 = 0, sxy3 = 0, sy4 = 0, sx2 = 0, sxy = 0, sy2 = 0;
    bool allAtCentre = true;
    for (int i = 1; i <= 72; ++i) {
        const double x = circCoords(i).x - CircCenter.x;
        const double y = circCoords(i).y - CircCenter.y;
        if (x != 0 || y != 0)
            allAtCentre = false;
        sx4 += x * x * x * x;
        sx3y += x * x * x * y;
        sx2y2 += x * x * y * y;
        sxy3 += x * y * y * y;
        sy4 += y * y * y * y;
        sx2 += x * x;
        sxy += x * y;
        sy2 += y * y;
    }
    // Without a reference circle or with every point on the centre there is no ellipse to fit:
    // reject before any division by zero can put non-numbers into the results.
    if (circRad == 0 || allAtCentre) {
        maxStretch = 0;
        return;
    }

    // Least squares for A X² + B XY + C Y² = 1, by Cramer's rule.
    const double d = det3(sx4, sx3y, sx2y2, sx3y, sx2y2, sxy3, sx2y2, sxy3, sy4);
    const double a = det3(sx2, sx3y, sx2y2, sxy, sx2y2, sxy3, sy2, sxy3, sy4) / d;
    const double b = det3(sx4, sx2, sx2y2, sx3y, sxy, sxy3, sx2y2, sy2, sy4) / d;
    const double c = det3(sx4, sx3y, sx2, sx3y, sx2y2, sxy, sx2y2, sxy3, sy2) / d;

    const double theta = a != c ? 0.5 * std::atan(b / (a - c)) : 0.785398163397206;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    const double q1 = a * cs * cs + b * cs * sn + c * sn * sn;
    const double q2 = a * sn * sn - b * cs * sn + c * cs * cs;

    const double thetaDeg = theta * kDegreesPerRadian;
    maxAxisAngle = -(thetaDeg - 90);
    minAxisAngle = -thetaDeg;
    if (q2 > 0)
        maxAxisLength = 2 * std::sqrt(1 / q2);
    if (q1 > 0)
        minAxisLength = 2 * std::sqrt(1 / q1);
    maxStretch = maxAxisLength / (2 * circRad);
    minStretch = minAxisLength / (2 * circRad);

    const double pi = 3.141592653589793;
    const double ellipseArea = maxAxisLength * minAxisLength * pi * 0.25;
    const double circleArea = circRad * circRad * pi;
    // Written so that a comparison with not-a-number (an area that overflowed) rejects too.
    if (!(std::abs(ellipseArea - circleArea) / circleArea <= 0.1)) {
        maxStretch = 0;
        return;
    }

    if (maxStretch < minStretch) {
        std::swap(maxStretch, minStretch);
        std::swap(maxAxisLength, minAxisLength);
        std::swap(maxAxisAngle, minAxisAngle);
    }

    // Directions at cos 2φ = q from the longest axis keep their length; outside -1..1 there is
    // none and the arccosine gives not-a-number, which callers show as such.
    const double invMin2 = 1 / (minStretch * minStretch);
    const double invMax2 = 1 / (maxStretch * maxStretch);
    const double q = (invMin2 + invMax2 - 2) / (invMin2 - invMax2);
    const double t = std::acos(q) * 0.5 * kDegreesPerRadian;
    lnfeAngle1 = maxAxisAngle - t;
    lnfeAngle2 = maxAxisAngle + t;

    fold(maxAxisAngle);
    fold(minAxisAngle);
    fold(lnfeAngle1);
    fold(lnfeAngle2);
}

} // namespace Module_Globals
