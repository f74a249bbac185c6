/*
 * Checks the builders of the undeformed objects. It covers LoadCircle's point order and each
 * branch LoadLines takes to end a line: at the box sides, on the circle, or at the box top and
 * bottom. It also covers the path and length records that LoadLines starts, the boxed and
 * inscribed triangles with their bisectors, and a square of size zero. Screen y grows downward, so
 * the top of a shape has the smaller y.
 */
#include "support/ModelFixture.h"
#include "support/PlaceModel.h"

#include <cmath>
#include <ostream>

using namespace Module_Globals;

namespace {

constexpr double kEps = 1e-9;

void expectNear(const Vertex& actual, double x, double y, double eps = kEps) {
    EXPECT_NEAR(actual.x, x, eps);
    EXPECT_NEAR(actual.y, y, eps);
}

} // namespace

using GeneratorsTest = ModelTest;

TEST_F(GeneratorsTest, CircleStartsAtTheTopAndRunsClockwiseInFiveDegreeSteps) {
    CircCenter = {100, 100};
    circRad = 50;
    LoadCircle();
    // Point 1 is straight above the centre, and each index turns 5 degrees clockwise on screen. So
    // 19 is right, 37 bottom and 55 left. Point 72, at 355 degrees, lies just left of the top and
    // 50·(1 - cos 5°) ≈ 0.19 below it. Index 0 is never written.
    expectNear(circCoords(1), 100, 50);
    expectNear(circCoords(19), 150, 100);
    expectNear(circCoords(37), 100, 150);
    expectNear(circCoords(55), 50, 100);
    EXPECT_LT(circCoords(72).x, 100);
    EXPECT_NEAR(circCoords(72).y, 50, 0.2);
    for (int i = 1; i <= 72; ++i)
        EXPECT_NEAR(std::hypot(circCoords(i).x - 100, circCoords(i).y - 100), 50, kEps);
    EXPECT_TRUE(circCoords(0).x == 0 && circCoords(0).y == 0);
}

// Box of side 200 about (200, 200): left 100, right 300, top 100, bottom 300; h = 100.
struct LineCase {
    const char* name;
    double angle;
    // Selects the diameter branch, unless boxLines is also set, which keeps the side-to-side ends.
    bool circle;
    bool boxLines;
    Vertex end1;
    Vertex end2;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

class LoadLinesTest : public ModelTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LoadLinesTest, BuildsTheLineThroughTheCentreByItsBranch) {
    const LineCase& c = GetParam();
    circle = c.circle;
    boxLines = c.boxLines;
    // With two lines at step 0, the path records get four rows, one per line end, and only step
    // column 0.
    nstep = 0;
    nlines = 2;
    Langle(1) = 10; // a neighbour, so the line under test is not the only one built
    Langle(2) = c.angle;
    BoxCoords(0) = {200, 200};
    BoxCoords(1) = {100, 100};
    BoxCoords(2) = {300, 100};
    BoxCoords(3) = {300, 300};
    BoxCoords(4) = {100, 300};
    LoadLines();

    expectNear(LnCoords(2, 1), c.end1.x, c.end1.y, 1e-6);
    expectNear(LnCoords(2, 2), c.end2.x, c.end2.y, 1e-6);
    const double length =
        std::hypot(LnCoords(2, 2).x - LnCoords(2, 1).x, LnCoords(2, 2).y - LnCoords(2, 1).y);
    EXPECT_DOUBLE_EQ(firstLength(2), length);
    EXPECT_EQ(ParticlePaths.ubound(1), 4);
    EXPECT_EQ(ParticlePaths.ubound(2), 0);
    for (int e = 1; e <= 2; ++e) {
        EXPECT_EQ(ParticlePaths(2 + e, 0).x, LnCoords(2, e).x);
        EXPECT_EQ(ParticlePaths(2 + e, 0).y, LnCoords(2, e).y);
        EXPECT_EQ(InitLnCoords(2, e).x, LnCoords(2, e).x);
        EXPECT_EQ(InitLnCoords(2, e).y, LnCoords(2, e).y);
    }
}

// tan 30° ≈ 0.577 is below 1, so the side-to-side line ends at x = 300 and 100, 57.7 above and
// below the centre. The diameter instead ends 100 from the centre along that slope.
const double kTan30 = std::tan(30 / 57.2957795131);
const double kCos30 = std::cos(std::atan(kTan30));
const double kSin30 = std::sin(std::atan(kTan30));
const double kTan45 = 0.9999999999995152; // below 1: still side to side

