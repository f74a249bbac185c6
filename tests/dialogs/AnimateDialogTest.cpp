/*
 * Tests the Animate dialog through its widgets. Each test opens it by its menu command and types
 * frames and an increment into the simple shear row (TextField1, TextField2) or the pure shear row
 * (TextField3, TextField4). It then picks a speed and clicks Okay (PushButton1) or Cancel
 * (PushButton2). Okay starts the main window's Timer1, the fixture's runTicks drives the run, and
 * the tests then read the module globals nstep, kFrame, nFrames, ex, ey, gam and the shear flags,
 * along with the log in TextArea1. Cancel and Okay keep the dialog object, so openDialog returns
 * the same one until its close box discards it.
 */
#include "dialogs/deformation/AnimateDialog.h"
#include "app/App.h"
#include "dialogs/deformation/DefineGeneralShear.h"
#include "dialogs/objects/Window_AddObjects.h"
#include "model/Steps.h"
#include "platform/core/NumberText.h"
#include "support/DeformationFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Module_Globals;

namespace {

using AnimateDialogTest = DeformationTest;

// Runs the Animate menu command, expects it to report success, and returns the instance it shows;
// tests compare this pointer to tell a kept dialog from a new one.
AnimateDialog* openDialog() {
    EXPECT_TRUE(App::instance()._ModelAnnimate_Action());
    return AnimateDialog::existing();
}

// The dialog opened with a simple shear run of frames steps of angle degrees typed in, before
// Okay.
AnimateDialog* simpleShearRun(const char* frames, const char* angle) {
    AnimateDialog* dialog = openDialog();
    DeformationTest::retype(dialog->TextField1(), QString::fromLatin1(frames));
    DeformationTest::retype(dialog->TextField2(), QString::fromLatin1(angle));
    return dialog;
}

// Three steps of pure shear, as a class exercise might start.
void threeSteps() {
    // With ex = 0.1 and ey = 1/1.1 - 1, about -0.0909, the product (1 + ex)(1 + ey) is 1, so each
    // pure step keeps the area; the run test later expects these same values back.
    ex = 0.1;
    ey = 1 / 1.1 - 1;
    for (int i = 0; i < 3; ++i)
        stepModel(StepKind::Pure);
}

// nFrames is set before opening because the dialog fills its frame field from it and selects the
// text, so typing replaces it.
TEST_F(AnimateDialogTest, OpensOnTheSimpleRowAtMediumSpeedAfterStartUp) {
    nFrames = 100;
    AnimateDialog* dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), "Animate Dialog");
    EXPECT_TRUE(dialog->RadioButton1()->isChecked());
    EXPECT_EQ(dialog->TextField1()->text(), "100");
    EXPECT_EQ(dialog->TextField1()->selectedText(), "100");
    EXPECT_EQ(dialog->TextField2()->text(), "0");
    EXPECT_TRUE(dialog->TextField3()->text().isEmpty());
    EXPECT_TRUE(dialog->RadioButton4()->isChecked());
}

// The three steps leave nstep at 3, so a 10 frame run at the fast speed must end at step 13.
TEST_F(AnimateDialogTest, APureShearRunOfTenFramesFromStepThreeEndsAtStepThirteen) {
    threeSteps();
    Window1::instance()->refillLineSelector();
    AnimateDialog* dialog = openDialog();
    dialog->RadioButton2()->click();
    retype(dialog->TextField3(), QStringLiteral("10"));
    retype(dialog->TextField4(), QStringLiteral("0.1"));
    dialog->RadioButton5()->click();
    dialog->PushButton1()->click();

    QTimer* timer = Window1::instance()->Timer1();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 30);
    EXPECT_TRUE(dialog->isHidden());
    // Okay copies the frame count into nFrames, and the increment of 0.1 is turned into the same
    // area-keeping ex and ey as threeSteps.
    EXPECT_EQ(nFrames, 10);
    EXPECT_EQ(ex, 0.1);
    EXPECT_DOUBLE_EQ(ey, -0.09090909090909091);
    EXPECT_TRUE(pureShear);
    EXPECT_FALSE(SimpleShear || GeneralShear);

    // runTicks returns how many ticks the run took before stopping; each tick adds one step, so 3
    // + 10 = 13. kFrame reads 1 once a run has ended.
    EXPECT_EQ(runTicks(), 10);
    EXPECT_EQ(nstep, 13);
    EXPECT_EQ(kFrame, 1);
    expectStepsAndRowsInStep();
    const QString log = Window1::instance()->TextArea1()->logText();
    EXPECT_TRUE(log.contains("Pure shear animation:  10 frames, steps 3 to 13"))
        << log.toStdString();
}

