/*
 * Drives the pure-shear dialog through the app's menu command and checks its six linked rows, its
 * refusals, and what Okay (PushButton1) and Cancel (PushButton2) leave in the model globals. Each
 * test opens the dialog, chooses a row with its radio button and types through the fixture's
 * retype. Results are read from ex, ey, nstep and the shear flags, from model snapshots and from
 * the fake message sink.
 */
#include "app/App.h"
#include "dialogs/SheetDialog.h"
#include "dialogs/deformation/DefinePureShear.h"
#include "platform/core/NumberText.h"
#include "support/DeformationFixture.h"

#include <QPushButton>
#include <QRadioButton>

using namespace Module_Globals;

namespace {

using PureShearDialogTest = DeformationTest;

// Rows are 1-based, so row 1 gives TextField1; only rows 1 to 6 index inside the array.
QLineEdit* fieldOf(DefinePureShear* d, int row) {
    QLineEdit* fields[] = {d->TextField1(), d->TextField2(), d->TextField3(),
                           d->TextField4(), d->TextField5(), d->TextField6()};
    return fields[row - 1];
}

QRadioButton* radioOf(DefinePureShear* d, int row) {
    QRadioButton* radios[] = {d->RadioButton1(), d->RadioButton2(), d->RadioButton3(),
                              d->RadioButton4(), d->RadioButton5(), d->RadioButton6()};
    return radios[row - 1];
}

// existing() is nullptr once Okay or Cancel has closed the dialog, so each loop pass reopens it
// through the command.
DefinePureShear* openDialog() {
    EXPECT_TRUE(App::instance()._ModelPureShear_Action());
    return DefinePureShear::existing();
}

// The same horizontal stretch of 2 entered in each of the six rows.
struct RowCase {
    int row;
    const char* typed;
};
// Each entry is the one stretch as its row reads it: with ex 1, row 2 holds 1/(1+1)-1 = -0.5 and
// row 3 the stretch 1+1 = 2.
const RowCase kStretchTwo[] = {{1, "1"}, {2, "-0.5"}, {3, "2"}, {4, "0.5"}, {5, "4"}, {6, "0.25"}};

TEST_F(PureShearDialogTest, EveryRowLinksTheOthersAndOkayAppliesTheStretch) {
    const char* const expected[] = {"1", "-0.5", "2", "0.5", "4", "0.25"};
    for (const RowCase& c : kStretchTwo) {
        SCOPED_TRACE(c.row);
        DefinePureShear* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        // Choosing a row leaves its text selected, or the field empty, so the user's typing
        // replaces it.
        radioOf(dialog, c.row)->click();
        EXPECT_TRUE(fieldOf(dialog, c.row)->hasSelectedText() ||
                    fieldOf(dialog, c.row)->text().isEmpty());
        retype(fieldOf(dialog, c.row), QString::fromLatin1(c.typed));
        // Whichever row was typed into, all six fields must end with the same texts, because they
        // describe one stretch.
        for (int column = 1; column <= 6; ++column)
            EXPECT_EQ(fieldOf(dialog, column)->text(), QString::fromLatin1(expected[column - 1]))
                << "column " << column;
        // Typing into a row that is not chosen is undone at once.
        const int other = c.row == 1 ? 2 : 1;
        retype(fieldOf(dialog, other), QStringLiteral("7"));
        EXPECT_EQ(fieldOf(dialog, other)->text(), QString::fromLatin1(expected[other - 1]));

        // Okay must add exactly one step and store ex 1 and ey -0.5, whichever row the value came
        // in through.
        const std::int64_t before = nstep;
        dialog->PushButton1()->click();
        EXPECT_EQ(ex, 1);
        EXPECT_EQ(ey, -0.5);
        EXPECT_EQ(nstep, before + 1);
        EXPECT_TRUE(pureShear);
        EXPECT_FALSE(SimpleShear || GeneralShear);
        EXPECT_EQ(DefinePureShear::existing(), nullptr) << "Okay discards the dialog";
        expectStepsAndRowsInStep();
    }
    // None of the six passes may have raised a message box.
    EXPECT_TRUE(fake->messages.empty());
}

// A value that leaves some row without a finite number, a number beyond a double in any row or
// a stretch of 0 or less under a reciprocal or a root, leaves the other rows as they were: no
// field shows "Inf" or "NaN".
TEST_F(PureShearDialogTest, AValueWithoutFiniteRowsLeavesTheOtherRowsAsTheyWere) {
    // 1e400 overflows a double in every row; -1 in row 1 and 0 in row 3 give a stretch of 0, and
    // -4 in row 6 falls under a root.
    const std::pair<int, const char*> cases[] = {{1, "1e400"}, {2, "1e400"}, {3, "1e400"},
                                                 {4, "1e400"}, {5, "1e400"}, {6, "1e400"},
                                                 {1, "-1"},    {3, "0"},     {6, "-4"}};
    for (const auto& [row, typed] : cases) {
        SCOPED_TRACE(std::to_string(row) + ": " + typed);
        DefinePureShear* dialog = openDialog();
        radioOf(dialog, row)->click();
        typeKeepingTheOthers(fieldOf(dialog, row), QString::fromLatin1(typed),
                             {dialog->TextField1(), dialog->TextField2(), dialog->TextField3(),
                              dialog->TextField4(), dialog->TextField5(), dialog->TextField6()});
        dialog->PushButton2()->click();
    }
}

TEST_F(PureShearDialogTest, OpensWithTheModelsExtensionsAndTextsThatReadBackExactly) {
    ex = 0.1;
    // ey is set to 1/(1+ex)-1 so that the rows agree, and row 3 must then read back as 1.1.
    ey = 1 / 1.1 - 1;
    DefinePureShear* dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), "Define Pure Shear");
    EXPECT_TRUE(dialog->RadioButton1()->isChecked());
    EXPECT_EQ(dialog->TextField1()->text(), "0.1");
    // Exact equality after leadingNumber parses the text shows that the shown text gives back the
    // same double.
    EXPECT_EQ(leadingNumber(dialog->TextField2()->text()), 1 / 1.1 - 1);
    EXPECT_EQ(leadingNumber(dialog->TextField3()->text()), 1.1);
    EXPECT_EQ(dialog->TextField1()->selectedText(), "0.1");
    // Okay straight away repeats the same step.
    dialog->PushButton1()->click();
    EXPECT_EQ(ex, 0.1);
    EXPECT_EQ(ey, 1 / 1.1 - 1);
}

