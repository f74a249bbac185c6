#pragma once

// The strain ellipse least-squares fitted to the deformed circle, as one value. Lengths are in
// pixels, angles in degrees counter-clockwise from the horizontal.
namespace Module_Globals {

struct StrainEllipse {
    double maxAxisLength = 0;
    double minAxisLength = 0;
    double maxStretch = 0; // 0 when the fit was rejected
    double minStretch = 0;
    double maxAxisAngle = 0;
    double minAxisAngle = 0;
    double lnfeAngle1 = 0; // not finite when there is no line of no finite elongation
    double lnfeAngle2 = 0;

    // A rejected fit describes no ellipse; its other numbers are not to be drawn.
    bool rejected() const { return maxStretch == 0; }
};

// Fits the ellipse to the circle marker as it stands now.
StrainEllipse fitStrainEllipse();

} // namespace Module_Globals