TEST_F(AnimateDialogTest, EachSpeedSetsItsPeriodAndTheNextDialogShowsIt) {
    // Each speed button paired with the timer interval in milliseconds it must set: 200 slow, 80
    // medium, 30 fast.
    const std::pair<QRadioButton* (AnimateDialog::*)() const, int> speeds[] = {
        {&AnimateDialog::RadioButton3, 200},
        {&AnimateDialog::RadioButton4, 80},
        {&AnimateDialog::RadioButton5, 30},
    };
    for (const auto& [speed, period] : speeds) {
        SCOPED_TRACE(period);
        AnimateDialog* dialog = openDialog();
        retype(dialog->TextField1(), QStringLiteral("10"));
        (dialog->*speed)()->click();
        dialog->PushButton1()->click();
        QTimer* timer = Window1::instance()->Timer1();
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), period);
        timer->stop();
        dialog->close(); // discarded: the next one reads the speed from the timer
        // The fresh dialog has no stored speed, so it must check the button whose period matches
        // the running timer's interval.
        EXPECT_TRUE((openDialog()->*speed)()->isChecked());
    }
}

// Nothing is locked during a run: Cancel leaves it going, and Okay restarts it with the new
// parameters, counting its frames from 0 again.
TEST_F(AnimateDialogTest, OkayDuringARunRestartsItAndCancelLeavesItAlone) {
    // A simple shear run of 10 frames of 5 degrees, stopped after 3 ticks so that it is still
    // going.
    AnimateDialog* dialog = simpleShearRun("10", "5");
    dialog->PushButton1()->click();
    EXPECT_EQ(runTicks(3), 3);

    // Cancel on the shown dialog must leave the timer active and kFrame at 3.
    openDialog()->PushButton2()->click();
    QTimer* timer = Window1::instance()->Timer1();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(kFrame, 3);

    dialog = openDialog();
    dialog->RadioButton2()->click();
    retype(dialog->TextField3(), QStringLiteral("4"));
    retype(dialog->TextField4(), QStringLiteral("0.1"));
    // Okay mid-run restarts from kFrame 0 with the pure row's 4 frames, so nstep goes from 3 to 3
    // + 4 = 7.
    dialog->PushButton1()->click();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(kFrame, 0);
    EXPECT_EQ(runTicks(), 4);
    EXPECT_EQ(nstep, 7);
    expectStepsAndRowsInStep();
    const QString log = Window1::instance()->TextArea1()->logText();
    EXPECT_TRUE(log.startsWith("\nPure shear animation:  4 frames, steps 3 to 7;"))
        << log.toStdString();
    // The log holds exactly one animation entry, the restarted run's.
    EXPECT_EQ(log.count("animation"), 1);
}

// A General Shear Okay during a run leaves the run taking its simple shear frames with the shear
// just given, and the timer checks those frames. Here a second general step, a vertical
// stretch by 1e8 again, would grow the model past the coordinate limit, but the frames do not
// stretch and the run goes on to its end.
TEST_F(AnimateDialogTest, AfterAGeneralShearDuringARunTheFramesTakenAreTheFramesChecked) {
    AnimateDialog* dialog = simpleShearRun("5", "10");
    dialog->PushButton1()->click();
    EXPECT_EQ(runTicks(1), 1);

    // One frame in, a general shear step is applied: a horizontal stretch of 1e-8 with no shear
    // angle, whose area-keeping vertical stretch is 1e8, which makes nstep 2.
    ASSERT_TRUE(App::instance()._ModelGeneralShear_Action());
    DefineGeneralShear* general = DefineGeneralShear::existing();
    general->RadioButton3()->click();
    retype(general->TextField3(), QStringLiteral("1e-8"));
    general->RadioButton1()->click();
    retype(general->TextField1(), QStringLiteral("0"));
    general->PushButton1()->click();
    ASSERT_TRUE(fake->messages.empty());
    ASSERT_EQ(nstep, 2);

    const Vertex corner = BoxCoords(1);
    // The four frames left bring nstep to 6, and the corner height is unchanged because the run
    // still applies simple shear frames.
    EXPECT_EQ(runTicks(), 4);
    EXPECT_EQ(nstep, 6);
    EXPECT_EQ(BoxCoords(1).y, corner.y) << "simple shear frames, which keep every height";
    expectStepsAndRowsInStep();
}

