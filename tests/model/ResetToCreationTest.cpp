/*
 * Checks that `resetToCreation` returns every model global to its program-start value. The test
 * first dirties the model: it places lines, enlarges the fossil arrays, runs steps, sets styles
 * and flags, and then resets. The `isZero` overloads test one element of each type. The `allZero`
 * templates require the exact creation bounds and zero in every element from index 0 up, so a
 * correct value with a leftover bound still fails.
 */
#include "support/ModelFixture.h"
#include "support/PlaceModel.h"

using namespace Module_Globals;

namespace {

// One overload per element type lets the `allZero` templates call `isZero` for any array they
// walk.
bool isZero(const Vertex& v) { return v.x == 0 && v.y == 0; }
// A style counts as zero only when each of its six fields is zero.
bool isZero(const Style& s) {
    return s.lineWeight == 0 && s.fillColor == 0 && s.fillOpacity == 0 && s.lineColor == 0 &&
           s.lineOpacity == 0 && s.lineDash == 0;
}
bool isZero(const LineData& d) {
    return d.length == 0 && d.angle == 0 && d.incrExt == 0 && d.finiteExt == 0;
}
bool isZero(double d) { return d == 0; }
bool isZero(std::int64_t n) { return n == 0; }

// The bound must match exactly, and index 0 is checked as well. An array that is all zeros but has
// upper bound 5 instead of 4 returns false.
template <typename T> bool allZero(const Array1<T>& a, long long ub) {
    if (a.ubound() != ub)
        return false;
    for (long long i = 0; i <= ub; ++i)
        if (!isZero(a(i)))
            return false;
    return true;
}

// Both dimensions' bounds must match before the elements from (0, 0) up are checked.
template <typename T> bool allZero(const Array2<T>& a, long long ub1, long long ub2) {
    if (a.ubound(1) != ub1 || a.ubound(2) != ub2)
        return false;
    for (long long i = 0; i <= ub1; ++i)
        for (long long j = 0; j <= ub2; ++j)
            if (!isZero(a(i, j)))
                return false;
    return true;
}

} // namespace

using ResetToCreationTest = ModelTest;

// A used model is put back exactly to the state at program start, bounds included, so tests and
// a fresh start never see leftovers of an earlier model.
TEST_F(ResetToCreationTest, PutsEveryPropertyBackToItsCreationValueAndBounds) {
    // Four angles give the model four lines to clear.
    placeModel(300, 300, 100, {0, 45, 90, 135});
    FossilEntered = box = triangle = lines = boxLines = draggingObjects = true;
    nFossil = 3;
    nVertFossil.resize(3);
    nVertFossil(3) = 9;
    // 500 columns and 3 rows lie beyond the creation bounds of 1 and 400 checked below, so the
    // reset must shrink the arrays, not just zero them.
    fossil.resize(3, 500);
    initfossil.resize(3, 500);
    fossil(3, 500) = initfossil(3, 500) = {1, 2};
    ex = ey = gam = 0.5;
    pureShear = SimpleShear = GeneralShear = true;
    nFrames = kFrame = 7;
    // `GeneralT` changes the model with `nstep` set to each of 1 to 3 in turn.
    for (int n = 1; n <= 3; ++n) {
        nstep = n;
        GeneralT();
    }
    // `lineStyle(0)` and `lineStyle(4)` are the two ends of the range that is checked up to 4.
    for (Style* s : {&boxStyle, &circleStyle, &triStyle, &fossilStyle, &PaxesStyle, &LNFEstyle,
                     &shortStyle, &lengStyle, &longStyle, &lineStyle(0), &lineStyle(4)})
        *s = Style{1.5f, 0xFF0000, 50, 0x00FF00, 60, 1};
    noColorByStrain = TriBisectors = undeformedGray = ShowUndeformed = true;
    UnDeformedOpacity = 40;
    prevLength(4) = prevTriLength(3) = 1;

    resetToCreation();

    EXPECT_FALSE(box || circle || triangle || lines || FossilEntered || boxLines ||
                 draggingObjects || pureShear || SimpleShear || GeneralShear || noColorByStrain ||
                 TriBisectors || undeformedGray || ShowUndeformed);
    EXPECT_EQ(nlines, 0);
    EXPECT_EQ(nFossil, 0);
    EXPECT_EQ(nstep, 0);
    EXPECT_EQ(nFrames, 0);
    EXPECT_EQ(kFrame, 0);
    EXPECT_EQ(ex, 0);
    EXPECT_EQ(ey, 0);
    EXPECT_EQ(gam, 0);
    EXPECT_EQ(circRad, 0);
    EXPECT_EQ(UnDeformedOpacity, 0);
    EXPECT_TRUE(isZero(CircCenter));
    EXPECT_TRUE(allZero(nVertFossil, 1));
    EXPECT_TRUE(allZero(BoxCoords, 4));
    EXPECT_TRUE(allZero(circCoords, 72));
    EXPECT_TRUE(allZero(TriCoords, 9));
    EXPECT_TRUE(allZero(LnCoords, 4, 2));
    // The rows and columns added above must be dropped back to the creation size.
    EXPECT_TRUE(allZero(fossil, 1, 400));
    EXPECT_TRUE(allZero(InitBoxCoords, 4));
    EXPECT_TRUE(allZero(InitTriCoords, 9));
    EXPECT_TRUE(allZero(InitLnCoords, 4, 2));
    EXPECT_TRUE(allZero(initfossil, 1, 400));
    EXPECT_TRUE(allZero(ParticlePaths, 8, 0));
    EXPECT_TRUE(allZero(allLines, 3, 1));
    EXPECT_TRUE(allZero(firstLength, 4));
    EXPECT_TRUE(allZero(prevLength, 4));
    EXPECT_TRUE(allZero(firstTriLength, 3));
    EXPECT_TRUE(allZero(prevTriLength, 3));
    EXPECT_TRUE(allZero(Langle, 4));
    EXPECT_TRUE(allZero(lineStyle, 4));
    for (const Style* s : {&boxStyle, &circleStyle, &triStyle, &fossilStyle, &PaxesStyle,
                           &LNFEstyle, &shortStyle, &lengStyle, &longStyle})
        EXPECT_TRUE(isZero(*s));
}
