/*
 * Checks the rescale dialog: how it opens, what a rescale does to the step table, the circle
 * radius, the boxes and the lines with its checkbox ticked or not, and which percentages Okay
 * refuses. rescale opens the dialog through the menu command, types the percentage, sets the box
 * and clicks Okay. pureStep applies one pure-shear step.
 */
#include "dialogs/objects/RescaleDialog.h"
#include "app/App.h"
#include "model/Steps.h"
#include "support/DeformationFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Module_Globals;

namespace {

using RescaleDialogTest = DeformationTest;

RescaleDialog* openDialog() {
    EXPECT_TRUE(App::instance()._ModelRescaleObjects_Action());
    return RescaleDialog::existing();
}

void rescale(const char* percent, bool alsoUndeformed) {
    RescaleDialog* dialog = openDialog();
    DeformationTest::retype(dialog->TextField1(), QString::fromLatin1(percent));
    dialog->CheckBox1()->setChecked(alsoUndeformed);
    dialog->PushButton1()->click();
}

// ey keeps the area, since (1+ex)(1+ey) = 1: an ex of 0.2 gives ey = 1/1.2 - 1, about -0.167.
void pureStep(double extension) {
    ex = extension;
    ey = 1 / (1 + ex) - 1;
    stepModel(StepKind::Pure);
}

TEST_F(RescaleDialogTest, HalvingWithTheBoxTickedKeepsLaterExtensionsTrue) {
    RescaleDialog* dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), "Rescale Objects");
    EXPECT_EQ(dialog->TextField1()->selectedText(), "100");
    EXPECT_EQ(dialog->Label3()->text(), "%");
    dialog->PushButton2()->click();

    Window1::instance()->PopupMenu1()->setCurrentIndex(3); // line 1: 200 long at 30 degrees
    pureStep(0.2);
    const LineData lineBefore = allLines(4, 1);
    const double firstTri = firstTriLength(1);
    // Objects are scaled about x 600, which BoxCoords(0) keeps; the undeformed corner moves from
    // 500 to 550.
    rescale("50", true);
    // Every row of the step table shows the halved lengths: 200 and 223.93 before.
    const ListBox* table = Window1::instance()->Listbox1();
    ASSERT_EQ(table->rowCount(), 2);
    // The table shows one decimal, so 223.93 halved to 111.965 reads 112.0.
    EXPECT_EQ(table->cell(0, 1), "100.0");
    EXPECT_EQ(table->cell(1, 1), "112.0");
    EXPECT_DOUBLE_EQ(circRad, 50);
    EXPECT_DOUBLE_EQ(InitBoxCoords(1).x, 550);
    EXPECT_DOUBLE_EQ(BoxCoords(0).x, 600);
    EXPECT_DOUBLE_EQ(firstTriLength(1), firstTri / 2);
    EXPECT_DOUBLE_EQ(allLines(4, 1).length, lineBefore.length / 2);
    // The line and its undeformed copy are both halved, so the finite extension stays the same,
    // and no step is added.
    EXPECT_EQ(allLines(4, 1).finiteExt, lineBefore.finiteExt);
    EXPECT_EQ(nstep, 1);

    // The next step measures only its own stretch, not the rescale.
    pureStep(0);
    // A zero-extension step then shows no increment, so the rescale was not counted as stretch.
    EXPECT_NEAR(allLines(4, 2).incrExt, 0, 1e-12);
    EXPECT_NEAR(allLines(4, 2).finiteExt, lineBefore.finiteExt, 1e-12);
    expectStepsAndRowsInStep();
}

TEST_F(RescaleDialogTest, UntickedTheUndeformedObjectsKeepTheirSizeButTheCircleRadiusFollows) {
    const Vertex corner = InitBoxCoords(1);
    // The corner lies 100 left of x 600, so doubling puts it at 600 - 200 = 400, while its
    // undeformed copy stays where it was.
    rescale("200", false);
    EXPECT_DOUBLE_EQ(circRad, 200);
    EXPECT_EQ(InitBoxCoords(1).x, corner.x);
    EXPECT_DOUBLE_EQ(BoxCoords(1).x, 400);
}

TEST_F(RescaleDialogTest, ARescaleThatCollapsesOrOverflowsTheModelIsRefused) {
    const char* const zero = "Enter a number greater than zero.";
    const struct {
        const char* percent;
        const char* message;
    } refused[] = {{"0", zero},   {"-50", zero},    {"", zero},
                   {"abc", zero}, {"1e-320", zero}, {"1e300", "Enter a smaller number."}};
    for (const auto& [percent, message] : refused) {
        SCOPED_TRACE(percent);
        RescaleDialog* dialog = openDialog();
        retype(dialog->TextField1(), QString::fromLatin1(percent));
        const QByteArray before = modelSnapshot();
        fake->messages.clear();
        dialog->PushButton1()->click();
        EXPECT_EQ(fake->messages, std::vector<QString>{message});
        EXPECT_EQ(modelSnapshot(), before);
        EXPECT_EQ(RescaleDialog::existing(), dialog);
        dialog->PushButton2()->click();
    }
}

} // namespace