// A run that a new model ends (Add Objects, Revert, File > Open, an import) is logged before the
// model goes, as a run that ends by itself is.
TEST_F(AnimateDialogTest, ARunEndedByANewModelIsLogged) {
    // A temporary file holding the current model gives File > Open something to load.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("placed.qvln"));
    ASSERT_TRUE(WriteBinaryStream(saved));
    App& app = App::instance();
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Add Objects",
         [&] {
             app._ModelAddObjects_Action();
             Window_AddObjects::instance()->PushButton1()->click();
             draggingObjects = false; // as if placed, so the next run may start
         }},
        {"Revert",
         [&] {
             // Revert asks for confirmation first, so the fake answers yes.
             fake->answerCaution(true);
             app._ModelReverttoUndeformed_Action();
         }},
        {"File > Open",
         [&] {
             // The fake file dialog answers with the saved model.
             fake->answerOpenFile(saved);
             app._FileOpen_Action();
         }},
        {"Import",
         [&] {
             fake->answerOpenFile(QStringLiteral(QUORVALIN_TEST_DATA "/outline_rect.txt"));
             app._FileImportTextFile_Action();
         }},
    };
    for (const auto& [what, end] : endings) {
        SCOPED_TRACE(what);
        Window1::instance()->TextArea1()->clear();
        // Steps carry over between cases, so the expected log range is taken from nstep at the
        // start of each case.
        const std::int64_t start = nstep;
        AnimateDialog* dialog = openDialog();
        dialog->RadioButton1()->click();
        retype(dialog->TextField1(), QStringLiteral("10"));
        retype(dialog->TextField2(), QStringLiteral("5"));
        dialog->PushButton1()->click();
        // After 2 of 10 frames, the ending must stop the timer and log the run as 2 frames, from
        // start to start + 2, with the 5 degree increment.
        EXPECT_EQ(runTicks(2), 2);
        end();
        EXPECT_FALSE(Window1::instance()->Timer1()->isActive());
        EXPECT_EQ(kFrame, 1);
        const QString log = Window1::instance()->TextArea1()->logText();
        EXPECT_TRUE(
            log.startsWith(QStringLiteral("\nSimple shear animation:  2 frames, steps %1 to "
                                          "%2; increment of angular shear = 5.0\u00B0\n")
                               .arg(start)
                               .arg(start + 2)))
            << log.toStdString();
    }
}

// A run of 50 frames of 45 degrees, with gam holding the per-frame shear derived from that
// increment, compared exactly.
TEST_F(AnimateDialogTest, AMousePressEndsASimpleShearRunAtTheNextTick) {
    AnimateDialog* dialog = simpleShearRun("50", "45");
    dialog->PushButton1()->click();
    EXPECT_EQ(gam, 0.9999999999995152);
    EXPECT_TRUE(SimpleShear);
    EXPECT_FALSE(pureShear || GeneralShear);
    EXPECT_EQ(runTicks(3), 3);
    // A held mouse button ends the run at the next tick, which still adds its step: 3 + 1 = 4
    // frames are logged.
    fake->mouseDown = true;
    EXPECT_EQ(runTicks(), 1) << "that tick's increment is still applied";
    EXPECT_EQ(nstep, 4);
    EXPECT_EQ(kFrame, 1);
    expectStepsAndRowsInStep();
    EXPECT_TRUE(Window1::instance()->TextArea1()->logText().contains(
        "Simple shear animation:  4 frames, steps 0 to 4"));
}

// A click that comes and goes between two ticks of a slow run still stops it at the next tick,
// and a run started afterwards is not stopped by it.
TEST_F(AnimateDialogTest, AClickBetweenTwoTicksEndsTheRunAtTheNextTick) {
    AnimateDialog* dialog = simpleShearRun("50", "5");
    // setChecked selects the slow speed, 200 ms, without the button's click handler.
    dialog->RadioButton3()->setChecked(true);
    dialog->PushButton1()->click();
    EXPECT_EQ(runTicks(2), 2);
    // A real press and release on a main window field, complete before the next tick, so mouseDown
    // is already false when that tick comes.
    QTest::mouseClick(Window1::instance()->TextField3(), Qt::LeftButton);
    ASSERT_FALSE(fake->mouseDown);
    // The next tick still stops the run: 2 + 1 = 3 frames.
    EXPECT_EQ(runTicks(), 1);
    EXPECT_TRUE(Window1::instance()->TextArea1()->logText().contains(
        "Simple shear animation:  3 frames, steps 0 to 3"));

    // A new run with the kept entries must not inherit the old click and runs 5 ticks
    // uninterrupted.
    openDialog()->PushButton1()->click();
    EXPECT_EQ(runTicks(5), 5);
}