// A slope of 60 degrees ends on y = 300, then y = 100, offset 100/tan 60 ≈ 57.7 in x. Both 90 and
// -90 run top then bottom, while 270 runs bottom then top, and 135 reaches the corners.
INSTANTIATE_TEST_SUITE_P(
    Branches, LoadLinesTest,
    ::testing::Values(
        LineCase{"Horizontal_SideToSide", 0, false, false, {300, 200}, {100, 200}},
        LineCase{"Horizontal_Diameter", 0, true, false, {300, 200}, {100, 200}},
        LineCase{"Slope30_SideToSide",
                 30,
                 false,
                 false,
                 {300, 200 - 100 * kTan30},
                 {100, 200 + 100 * kTan30}},
        LineCase{"Slope30_Diameter",
                 30,
                 true,
                 false,
                 {200 + 100 * kCos30, 200 - 100 * kSin30},
                 {200 - 100 * kCos30, 200 + 100 * kSin30}},
        LineCase{"Slope30_BoxLinesOverrideCircle",
                 30,
                 true,
                 true,
                 {300, 200 - 100 * kTan30},
                 {100, 200 + 100 * kTan30}},
        LineCase{"Slope45_StaysSideToSide",
                 45,
                 false,
                 false,
                 {300, 200 - 100 * kTan45},
                 {100, 200 + 100 * kTan45}},
        LineCase{"Vertical90_TopThenBottom", 90, false, false, {200, 100}, {200, 300}},
        LineCase{"VerticalMinus90_TopThenBottom", -90, true, false, {200, 100}, {200, 300}},
        LineCase{"Angle270_BottomToTop", 270, false, false, {200, 300}, {200, 100}},
        LineCase{"Angle135_BottomToTop", 135, false, false, {300, 300}, {100, 100}},
        LineCase{"Angle60_BottomToTop",
                 60,
                 false,
                 false,
                 {200 - 100 / std::tan(60 / 57.2957795131), 300},
                 {200 + 100 / std::tan(60 / 57.2957795131), 100}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(GeneratorsTest, NoLinesBuildsNothingAndEmptiesTheParticlePaths) {
    placeModel(200, 200, 100);
    // No lines were placed, so nothing is built, and the path records keep no rows but columns up
    // to step 2.
    nstep = 2;
    LoadLines();
    EXPECT_EQ(ParticlePaths.ubound(1), 0);
    EXPECT_EQ(ParticlePaths.ubound(2), 2);
    EXPECT_TRUE(LnCoords(1, 1).x == 0 && LnCoords(1, 2).y == 0 && firstLength(1) == 0);
}

TEST_F(GeneratorsTest, BoxedTriangleHasSide100InABox110Wide) {
    // Centre (155, 200) with half-size 55 gives a box from 100 to 210 across and 145 to 255 down.
    // The side of 100, from 105 to 205, leaves 5 on each side. The height is 100·tan(1.047)/2 ≈
    // 86.6.
    placeModel(155, 200, 55, {}, false);
    EXPECT_DOUBLE_EQ(TriCoords(1).x, 105);
    EXPECT_DOUBLE_EQ(TriCoords(2).x, 205);
    EXPECT_EQ(TriCoords(1).y, TriCoords(2).y);
    EXPECT_EQ(TriCoords(3).x, 155);
    // Centred vertically: equal margins above and below, apex down.
    EXPECT_NEAR(TriCoords(1).y - 145, 255 - TriCoords(3).y, 1e-9);
    EXPECT_NEAR(TriCoords(3).y - TriCoords(1).y, 100 * std::tan(1.047) * 0.5, 1e-9);
}

TEST_F(GeneratorsTest, InscribedTriangleHasBisectorsFromVerticesToOppositeMidpoints) {
    const double r = 80;
    placeModel(400, 300, r);
    expectNear(TriCoords(3), 400, 380);
    EXPECT_LT(TriCoords(1).x, 400);
    EXPECT_GT(TriCoords(2).x, 400);
    EXPECT_EQ(TriCoords(1).y, TriCoords(2).y);
    EXPECT_LT(TriCoords(1).y, 300);
    // Bisector k is stored at TriCoords 2k+2 (its vertex) and 2k+3 (the midpoint of the other two
    // vertices). The indices k%3+1 and (k+1)%3+1 pick those two: k = 1 gives 2 and 3. With r = 80
    // each bisector is about 1.5·r = 120, being 80 to the centre plus 40 on to the opposite side.
    for (int k = 1; k <= 3; ++k) {
        const Vertex& vertex = TriCoords(k);
        const Vertex& a = TriCoords(k % 3 + 1);
        const Vertex& b = TriCoords((k + 1) % 3 + 1);
        expectNear(TriCoords(2 * k + 2), vertex.x, vertex.y);
        expectNear(TriCoords(2 * k + 3), (a.x + b.x) / 2, (a.y + b.y) / 2);
        EXPECT_NEAR(firstTriLength(k), 1.5 * r, 0.01 * r);
    }
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(InitTriCoords(i).x, TriCoords(i).x);
        EXPECT_EQ(InitTriCoords(i).y, TriCoords(i).y);
    }
}

TEST_F(GeneratorsTest, EmptySquareBuildsEverythingAtTheCentre) {
    // At size 0, every circle point and line end collapses onto the centre, and every length is 0.
    placeModel(50, 60, 0, {0, 90, 135});
    for (int i = 1; i <= 72; ++i)
        expectNear(circCoords(i), 50, 60);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(firstLength(i), 0);
        expectNear(LnCoords(i, 1), 50, 60);
    }
}
