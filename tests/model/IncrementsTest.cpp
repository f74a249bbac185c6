/*
 * Checks that PureT, SimpleT and GeneralT move every point of the model by a linear map about the
 * centre (200, 200), derived apart from the code. It also checks that they record the step:
 * lengths before it, the path point at column nstep and the allLines table. The parametrised test
 * snapshots all moving points, runs one increment and compares each point with its rule. The fixed
 * tests cover worked points, the circle centre, steps that move nothing, a skipped line, no lines,
 * and fossils before and after entry.
 */
#include "support/ModelFixture.h"
#include "support/PlaceModel.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

using namespace Module_Globals;

namespace {

// Every point an increment moves, in a fixed order.
std::vector<Vertex*> movingPoints() {
    // The order is box corners, circle points, triangle points, line ends, then fossil vertices.
    // The before and after values pair by index only because both calls list the same points.
    std::vector<Vertex*> points;
    for (int i = 1; i <= 4; ++i)
        points.push_back(&BoxCoords(i));
    for (int i = 1; i <= 72; ++i)
        points.push_back(&circCoords(i));
    for (int i = 1; i <= 9; ++i)
        points.push_back(&TriCoords(i));
    for (std::int64_t i = 1; i <= nlines; ++i)
        for (int e = 1; e <= 2; ++e)
            points.push_back(&LnCoords(i, e));
    for (std::int64_t f = 1; f <= nFossil; ++f)
        for (std::int64_t v = 1; v <= nVertFossil(f); ++v)
            points.push_back(&fossil(f, v));
    return points;
}

std::vector<Vertex> snapshot() {
    std::vector<Vertex> values;
    for (Vertex* p : movingPoints())
        values.push_back(*p);
    return values;
}

// One small fossil outline, so the fossils move with everything else.
void addFossil() {
    FossilEntered = true;
    nFossil = 1;
    nVertFossil(1) = 3;
    fossil(1, 1) = {230, 170};
    fossil(1, 2) = {250, 260};
    fossil(1, 3) = {150, 210};
}

// The model of every increment test: centre (200, 200), a fossil, four lines, and the box turned
// off the axes as Rotate Objects leaves it.
void placeTestModel() {
    placeModel(200, 200, 60, {0, 30, 90, 135});
    addFossil();
    // A square of side 100 about the centre, with its sides running along (80, 60) and (-60, 80).
    BoxCoords(1) = {190, 130};
    BoxCoords(2) = {270, 190};
    BoxCoords(3) = {210, 270};
    BoxCoords(4) = {130, 210};
}

using Rule = std::function<Vertex(Vertex)>;

struct IncrementCase {
    const char* name;
    double ex, ey, gam;
    void (*increment)();
    Rule rule; // relative to the centre (200, 200), derived independently of the code
};

std::ostream& operator<<(std::ostream& os, const IncrementCase& c) { return os << c.name; }

// Applies [a11 a12; a21 a22] to the offset from (200, 200). With a12 = -0.5, a point 50 above the
// centre (offset y = -50) moves 25 to the right.
Vertex aboutCentre(Vertex p, double a11, double a12, double a21, double a22) {
    const double x = p.x - 200, y = p.y - 200;
    return {200 + a11 * x + a12 * y, 200 + a21 * x + a22 * y};
}

// Shear term of general shear for stretch k. With k = 1.5 and gam 0.3, (1.5 - 0.667)/(2·ln 1.5) ≈
// 1.028, giving about 0.308. As k nears 1 the factor nears 1, leaving plain simple shear.
double shearOf(double k, double gam) { return gam * (k - 1 / k) / (2 * std::log(k)); }

} // namespace

class IncrementRuleTest : public ModelTest, public ::testing::WithParamInterface<IncrementCase> {};