// Each refused entry must raise exactly one message, leave the model snapshot, the timer and the
// dialog as they were.
TEST_F(AnimateDialogTest, RunsThatCouldNotEndOrWouldBreakTheModelAreRefused) {
    struct Case {
        bool pure;
        const char* frames;
        const char* increment;
        const char* message;
    };
    const char* const kZero = "Enter a number greater than zero.";
    const char* const kSmaller = "Enter a smaller number.";
    const char* const kNinety =
        "90 degrees will give you infinite shear. Enter a different number.";
    // Frames of zero, below zero, non-numeric or empty are refused, and so are 0.5 frames, read as
    // 0. Angles of 90 and -270 would give infinite shear. Pure increments of -1 and -3 are refused
    // as not greater than zero. 2147483648 is one past the largest 32-bit int.
    const Case refused[] = {
        {false, "0", "10", kZero},
        {false, "-2.5", "10", kZero},
        {false, "abc", "10", kZero},
        {false, "", "10", kZero},
        {false, "10", "90", kNinety},
        {false, "10", "-270", kNinety},
        {true, "10", "-1", kZero},
        {true, "10", "-3", kZero},
        {true, "0.5", "0.1", kZero},
        {true, "10", "1e300", kSmaller},
        {false, "2147483648", "10", kSmaller},
        {false, "1e300", "10", kSmaller},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.frames) + " / " + c.increment);
        AnimateDialog* dialog = openDialog();
        (c.pure ? dialog->RadioButton2() : dialog->RadioButton1())->click();
        (c.pure ? dialog->TextField3() : dialog->TextField1())->setText(c.frames);
        (c.pure ? dialog->TextField4() : dialog->TextField2())->setText(c.increment);
        const QByteArray before = modelSnapshot();
        fake->messages.clear();
        dialog->PushButton1()->click();
        EXPECT_EQ(fake->messages, std::vector<QString>{c.message});
        EXPECT_EQ(modelSnapshot(), before);
        EXPECT_FALSE(Window1::instance()->Timer1()->isActive());
        EXPECT_FALSE(dialog->isHidden());
    }
}

// Okay reads 12.9 frames as 12, and the pure increment -0.5 gives ey = 1/(1 - 0.5) - 1 = 1. The
// field still shows 12.9 until the dialog is discarded.
TEST_F(AnimateDialogTest, TheDialogKeepsItsEntriesUntilItsCloseBoxDiscardsIt) {
    AnimateDialog* dialog = openDialog();
    dialog->RadioButton2()->click();
    retype(dialog->TextField3(), QStringLiteral("12.9"));
    retype(dialog->TextField4(), QStringLiteral("-0.5"));
    dialog->RadioButton3()->click();
    dialog->PushButton1()->click();
    Window1::instance()->Timer1()->stop();
    EXPECT_EQ(nFrames, 12);
    EXPECT_EQ(ey, 1.0);
    EXPECT_EQ(openDialog(), dialog);
    EXPECT_EQ(dialog->TextField3()->text(), "12.9");
    // Cancel only hides the dialog; existing() still returns it.
    dialog->PushButton2()->click();
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(AnimateDialog::existing(), dialog);

    dialog = openDialog();
    dialog->close(); // the close box
    EXPECT_EQ(AnimateDialog::existing(), nullptr);
    // A dialog rebuilt after the close box shows nFrames (12) rather than the typed 12.9, keeps
    // the pure row and its increment, and takes the speed from the timer.
    dialog = openDialog();
    EXPECT_TRUE(dialog->RadioButton2()->isChecked());
    EXPECT_EQ(dialog->TextField3()->text(), "12");
    EXPECT_EQ(dialog->TextField4()->text(), "-0.5");
    EXPECT_TRUE(dialog->RadioButton3()->isChecked()) << "the last speed";
}

} // namespace
