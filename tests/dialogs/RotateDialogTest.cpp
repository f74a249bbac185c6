/*
 * Checks the rotate dialog: it opens on 0 with its checkbox ticked, and it turns the objects
 * clockwise on the screen about (600, 300). With the box unticked the undeformed copies stay put,
 * any angle acts as its remainder within one turn, and Cancel leaves the model as it was. rotate
 * opens the dialog, types the degrees, sets the box and clicks Okay.
 */
#include "dialogs/objects/RotateDialog.h"
#include "app/App.h"
#include "platform/core/NumberText.h"
#include "support/DeformationFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <cmath>

using namespace Module_Globals;

namespace {

using RotateDialogTest = DeformationTest;

RotateDialog* openDialog() {
    EXPECT_TRUE(App::instance()._ModelRotateObjects_Action());
    return RotateDialog::existing();
}

void rotate(const char* degrees, bool alsoUndeformed) {
    RotateDialog* dialog = openDialog();
    DeformationTest::retype(dialog->TextField1(), QString::fromLatin1(degrees));
    dialog->CheckBox1()->setChecked(alsoUndeformed);
    dialog->PushButton1()->click();
}

TEST_F(RotateDialogTest, NinetyDegreesTurnsClockwiseOnTheScreen) {
    RotateDialog* dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), "Rotate Objects");
    EXPECT_EQ(dialog->TextField1()->selectedText(), "0");
    EXPECT_TRUE(dialog->CheckBox1()->isChecked());
    dialog->PushButton2()->click();

    // A point 10 right of the centre goes 10 below it; the top-left corner goes top-right.
    circCoords(1) = Vertex{610, 300};
    // Because y grows downward, a point dx right of and dy below the centre lands at x 600 - dy
    // and y 300 + dx, which gives the expected path x.
    const Vertex path = ParticlePaths(1, 0);
    const std::int64_t step = nstep;
    const QString log = Window1::instance()->TextArea1()->logText();
    rotate("90", true);
    EXPECT_NEAR(circCoords(1).x, 600, 1e-9);
    EXPECT_NEAR(circCoords(1).y, 310, 1e-9);
    // With the box ticked, both the corner and its undeformed copy go from (500, 200) to (700,
    // 200).
    for (const Vertex& corner : {BoxCoords(1), InitBoxCoords(1)}) {
        EXPECT_NEAR(corner.x, 700, 1e-9);
        EXPECT_NEAR(corner.y, 200, 1e-9);
    }
    EXPECT_NEAR(ParticlePaths(1, 0).x, 600 - (path.y - 300), 1e-9);
    EXPECT_EQ(BoxCoords(0).x, 600);
    // A rotation adds no step, writes nothing to the log and closes the dialog.
    EXPECT_EQ(nstep, step);
    EXPECT_EQ(Window1::instance()->TextArea1()->logText(), log);
    EXPECT_EQ(RotateDialog::existing(), nullptr);
}

TEST_F(RotateDialogTest, AFullTurnBringsEveryPointBackAndAnUntickedBoxKeepsTheUndeformedCopies) {
    const Vertex corner = BoxCoords(2);
    const Vertex bisectorEnd = TriCoords(5);
    rotate("360", true);
    rotate("-360", true);
    EXPECT_NEAR(BoxCoords(2).x, corner.x, 1e-9);
    EXPECT_NEAR(TriCoords(5).y, bisectorEnd.y, 1e-9);

    const Vertex undeformedCorner = InitBoxCoords(2);
    const Vertex undeformedApex = InitTriCoords(3);
    // With the box unticked, the undeformed copies keep exact coordinates while the deformed box
    // moves by more than 1.
    rotate("30", false);
    EXPECT_EQ(InitBoxCoords(2).x, undeformedCorner.x);
    EXPECT_EQ(InitTriCoords(3).x, undeformedApex.x);
    EXPECT_GT(std::abs(BoxCoords(2).x - corner.x), 1);
}

// However large the angle, the model turns as by the same angle within one turn: it keeps its
// shape, and its undeformed copies come back with Revert.
TEST_F(RotateDialogTest, AHugeAngleTurnsAsItsAngleWithinOneTurn) {
    for (const double degrees : {1e16, 1e20, -3e17, 1e300, -1.7e308}) {
        SCOPED_TRACE(degrees);
        placeObjects();
        // fmod gives the exact remainder with the sign of the angle, so both runs must leave
        // byte-identical snapshots.
        rotate(numberToText(std::fmod(degrees, 360)).toLatin1().constData(), true);
        const QByteArray withinOneTurn = modelSnapshot();
        placeObjects();
        rotate(numberToText(degrees).toLatin1().constData(), true);
        EXPECT_TRUE(fake->messages.empty());
        EXPECT_EQ(modelSnapshot(), withinOneTurn);
    }
    // Below one turn nothing changes: stored models were turned the same way.
    placeObjects();
    rotate("90", true);
    // Compared exactly, with no tolerance, so any change in how angles below one turn are computed
    // shows up here.
    EXPECT_EQ(BoxCoords(1).x, 699.9999999999516);
}

TEST_F(RotateDialogTest, CancelChangesNothing) {
    RotateDialog* dialog = openDialog();
    retype(dialog->TextField1(), QStringLiteral("45"));
    const QByteArray before = modelSnapshot();
    dialog->PushButton2()->click();
    EXPECT_EQ(modelSnapshot(), before);
    // The reopened dialog shows 0 again, not the cancelled 45.
    EXPECT_EQ(openDialog()->TextField1()->text(), "0");
}

} // namespace
