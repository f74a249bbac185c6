/*
 * Checks EllipseFit, which measures the deformed 72-point circle and writes, through eight
 * reference arguments, its axis lengths, stretches, axis angles and the angles of the two lines of
 * no finite elongation. Parametrised cases deform a circle of radius 100 by one increment and
 * compare the fit with worked values. The remaining tests cover rejection past ten percent area
 * change, NaN angles when both stretches exceed one, an angle below -90 that stays unfolded, and
 * finite results when there is no circle.
 */
#include "support/ModelFixture.h"
#include "support/PlaceModel.h"

#include <cmath>
#include <ostream>

using namespace Module_Globals;

namespace {

// All outputs start at zero, so a rejected fit shows as maxStretch staying 0.
struct Fit {
    double maxAxisLength = 0, minAxisLength = 0, maxStretch = 0, minStretch = 0;
    double maxAxisAngle = 0, minAxisAngle = 0, lnfeAngle1 = 0, lnfeAngle2 = 0;

    void run() {
        EllipseFit(maxAxisLength, minAxisLength, maxStretch, minStretch, maxAxisAngle, minAxisAngle,
                   lnfeAngle1, lnfeAngle2);
    }
};

struct FitCase {
    const char* name;
    double ex, ey, gam;
    void (*increment)();
    double maxStretch, minStretch, maxAxisAngle, minAxisAngle, lnfe1, lnfe2;
};

std::ostream& operator<<(std::ostream& os, const FitCase& c) { return os << c.name; }

} // namespace

class EllipseFitCaseTest : public ModelTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(EllipseFitCaseTest, FitsTheDeformedCircle) {
    const FitCase& c = GetParam();
    // Radius 100 makes the undeformed diameter 200, so each axis length should be 200 times its
    // stretch.
    placeModel(300, 300, 100);
    ex = c.ex;
    ey = c.ey;
    gam = c.gam;
    nstep = 1;
    c.increment();
    Fit fit;
    fit.run();
    EXPECT_NEAR(fit.maxStretch, c.maxStretch, 5e-4);
    EXPECT_NEAR(fit.minStretch, c.minStretch, 5e-4);
    EXPECT_NEAR(fit.maxAxisLength, 200 * c.maxStretch, 0.05);
    EXPECT_NEAR(fit.minAxisLength, 200 * c.minStretch, 0.05);
    // Exact angles, not modulo 180: the fold of angles above 90 degrees must give these.
    EXPECT_NEAR(fit.maxAxisAngle, c.maxAxisAngle, 0.05);
    EXPECT_NEAR(fit.minAxisAngle, c.minAxisAngle, 0.05);
    EXPECT_NEAR(fit.lnfeAngle1, c.lnfe1, 0.05);
    EXPECT_NEAR(fit.lnfeAngle2, c.lnfe2, 0.05);
}

