/*
 * Checks that reverting a deformed model puts each placed shape, line, fossil and measurement back
 * at step zero while keeping the step parameters, and that a second revert changes nothing. Each
 * test deforms with two steps, clears the fake view's event log, reverts, then compares the live
 * arrays with their initial copies.
 */
#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "support/FakeView.h"
#include "support/ModelFixture.h"
#include "support/ModelSnapshot.h"
#include "support/PlaceModel.h"

using namespace Module_Globals;

namespace {

class RevertModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Every shape flag is set so that each kind of object is placed and has something to
        // restore.
        placeModel(600, 300, 100, {30, -45});
        box = circle = triangle = lines = true;
    }

    // Step 0 is the only step left in the histories, and the view was told of the new run.
    void expectANewRunAtStepZero() {
        EXPECT_EQ(nstep, 0);
        EXPECT_EQ(allLines.ubound(2), 0);
        EXPECT_EQ(ParticlePaths.ubound(2), 0);
        EXPECT_EQ(view.events, (std::vector<QString>{"table cleared", "run started", "step"}));
        // Clearing the log lets a later revert in the same test be checked against only its own
        // events.
        view.events.clear();
    }

    ScopedFakeView view;
};

// Two steps of different kinds, so that coordinates and lengths move away from their placed
// values.
void deform() {
    ex = 0.3;
    ey = -0.2;
    stepModel(StepKind::Pure);
    gam = 0.4;
    stepModel(StepKind::Simple);
}

TEST_F(RevertModelTest, RevertingRestoresStepZeroAndCanBeRepeated) {
    // The circle has no initial copy to compare with, so its placed coordinates are kept here
    // before deforming.
    const Array1<Vertex> circle = circCoords;
    const LineData bisector = allLines(2, 0);
    // The fossils come back too, whether or not they are drawn.
    nFossil = 1;
    nVertFossil(1) = 1;
    initfossil(1, 1) = Vertex{610, 290};
    fossil(1, 1) = Vertex{610, 290};
    deform();
    view.events.clear();

    RevertModel();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(BoxCoords(i).x, InitBoxCoords(i).x);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(TriCoords(k).y, InitTriCoords(k).y);
    for (int j = 1; j <= 72; ++j) {
        EXPECT_NEAR(circCoords(j).x, circle(j).x, 1e-9);
        EXPECT_NEAR(circCoords(j).y, circle(j).y, 1e-9);
    }
    EXPECT_EQ(fossil(1, 1).x, 610);
    EXPECT_EQ(prevTriLength(2), firstTriLength(2));
    EXPECT_EQ(allLines(2, 0).length, bisector.length);
    EXPECT_EQ(ex, 0.3) << "the step parameters stay for Repeat";
    expectANewRunAtStepZero();

    const QByteArray once = modelSnapshot();
    RevertModel();
    // A second revert must give the same bytes as the first, so reverting can be repeated.
    EXPECT_EQ(modelSnapshot(), once);
    expectANewRunAtStepZero();
}

TEST_F(RevertModelTest, TheLinesComeBackByTheirCountNotTheirFlag) {
    lines = false; // a model file may hold lines with the flag clear
    deform();
    view.events.clear();
    RevertModel();
    EXPECT_EQ(LnCoords(1, 1).x, InitLnCoords(1, 1).x);
    EXPECT_EQ(LnCoords(2, 2).y, InitLnCoords(2, 2).y);
    EXPECT_EQ(prevLength(1), firstLength(1));
    expectANewRunAtStepZero();
}

} // namespace