TEST_P(IncrementRuleTest, MovesEveryPointByItsRuleAndRecordsTheStep) {
    const IncrementCase& c = GetParam();
    placeTestModel();
    const std::vector<Vertex> before = snapshot();
    std::vector<double> lengthsBefore;
    for (int i = 1; i <= 4; ++i)
        lengthsBefore.push_back(
            std::hypot(LnCoords(i, 2).x - LnCoords(i, 1).x, LnCoords(i, 2).y - LnCoords(i, 1).y));
    ex = c.ex;
    ey = c.ey;
    gam = c.gam;
    nstep = 1;
    c.increment();

    const std::vector<Vertex*> after = movingPoints();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t n = 0; n < after.size(); ++n) {
        const Vertex expected = c.rule(before[n]);
        EXPECT_NEAR(after[n]->x, expected.x, 1e-9) << "point " << n;
        EXPECT_NEAR(after[n]->y, expected.y, 1e-9) << "point " << n;
    }
    // The centre box point stays put. Each line's prevLength takes its length before the step, and
    // path row 2i-2+e at column 1 (nstep) takes end e's new place.
    EXPECT_EQ(BoxCoords(0).x, 200);
    EXPECT_EQ(BoxCoords(0).y, 200);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(prevLength(i), lengthsBefore[static_cast<std::size_t>(i - 1)]);
        for (int e = 1; e <= 2; ++e) {
            EXPECT_EQ(ParticlePaths(2 * i - 2 + e, 1).x, LnCoords(i, e).x);
            EXPECT_EQ(ParticlePaths(2 * i - 2 + e, 1).y, LnCoords(i, e).y);
        }
    }
    // There are 8 path rows for four lines' two ends, with columns up to step 1. allLines holds
    // the 3 triangle bisectors plus the 4 lines, and bisector 1's step-0 length equals its length
    // before the step.
    EXPECT_EQ(ParticlePaths.ubound(1), 8);
    EXPECT_EQ(ParticlePaths.ubound(2), 1);
    EXPECT_EQ(allLines.ubound(1), 7);
    EXPECT_EQ(allLines.ubound(2), 1);
    EXPECT_DOUBLE_EQ(allLines(1, 0).length, prevTriLength(1));
}

// ex = 1 gives k = 2, so x doubles and y halves. GeneralShear uses k = 1.5, scales y by 1/1.5 and
// shears by about -0.308.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IncrementRuleTest,
    ::testing::Values(
        IncrementCase{"PureShear", 0.1, -0.1, 0, PureT,
                      [](Vertex p) { return aboutCentre(p, 1.1, 0, 0, 0.9); }},
        IncrementCase{"SimpleShear", 0, 0, 0.5, SimpleT,
                      [](Vertex p) { return aboutCentre(p, 1, -0.5, 0, 1); }},
        IncrementCase{"SimpleShearZero", 0, 0, 0, SimpleT, [](Vertex p) { return p; }},
        IncrementCase{"GeneralShearWithoutStretchIsSimpleShear", 0, 0, 0.5, GeneralT,
                      [](Vertex p) { return aboutCentre(p, 1, -0.5, 0, 1); }},
        IncrementCase{"GeneralShearWithoutShear", 1, 0, 0, GeneralT,
                      [](Vertex p) { return aboutCentre(p, 2, 0, 0, 0.5); }},
        IncrementCase{"GeneralShear", 0.5, 0, 0.3, GeneralT,
                      [](Vertex p) { return aboutCentre(p, 1.5, -shearOf(1.5, 0.3), 0, 1 / 1.5); }},
        // A counted step is recorded even when nothing moves.
        IncrementCase{"GeneralShearNothing", 0, 0, 0, GeneralT, [](Vertex p) { return p; }},
        // No real logarithm: recorded without moving rather than filled with non-numbers.
        IncrementCase{"GeneralShearCollapsedStretch", -1, 0, 0.4, GeneralT,
                      [](Vertex p) { return p; }}),
    [](const ::testing::TestParamInfo<IncrementCase>& info) {
        return std::string(info.param.name);
    });

using IncrementsTest = ModelTest;

TEST_F(IncrementsTest, WorkedPointsOfPureAndSimpleShear) {
    placeModel(200, 200, 50);
    // Pure shear 0.1 and -0.1 on radius 50 moves (250, 200) to 200 + 1.1·50 = 255 and the top
    // (200, 150) to 200 - 0.9·50 = 155. Simple shear 0.5 then moves the top 25 right and the
    // bottom 25 left.
    ex = 0.1;
    ey = -0.1;
    nstep = 1;
    PureT();
    EXPECT_NEAR(circCoords(19).x, 255, 1e-9);
    EXPECT_NEAR(circCoords(19).y, 200, 1e-9);
    EXPECT_NEAR(circCoords(1).x, 200, 1e-9);
    EXPECT_NEAR(circCoords(1).y, 155, 1e-9);

    placeModel(200, 200, 50);
    gam = 0.5;
    nstep = 1;
    SimpleT();
    EXPECT_NEAR(circCoords(1).x, 225, 1e-9);
    EXPECT_EQ(circCoords(1).y, 150);
    EXPECT_NEAR(circCoords(37).x, 175, 1e-9);
    EXPECT_NEAR(circCoords(37).y, 250, 1e-9);
    EXPECT_NEAR(circCoords(19).x, 250, 1e-9); // at the centre's height: does not move
}

