#include "model/Module_Globals.h"
#include "support/DeformationFixture.h"

#include <QTextEdit>

using namespace Module_Globals;

namespace {

using RevertModelTest = DeformationTest;

void deform() {
    ex = 0.3;
    ey = -0.2;
    nstep = nstep + 1;
    PureT();
    gam = 0.4;
    nstep = nstep + 1;
    SimpleT();
}

TEST_F(RevertModelTest, RevertingRestoresStepZeroAndCanBeRepeated) {
    const Array1<Vertex> circle = circCoords;
    const LineData bisector = allLines(2, 0);
    // The fossils come back too, whether or not they are drawn.
    nFossil = 1;
    nVertFossil(1) = 1;
    initfossil(1, 1) = Vertex{610, 290};
    fossil(1, 1) = Vertex{610, 290};
    deform();
    const QString log = Window1::instance()->TextArea1()->toPlainText();

    RevertModel();
    EXPECT_EQ(nstep, 0);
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
    expectStepsAndRowsInStep();

    const QByteArray once = modelSnapshot();
    RevertModel();
    EXPECT_EQ(modelSnapshot(), once);
    expectStepsAndRowsInStep();
    const QString after = Window1::instance()->TextArea1()->toPlainText();
    EXPECT_EQ(after.count("Start of Run"), log.count("Start of Run") + 2);
}

TEST_F(RevertModelTest, TheLinesComeBackByTheirCountNotTheirFlag) {
    lines = false; // a model file may hold lines with the flag clear
    deform();
    RevertModel();
    EXPECT_EQ(LnCoords(1, 1).x, InitLnCoords(1, 1).x);
    EXPECT_EQ(LnCoords(2, 2).y, InitLnCoords(2, 2).y);
    EXPECT_EQ(prevLength(1), firstLength(1));
    EXPECT_EQ(ParticlePaths.ubound(2), 0);
    expectStepsAndRowsInStep();
}

} // namespace