// Simple shear 1 gives stretches (√5 ± 1)/2 = 1.618 and 0.618. Its long axis lies at 31.7 degrees,
// and the unlengthened lines at 0 and 63.4 sit symmetrically about it. Shear -1 mirrors every
// angle. Pure shear 1.2 by 1/1.2 keeps the area and puts the lines at ±39.8 about the horizontal
// long axis.
INSTANTIATE_TEST_SUITE_P(
    Worked, EllipseFitCaseTest,
    ::testing::Values(
        FitCase{"SimpleShearPlus1", 0, 0, 1, SimpleT, 1.618, 0.618, 31.7, -58.3, 0.0, 63.4},
        FitCase{"SimpleShearMinus1", 0, 0, -1, SimpleT, 1.618, 0.618, -31.7, 58.3, -63.4, 0.0},
        FitCase{"PureShear", 0.2, 1 / 1.2 - 1, 0, PureT, 1.2, 0.8333, 0, 90, -39.8, 39.8}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

using EllipseFitTest = ModelTest;

TEST_F(EllipseFitTest, AreaChangeAboveTenPercentIsRejected) {
    placeModel(300, 300, 100);
    // Extension 0.2 with ey 0 grows the area by 20 percent, past the ten percent the fit accepts.
    // The preset angles 7 and 8 show that a rejected fit writes no angles.
    ex = 0.2;
    ey = 0;
    nstep = 1;
    PureT();
    Fit fit;
    fit.lnfeAngle1 = 7;
    fit.lnfeAngle2 = 8;
    fit.run();
    EXPECT_EQ(fit.maxStretch, 0);
    EXPECT_EQ(fit.lnfeAngle1, 7);
    EXPECT_EQ(fit.lnfeAngle2, 8);
}

TEST_F(EllipseFitTest, BothStretchesAboveOneHaveNoLinesOfNoFiniteElongation) {
    placeModel(300, 300, 100);
    // Stretches 1.04 and 1.01 change the area by about 5 percent, within the limit, yet no line
    // keeps its length.
    ex = 0.04;
    ey = 0.01;
    nstep = 1;
    PureT();
    Fit fit;
    fit.run();
    EXPECT_NEAR(fit.maxStretch, 1.04, 1e-9);
    EXPECT_NEAR(fit.minStretch, 1.01, 1e-9);
    EXPECT_TRUE(std::isnan(fit.lnfeAngle1));
    EXPECT_TRUE(std::isnan(fit.lnfeAngle2));
}

TEST_F(EllipseFitTest, LnfeAngleBelowMinus90IsNotFolded) {
    // An ellipse with its long axis at -40 degrees whose stretches give cos 2t = -0.5 (t = 60).
    const double sMax = 1 / std::sqrt(0.97), sMin = 1 / std::sqrt(1.01);
    // 1/sMax² = 0.97 and 1/sMin² = 1.01, so a unit line needs 0.99 - 0.02·cos 2t = 1, which gives
    // cos 2t = -0.5. The lines therefore lie 60 degrees either side of -40, at -100 and 20.
    const double phi = -40 / 57.2957795131;
    const Vertex along{std::cos(phi), -std::sin(phi)}; // counter-clockwise on the screen
    const Vertex across{-along.y, along.x};
    CircCenter = {300, 300};
    circRad = 100;
    for (int i = 1; i <= 72; ++i) {
        const double u = i * 5 / 57.2957795131;
        const double a = std::cos(u) * sMax * circRad, b = std::sin(u) * sMin * circRad;
        circCoords(i) = {300 + a * along.x + b * across.x, 300 + a * along.y + b * across.y};
    }
    Fit fit;
    fit.run();
    EXPECT_NEAR(fit.maxStretch, sMax, 1e-9);
    EXPECT_NEAR(fit.maxAxisAngle, -40, 1e-6);
    EXPECT_NEAR(fit.lnfeAngle1, -100, 1e-6);
    EXPECT_NEAR(fit.lnfeAngle2, 20, 1e-6);
}

TEST_F(EllipseFitTest, NoCircleToFitIsRejectedWithFiniteResults) {
    struct Case {
        const char* name;
        double radius;      // circRad
        double pointRadius; // where the 72 points lie
    };
    for (const Case& c :
         {Case{"no circle ever placed", 0, 0}, Case{"radius 0", 0, 50},
          Case{"points on the centre", 50, 0}, Case{"a radius whose area overflows", 1e200, 50}}) {
        resetToCreation();
        CircCenter = {200, 200};
        // LoadCircle places the points at pointRadius, and circRad is then set to the radius the
        // fit uses, so the two can disagree. 1e200 squared overflows to infinity.
        circRad = c.pointRadius;
        LoadCircle();
        circRad = c.radius;
        Fit fit;
        fit.run();
        EXPECT_EQ(fit.maxStretch, 0) << c.name;
        for (double v : {fit.maxAxisLength, fit.minAxisLength, fit.minStretch, fit.maxAxisAngle,
                         fit.minAxisAngle, fit.lnfeAngle1, fit.lnfeAngle2})
            EXPECT_TRUE(std::isfinite(v)) << c.name;
    }
}