TEST_F(IncrementsTest, SimpleShearPutsTheCircleCentreOnTheModelCentre) {
    placeModel(200, 200, 50);
    CircCenter = {1, 2};
    gam = 0.5;
    ex = 0;
    nstep = 1;
    GeneralT();
    EXPECT_EQ(CircCenter.x, 200);
    EXPECT_EQ(CircCenter.y, 200);
}

TEST_F(IncrementsTest, NothingStepRecordsZeroExtensionsAndTheSamePathPoints) {
    placeModel(200, 200, 50, {30});
    gam = 0;
    ex = 0;
    // Two steps that move nothing still add columns 1 and 2. Rows 1 to 4 (the three bisectors and
    // the line) keep zero extensions and their lengths.
    for (int n = 1; n <= 2; ++n) {
        nstep = n;
        GeneralT();
    }
    EXPECT_EQ(ParticlePaths.ubound(2), 2);
    EXPECT_EQ(allLines.ubound(2), 2);
    for (int m = 1; m <= 4; ++m) {
        EXPECT_EQ(allLines(m, 2).incrExt, 0);
        EXPECT_EQ(allLines(m, 2).finiteExt, 0);
        EXPECT_EQ(allLines(m, 2).length, allLines(m, 0).length);
    }
    EXPECT_EQ(ParticlePaths(1, 2).x, ParticlePaths(1, 0).x);
    EXPECT_EQ(ParticlePaths(2, 2).y, ParticlePaths(2, 0).y);
}

TEST_F(IncrementsTest, SkippedLineStaysWhileItsPathGainsThePointEveryStep) {
    placeModel(200, 200, 50, {-999, 0});
    const Vertex end1 = LnCoords(1, 1);
    const Vertex end2 = LnCoords(1, 2);
    prevLength(1) = 123;
    gam = 0.5;
    for (int n = 1; n <= 3; ++n) {
        nstep = n;
        SimpleT();
        EXPECT_EQ(ParticlePaths(1, n).x, end1.x);
        EXPECT_EQ(ParticlePaths(2, n).y, end2.y);
    }
    EXPECT_EQ(LnCoords(1, 1).x, end1.x);
    EXPECT_EQ(LnCoords(1, 2).x, end2.x);
    EXPECT_EQ(prevLength(1), 123);
    EXPECT_NE(prevLength(2), 0); // the other line is measured as usual
}

TEST_F(IncrementsTest, WithoutLinesParticlePathsAreLeftAlone) {
    placeModel(200, 200, 50);
    ex = 0.2;
    ey = -0.1;
    nstep = 1;
    PureT();
    // Without lines the path table keeps its starting 8 rows and gains no step column, while
    // allLines still gains column 1 for the 3 bisectors.
    EXPECT_EQ(ParticlePaths.ubound(1), 8);
    EXPECT_EQ(ParticlePaths.ubound(2), 0);
    EXPECT_EQ(allLines.ubound(1), 3);
    EXPECT_EQ(allLines.ubound(2), 1);
}

TEST_F(IncrementsTest, FossilsMoveOnlyOnceEntered) {
    placeModel(200, 200, 50);
    addFossil();
    FossilEntered = false;
    gam = 1;
    nstep = 1;
    SimpleT();
    EXPECT_EQ(fossil(1, 1).x, 230);
    EXPECT_EQ(fossil(1, 1).y, 170);

    FossilEntered = true;
    nstep = 2;
    SimpleT();
    // (230, 170) is 30 above the centre, so gam = 1 moves it 30 to the right, to 260, once the
    // fossil is entered.
    EXPECT_EQ(fossil(1, 1).x, 260);
    EXPECT_EQ(fossil(1, 1).y, 170);
}