TEST_F(PureShearDialogTest, StretchesThatWouldCollapseTheModelAreRefusedAndChangeNothing) {
    const char* const zero = "Enter a number greater than zero.";
    // A stretch too large to hold asks for a smaller one.
    const char* const smaller = "Enter a smaller number.";
    // Empty and unparsable texts count as not greater than zero, and so does 1e-300 in row 3.
    const struct {
        int row;
        const char* typed;
        const char* message;
    } refused[] = {{3, "", zero},         {3, "0", zero},        {1, "-1", zero},
                   {3, "abc", zero},      {4, "-2", zero},       {5, "0", zero},
                   {6, "-1", zero},       {1, "1e300", smaller}, {3, "1e-300", zero},
                   {5, "1e300", smaller}, {1, "1e400", smaller}, {6, "1e400", smaller}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        DefinePureShear* dialog = openDialog();
        radioOf(dialog, c.row)->click();
        retype(fieldOf(dialog, c.row), QString::fromLatin1(c.typed));
        // The snapshot and the log are taken after typing, so only Okay's effect is measured.
        const QByteArray before = modelSnapshot();
        const QString log = Window1::instance()->TextArea1()->logText();
        fake->messages.clear();
        dialog->PushButton1()->click();
        EXPECT_EQ(fake->messages, std::vector<QString>{c.message});
        EXPECT_EQ(modelSnapshot(), before);
        EXPECT_EQ(Window1::instance()->TextArea1()->logText(), log);
        EXPECT_EQ(DefinePureShear::existing(), dialog) << "the dialog stays open";
        dialog->PushButton2()->click();
    }
}

TEST_F(PureShearDialogTest, CancelChangesNothingAndTheNextOpeningStartsAfresh) {
    DefinePureShear* dialog = openDialog();
    dialog->RadioButton3()->click();
    retype(dialog->TextField3(), QStringLiteral("3"));
    const QByteArray before = modelSnapshot();
    dialog->PushButton2()->click();
    EXPECT_EQ(modelSnapshot(), before);
    EXPECT_EQ(DefinePureShear::existing(), nullptr);
    dialog = openDialog();
    EXPECT_TRUE(dialog->RadioButton1()->isChecked());
    // The reopened dialog shows row 1 and the model's unchanged extension, not the 3 typed before
    // Cancel.
    EXPECT_EQ(dialog->TextField1()->text(), "0");
}

} // namespace
