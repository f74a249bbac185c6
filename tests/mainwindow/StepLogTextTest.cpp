#include "mainwindow/StepLogText.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QLocale>

using namespace Module_Globals;

namespace {

// The log's three reports come from the model alone: no window is made for them. The fixture
// discards any window an earlier test left, so placing a model reports to no window either, and
// each report is checked to make none.
class StepLogTextTest : public WindowTest {
protected:
    static StepLogEntry withoutAWindow(StepLogEntry (*build)()) {
        const StepLogEntry log = build();
        EXPECT_EQ(Window1::existing(), nullptr);
        return log;
    }

    // A pure shear of 10 % worked by hand: the circle of radius 100 becomes 220 by 181.82, the
    // lines of no finite elongation lie at atan(1/1.1) either side of the vertical, and a
    // 200-long diameter at 30 degrees turns to (95.26, 45.45) from the centre.
    static void pureShearOfTenPercent() {
        placeModel(400, 300, 100, {30});
        lines = true;
        ex = 0.1;
        ey = 1 / 1.1 - 1;
        stepModel(StepKind::Pure);
    }
};

const QDateTime kWhen(QDate(2024, 3, 5), QTime(14, 7));
const QString kLnfe = "     Angles of Lines of No Finite Elongation:  -42.27\t42.27";
const QString kAxes = "     Largest Principal Axis:\t  220.0\t  1.1\t  0.0\n"
                      "     Smallest Principal Axis:\t  181.82\t  .909\t  -90.0\n";

TEST_F(StepLogTextTest, AStepReportsItsKindTheFitAndTheLinesAndSetsTheReadout) {
    pureShearOfTenPercent();
    const StepLogEntry log = withoutAWindow(singleStepEntry);
    EXPECT_TRUE(log.heading.isEmpty());
    EXPECT_EQ(log.text, "1.  Pure shear:   extension parallel to Horizontal-axis = 10.0 %\n"
                        "\t\t\t\t\t\tLength\t  Stretch\t  Angle\n" +
                            kAxes + kLnfe +
                            "\n     Line lengths and angles: 211.1,  25.5\u00B0\t\n");
    EXPECT_EQ(log.readout, "Step " + kLnfe);
}

TEST_F(StepLogTextTest, AnAnimationReportsItsFramesAndTheFinalObjects) {
    pureShearOfTenPercent();
    kFrame = 1;
    const StepLogEntry log = withoutAWindow(animationEntry);
    EXPECT_TRUE(log.heading.isEmpty());
    EXPECT_TRUE(log.text.startsWith(
        "Pure shear animation:  1 frames, steps 0 to 1; increment of horiz ext = 10.0 %\n"))
        << log.text.toStdString();
    EXPECT_TRUE(log.text.endsWith(kLnfe + "\n     Final line lengths and angles: 211.1,  "
                                          "25.5\u00B0\t\n"))
        << log.text.toStdString();
    EXPECT_EQ(log.readout, kLnfe);
}

TEST_F(StepLogTextTest, ARunStartsWithItsDatedHeadingAndTheFirstMeasurements) {
    placeModel(400, 300, 100, {30});
    firstLength(1) = 200;
    const StepLogEntry log = withoutAWindow([] { return startOfRunEntry(kWhen); });
    const QLocale locale;
    const QString blanks(32, u' ');
    EXPECT_EQ(log.heading, blanks + "Start of Run | " +
                               locale.toString(kWhen.date(), QLocale::ShortFormat) + " at " +
                               locale.toString(kWhen.time(), QLocale::ShortFormat) + blanks);
    EXPECT_EQ(log.text,
              "\ncircle radius = 100.0\nInitial line lengths and angles:   200.0,  30.0\u00B0\n");
    EXPECT_TRUE(log.readout.isEmpty());
}

} // namespace
