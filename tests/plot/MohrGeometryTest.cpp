#include "plot/MohrGeometry.h"

#include "support/ModelFixture.h"
#include "support/PlaceModel.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(MohrGeometryTest, StretchedTwiceAndHalvedOnTheLayoutCanvas) {
    const MohrGeometry g = mohrGeometry(2, 0.5, 1247, 650);
    EXPECT_TRUE(g.hasCircle);
    EXPECT_DOUBLE_EQ(g.lambdaPrime1, 0.25);
    EXPECT_DOUBLE_EQ(g.lambdaPrime2, 4);
    EXPECT_DOUBLE_EQ(g.mohrRadius, 1.875);
    EXPECT_DOUBLE_EQ(g.scaleFactor, 120);
    EXPECT_DOUBLE_EQ(g.tickStep, 1);
    EXPECT_DOUBLE_EQ(g.xOffset, 150);
    EXPECT_DOUBLE_EQ(g.yOffset, 325);
    EXPECT_DOUBLE_EQ(g.centerX, 405);
    EXPECT_DOUBLE_EQ(g.centerY, 325);
    // λ' ticks up to 4 + 50 / 120; γ' ticks up to the radius.
    EXPECT_EQ(g.lambdaTicks, 4);
    EXPECT_EQ(g.gammaTicks, 1);
}

TEST(MohrGeometryTest, TicksStopAtAHundred) {
    const MohrGeometry g = mohrGeometry(10, 0.05, 1247, 650); // λ' up to 400, 200 in radius
    EXPECT_EQ(g.lambdaTicks, 100);
    EXPECT_EQ(g.gammaTicks, 100);
}

TEST(MohrGeometryTest, ScaleFallsBackWhenTheCircleHasNoSizeOrRunsOffTheCanvas) {
    struct Case {
        double maxStretch, minStretch;
        int width, height;
        double scale;
    };
    const Case cases[] = {
        {1, 1, 1247, 650, 847},       // undeformed: no span to divide by
        {1.05, 0.95, 1247, 650, 847}, // 450 / (1.11 - 0.91) puts the right end past 1247
        {2, 0.5, 300, 650, 1},        // fallback of width - 400 is negative: at least 1
        {2, 0.5, 1247, 101, 1},       // too low a canvas: still at least 1 pixel per unit
        {1.999, 0.5001, 1247, 651, 451 / (1 / (0.5001 * 0.5001) - 1 / (1.999 * 1.999))},
    };
    for (const Case& c : cases) {
        const MohrGeometry g = mohrGeometry(c.maxStretch, c.minStretch, c.width, c.height);
        EXPECT_NEAR(g.scaleFactor, c.scale, 1e-9) << c.maxStretch << " " << c.width;
        EXPECT_DOUBLE_EQ(g.yOffset, c.height * 0.5);
    }
    // Just below λ' = 4 the ticks come every half unit.
    EXPECT_DOUBLE_EQ(mohrGeometry(2, 0.5001, 1247, 650).tickStep, 0.5);
}

TEST(MohrGeometryTest, RejectedFitHasNoCircleButAFiniteLayout) {
    const MohrGeometry g = mohrGeometry(0, 0, 1247, 650);
    EXPECT_FALSE(g.hasCircle);
    for (double v : {g.scaleFactor, g.xOffset, g.yOffset, g.centerX, g.centerY, g.lambdaPrime2})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_GE(g.scaleFactor, 1);
    EXPECT_EQ(g.gammaTicks, 0);
}

class MohrGeometryModelTest : public ModelTest {};

TEST_F(MohrGeometryModelTest, FitsTheModelsCircle) {
    placeModel(600, 325, 100);
    using namespace Module_Globals;
    for (int i = 1; i <= 72; ++i) { // pure shear: twice as wide, half as high
        circCoords(i).x = 600 + (circCoords(i).x - 600) * 2;
        circCoords(i).y = 325 + (circCoords(i).y - 325) * 0.5;
    }
    const MohrGeometry g = mohrGeometryOfModel(1247, 650);
    EXPECT_NEAR(g.maxStretch, 2, 1e-9);
    EXPECT_NEAR(g.minStretch, 0.5, 1e-9);
    EXPECT_NEAR(g.maxAxisAngle, 0, 1e-9);
    EXPECT_NEAR(g.scaleFactor, 120, 1e-6);
    EXPECT_NEAR(std::abs(g.lnfeAngle1), 26.565, 1e-3);
}

} // namespace
