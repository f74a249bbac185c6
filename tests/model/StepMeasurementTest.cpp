#include "support/ModelFixture.h"

#include <cmath>

using namespace Module_Globals;

using StepMeasurementTest = ModelTest;

namespace {

// Line 1 from p to q; the bisectors are left at the origin.
void setLine(Vertex p, Vertex q) {
    LnCoords(1, 1) = p;
    LnCoords(1, 2) = q;
}

} // namespace

TEST_F(StepMeasurementTest, AngleIsCounterClockwiseOnScreenAndIndependentOfDirection) {
    struct Case {
        Vertex p, q;
        double angle;
    };
    const Case cases[] = {
        {{100, 100}, {100, 200}, 90}, // vertical: +90, never -90
        {{100, 200}, {100, 100}, 90}, // the same, ends swapped
        {{0, 100}, {100, 0}, 45},     // rises to the right on screen
        {{100, 0}, {0, 100}, 45},     // the same, ends swapped
        {{0, 0}, {100, 100}, -45},    // falls to the right
        {{0, 50}, {100, 50}, 0},      // horizontal
        {{0, 0}, {100, -173.2050807568877}, 60},
    };
    nlines = 1;
    for (const Case& c : cases) {
        setLine(c.p, c.q);
        AddtoAllLines();
        EXPECT_NEAR(allLines(4, 0).angle, c.angle, 1e-9)
            << "(" << c.p.x << "," << c.p.y << ")-(" << c.q.x << "," << c.q.y << ")";
    }
    EXPECT_NEAR(allLines(4, 0).length, 200, 1e-9);
}

TEST_F(StepMeasurementTest, ExtensionsAreZeroAtStepZeroThenRelativeToFirstAndPreviousStep) {
    nlines = 1;
    setLine({0, 0}, {0, 0}); // zero length at step 0 still gives zero extensions
    AddtoAllLines();
    EXPECT_EQ(allLines(4, 0).incrExt, 0);
    EXPECT_EQ(allLines(4, 0).finiteExt, 0);

    setLine({0, 0}, {100, 0});
    AddtoAllLines();
    const double lengths[] = {110, 121, 60.5};
    const double incr[] = {0.1, 0.1, -0.5};
    const double finite[] = {0.1, 0.21, -0.395};
    for (int n = 1; n <= 3; ++n) {
        nstep = n;
        setLine({0, 0}, {lengths[n - 1], 0});
        AddtoAllLines();
        EXPECT_NEAR(allLines(4, n).incrExt, incr[n - 1], 1e-12) << n;
        EXPECT_NEAR(allLines(4, n).finiteExt, finite[n - 1], 1e-12) << n;
        EXPECT_EQ(allLines(4, n).length, lengths[n - 1]);
    }
    EXPECT_EQ(allLines(4, 0).length, 100);
}

TEST_F(StepMeasurementTest, TableSpansObjectsAndStepsAndDropsWhatFallsOutside) {
    TriCoords(8) = {0, 0};
    TriCoords(9) = {0, 30};
    nlines = 2;
    LnCoords(2, 2) = {40, 0};
    AddtoAllLines();
    nstep = 1;
    AddtoAllLines();
    EXPECT_EQ(allLines.ubound(1), 5);
    EXPECT_EQ(allLines.ubound(2), 1);
    EXPECT_EQ(allLines(3, 1).length, 30);
    EXPECT_EQ(allLines(5, 1).length, 40);
    EXPECT_EQ(allLines(0, 1).length, 0); // object 0 is never written

    // A new placement with one line: object 5 and step 1 are gone, not hidden.
    nlines = 1;
    nstep = 0;
    AddtoAllLines();
    EXPECT_EQ(allLines.ubound(1), 4);
    EXPECT_EQ(allLines.ubound(2), 0);
    allLines.resize(5, 1);
    EXPECT_EQ(allLines(5, 0).length, 0);
    EXPECT_EQ(allLines(3, 1).length, 0);
}

TEST_F(StepMeasurementTest, ZeroReferenceLengthGivesNonFiniteExtensionsWithoutFailing) {
    nlines = 1;
    AddtoAllLines();
    nstep = 1;
    setLine({0, 0}, {10, 0});
    AddtoAllLines();
    EXPECT_TRUE(std::isinf(allLines(4, 1).finiteExt));
    EXPECT_TRUE(std::isnan(allLines(1, 1).incrExt)); // 0 / 0 for a bisector of length 0
}
