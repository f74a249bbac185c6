/*
 * Tests the Model menu commands of App against the shared globals of Module_Globals on a placed
 * model. Each command is refused with one message while a placement is pending or no objects
 * exist. The dialog commands open their modal dialog over the main window, and Revert asks for a
 * caution first. Repeat reapplies the first kind of step flagged, and a scripted run checks nstep
 * after every command. Every refusal is checked by comparing modelSnapshot before and after, and
 * the messages and cautions collected in fake.
 */
#include "app/App.h"
#include "dialogs/deformation/AnimateDialog.h"
#include "dialogs/deformation/DefineGeneralShear.h"
#include "dialogs/deformation/DefinePureShear.h"
#include "dialogs/deformation/DefineSimpleShear.h"
#include "dialogs/objects/RescaleDialog.h"
#include "dialogs/objects/RotateDialog.h"
#include "support/DeformationFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>

using namespace Module_Globals;

namespace {

using ModelCommandsTest = DeformationTest;

// One Model menu entry: a name for the trace, the App member that runs it (false where these tests
// expect a refusal), and the accessor of the dialog it opens.
struct Command {
    const char* name;
    bool (App::*handler)();
    std::function<QWidget*()> dialog; // the dialog it opens; empty for Revert and Repeat
};

// Revert and Repeat have an empty dialog, so noDialogOpen and the dialog test pass over them.
const Command kGuarded[] = {
    {"Rotate", &App::_ModelRotateObjects_Action, [] { return RotateDialog::existing(); }},
    {"Rescale", &App::_ModelRescaleObjects_Action, [] { return RescaleDialog::existing(); }},
    {"Revert", &App::_ModelReverttoUndeformed_Action, {}},
    {"Pure", &App::_ModelPureShear_Action, [] { return DefinePureShear::existing(); }},
    {"Simple", &App::_ModelSimpleShear_Action, [] { return DefineSimpleShear::existing(); }},
    {"General", &App::_ModelGeneralShear_Action, [] { return DefineGeneralShear::existing(); }},
    {"Animate", &App::_ModelAnnimate_Action, [] { return AnimateDialog::existing(); }},
    {"Repeat", &App::_ModelRepeatwithPreviousParams_Action, {}},
};

// A non-null result from any accessor counts as an open dialog; entries without an accessor are
// skipped.
bool noDialogOpen() {
    for (const Command& c : kGuarded)
        if (c.dialog && c.dialog())
            return false;
    return true;
}

TEST_F(ModelCommandsTest, EveryModelCommandIsRefusedWhilePlacingAndWithoutObjects) {
    struct State {
        const char* name;
        std::function<void()> enter;
        const char* message;
    };
    const State states[] = {
        // A pending placement is reported first, whatever objects exist.
        {"placing", [] { draggingObjects = true; },
         "You must drag to add the objects before doing anything else!"},
        {"empty",
         [] {
             // Clears the flag the placing state set, or the placing message would still win.
             draggingObjects = false;
             // Every object flag is cleared, FossilEntered too, since an imported outline alone
             // counts as an object.
             box = circle = triangle = lines = FossilEntered = false;
         },
         "You need to enter some objects first!"},
    };
    pureShear = true; // so Repeat would have something to repeat
    for (const State& state : states) {
        state.enter();
        for (const Command& command : kGuarded) {
            SCOPED_TRACE(std::string(state.name) + " " + command.name);
            const QByteArray before = modelSnapshot();
            // Cleared per command so each refusal must add exactly one message.
            fake->messages.clear();
            // Called through the member pointer on the App singleton.
            EXPECT_FALSE((App::instance().*command.handler)());
            EXPECT_EQ(fake->messages, std::vector<QString>{QString::fromLatin1(state.message)});
            EXPECT_EQ(modelSnapshot(), before);
            EXPECT_TRUE(noDialogOpen());
            EXPECT_TRUE(fake->cautions.empty());
        }
    }
}

TEST_F(ModelCommandsTest, WithObjectsPlacedTheDialogCommandsOpenTheirDialogs) {
    for (const Command& command : kGuarded) {
        // Revert and Repeat open no dialog.
        if (!command.dialog)
            continue;
        SCOPED_TRACE(command.name);
        EXPECT_TRUE((App::instance().*command.handler)());
        ASSERT_NE(command.dialog(), nullptr);
        EXPECT_TRUE(command.dialog()->isVisible());
        EXPECT_EQ(command.dialog()->parentWidget(), Window1::instance());
        EXPECT_TRUE(command.dialog()->isModal());
        // Closed before the next command opens its own modal dialog.
        command.dialog()->close();
    }
    // An imported outline alone counts as an object.
    box = circle = triangle = lines = false;
    FossilEntered = true;
    EXPECT_TRUE(App::instance()._ModelPureShear_Action());
    // With an outline there is no refusal message.
    EXPECT_TRUE(fake->messages.empty());
}

TEST_F(ModelCommandsTest, RevertAsksFirstAndCancelKeepsTheModel) {
    ex = 0.5;
    nstep = 1;
    // With ex = 0.5 and nstep = 1, PureT makes one pure shear step, so Revert has something to
    // undo.
    PureT();
    // Starts on the Info tab so the test can see that even a cancelled Revert moves to the Plot
    // tab.
    Window1::instance()->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    const QByteArray deformed = modelSnapshot();
    // The caution is answered No.
    fake->answerCaution(false);
    EXPECT_FALSE(App::instance()._ModelReverttoUndeformed_Action());
    ASSERT_EQ(fake->cautions.size(), 1u);
    EXPECT_EQ(fake->cautions[0].message,
              "Are you sure you want to revert the model to its undeformed state?");
    EXPECT_EQ(fake->cautions[0].explanation,
              "you will lose the record of line lengths in the Info Tab");
    EXPECT_EQ(fake->cautions[0].actionCaption, "Yes");
    EXPECT_EQ(modelSnapshot(), deformed);
    EXPECT_EQ(Window1::instance()->TabPanel1()->currentIndex(), Window1::kPlotTab);

    fake->answerCaution(true);
    EXPECT_TRUE(App::instance()._ModelReverttoUndeformed_Action());
    EXPECT_EQ(nstep, 0);
    // After Revert the box's first corner is back at its undeformed place.
    EXPECT_EQ(BoxCoords(1).x, InitBoxCoords(1).x);
    expectStepsAndRowsInStep();
}

TEST_F(ModelCommandsTest, RevertStopsARunningAnimation) {
    // With frames still to run, the animation timer would keep ticking unless Revert stops it.
    nFrames = 100;
    Window1::instance()->Timer1()->start();
    fake->answerCaution(true);
    EXPECT_TRUE(App::instance()._ModelReverttoUndeformed_Action());
    EXPECT_FALSE(Window1::instance()->Timer1()->isActive());
}

TEST_F(ModelCommandsTest, RepeatAppliesTheFirstKindFlaggedAndNothingWithoutOne) {
    const QByteArray before = modelSnapshot();
    // No kind of step is flagged yet, so Repeat refuses and the model is unchanged.
    EXPECT_FALSE(App::instance()._ModelRepeatwithPreviousParams_Action());
    EXPECT_EQ(modelSnapshot(), before) << "no kind of step: no step";

    ex = 1;
    ey = -0.5;
    gam = 0.5;
    // Both kinds are flagged; pure shear is checked first, so it is the one applied.
    pureShear = SimpleShear = true;
    const Vertex corner = BoxCoords(1);
    EXPECT_TRUE(App::instance()._ModelRepeatwithPreviousParams_Action());
    EXPECT_EQ(nstep, 1);
    // The expected factors are 1 + ex = 2 across and 1 + ey = 0.5 down, about (600, 300): a corner
    // at (700, 400) goes to (800, 350).
    EXPECT_DOUBLE_EQ(BoxCoords(1).x, 600 + 2 * (corner.x - 600)) << "pure shear, not simple";
    EXPECT_DOUBLE_EQ(BoxCoords(1).y, 300 + (corner.y - 300) / 2);
    EXPECT_TRUE(Window1::instance()->TextArea1()->logText().contains("Pure"));
    expectStepsAndRowsInStep();
    EXPECT_TRUE(fake->messages.empty());

    // A step that would collapse the model, or grow it beyond numbers, is refused with the
    // reason: there is no number to correct.
    const QString refusal = QStringLiteral(
        "The last step cannot be repeated: it would make the model too large or too small to "
        "measure.");
    // ex = -1 gives a factor of 0 and collapses the model; 1e300 pushes it beyond what can be
    // measured.
    for (const double extension : {-1.0, 1e300}) {
        fake->messages.clear();
        ex = extension;
        // Taken after the step above, so a refused repeat must leave the deformed model as it is.
        const QByteArray deformed = modelSnapshot();
        EXPECT_FALSE(App::instance()._ModelRepeatwithPreviousParams_Action());
        EXPECT_EQ(fake->messages, std::vector<QString>{refusal});
        EXPECT_EQ(modelSnapshot(), deformed);
    }
}

// A class exercise: steps of each kind, repeats, rotations, rescales, reverts and an animation;
// after every command each recorded step has exactly one row in every history.
TEST_F(ModelCommandsTest, EveryCommandKeepsTheStepsAndRowsInStep) {
    App& app = App::instance();
    const std::function<void()> script[] = {
        [&] {
            app._ModelPureShear_Action();
            // Each dialog step types its value, then PushButton1 applies it.
            retype(DefinePureShear::existing()->TextField1(), QStringLiteral("0.2"));
            DefinePureShear::existing()->PushButton1()->click();
        },
        [&] { app._ModelRepeatwithPreviousParams_Action(); },
        [&] {
            app._ModelSimpleShear_Action();
            retype(DefineSimpleShear::existing()->TextField1(), QStringLiteral("20"));
            DefineSimpleShear::existing()->PushButton1()->click();
        },
        [&] { app._ModelRepeatwithPreviousParams_Action(); },
        [&] {
            app._ModelRotateObjects_Action();
            retype(RotateDialog::existing()->TextField1(), QStringLiteral("30"));
            RotateDialog::existing()->PushButton1()->click();
        },
        [&] {
            app._ModelGeneralShear_Action();
            retype(DefineGeneralShear::existing()->TextField3(), QStringLiteral("1.5"));
            retype(DefineGeneralShear::existing()->TextField1(), QStringLiteral("10"));
            DefineGeneralShear::existing()->PushButton1()->click();
        },
        [&] { app._ModelRepeatwithPreviousParams_Action(); },
        [&] {
            app._ModelRescaleObjects_Action();
            retype(RescaleDialog::existing()->TextField1(), QStringLiteral("80"));
            RescaleDialog::existing()->PushButton1()->click();
        },
        [&] {
            app._ModelAnnimate_Action();
            AnimateDialog* dialog = AnimateDialog::existing();
            dialog->RadioButton2()->click();
            retype(dialog->TextField3(), QStringLiteral("5"));
            retype(dialog->TextField4(), QStringLiteral("0.05"));
            dialog->PushButton1()->click();
            // Drives the animation timer so its frames run as steps.
            runTicks();
        },
        [&] { app._ModelRepeatwithPreviousParams_Action(); },
        [&] {
            // The revert caution is answered Yes so the model goes back to step 0.
            fake->answerCaution(true);
            app._ModelReverttoUndeformed_Action();
        },
        [&] { app._ModelRepeatwithPreviousParams_Action(); },
    };
    // Rotate and rescale add no step (4 and 6 are repeated). The 5-frame animation adds five steps
    // (6 to 11), Repeat after it adds one (12), Revert clears to 0, and Repeat after Revert still
    // adds one.
    const std::int64_t expectedSteps[] = {1, 2, 3, 4, 4, 5, 6, 6, 11, 12, 0, 1};
    for (std::size_t i = 0; i < std::size(script); ++i) {
        SCOPED_TRACE(i);
        script[i]();
        EXPECT_EQ(nstep, expectedSteps[i]);
        expectStepsAndRowsInStep();
    }
    // No command in the script was refused.
    EXPECT_TRUE(fake->messages.empty());
}

} // namespace
