/*
 * Tests the Define General Shear dialog. A shear type is chosen with RadioButton5 (pure-simple),
 * RadioButton6 (simple-pure) or RadioButton7 (effective). The shear is given as an angle in
 * TextField1 or a strain in TextField2, and the stretch as horizontal (TextField3) or vertical
 * (TextField4), each field enabled by its row button. Typing a stretch fills in its reciprocal,
 * and changing the type converts the shown shear. Okay sets gammaPS, gammaSP, gammaEF, gam, ex and
 * ey and adds one step. The tests cover the conversions, the resulting corner coordinates, and the
 * entries Okay refuses.
 */
#include "app/App.h"
#include "dialogs/deformation/DefineGeneralShear.h"
#include "platform/core/NumberText.h"
#include "support/DeformationFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Module_Globals;

namespace {

using GeneralShearDialogTest = DeformationTest;

// Runs the General Shear menu command and returns the instance it shows.
DefineGeneralShear* openDialog() {
    EXPECT_TRUE(App::instance()._ModelGeneralShear_Action());
    return DefineGeneralShear::existing();
}

// Horizontal stretch 2 and a shear typed in the angle or strain row under one shear type.
void enter(DefineGeneralShear* dialog, QRadioButton* type, bool angleRow, const char* shear) {
    // A horizontal stretch of 2 shows 0.5 as the vertical stretch, so every case here expects ex =
    // 1 and ey = -0.5.
    type->click();
    DeformationTest::retype(dialog->TextField3(), QStringLiteral("2"));
    (angleRow ? dialog->RadioButton1() : dialog->RadioButton2())->click();
    DeformationTest::retype(angleRow ? dialog->TextField1() : dialog->TextField2(),
                            QString::fromLatin1(shear));
}

TEST_F(GeneralShearDialogTest, TheThreeShearTypesGiveTheirReadingsAndTheSteadyRateShear) {
    struct Case {
        int type; // 5 pure-simple, 6 simple-pure, 7 effective
        bool angleRow;
        const char* shear;
        double gammaPS, gammaSP, gammaEF, gam;
    };
    // With stretch 2, every case has gammaPS = 2 gammaEF = 4 gammaSP. Strain 1 under pure-simple
    // and 0.5 under effective are the same deformation, and 30 degrees gives gammaPS = tan 30° ≈
    // 0.577.
    const Case cases[] = {
        {5, false, "1", 1, 0.25, 0.5, 0.46209812037329684},
        {6, false, "1", 4, 1, 2, 1.8483924814931874},
        {7, false, "0.5", 1, 0.25, 0.5, 0.46209812037329684},
        {5, true, "30", 0.5773502691894103, 0.1443375672973526, 0.2886751345947052,
         0.26679247418944346},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shear);
        DefineGeneralShear* dialog = openDialog();
        QRadioButton* types[] = {dialog->RadioButton5(), dialog->RadioButton6(),
                                 dialog->RadioButton7()};
        // types[] is in RadioButton5..7 order, so type 5 maps to index 0.
        enter(dialog, types[c.type - 5], c.angleRow, c.shear);
        EXPECT_EQ(dialog->TextField4()->text(), "0.5");
        const Vertex corner = BoxCoords(1); // 100 left of and above the centre
        const std::int64_t before = nstep;
        dialog->PushButton1()->click();
        EXPECT_DOUBLE_EQ(dialog->gammaPS, c.gammaPS);
        EXPECT_DOUBLE_EQ(dialog->gammaSP, c.gammaSP);
        EXPECT_DOUBLE_EQ(dialog->gammaEF, c.gammaEF);
        EXPECT_DOUBLE_EQ(gam, c.gam);
        EXPECT_EQ(ex, 1);
        EXPECT_EQ(ey, -0.5);
        // Okay adds exactly one step.
        EXPECT_EQ(nstep, before + 1);
        EXPECT_TRUE(GeneralShear);
        EXPECT_FALSE(pureShear || SimpleShear);
        // x' = cx + 2 (x - cx) - gammaEF (y - cy), y' = cy + (y - cy) / 2
        EXPECT_NEAR(BoxCoords(1).x, 600 + 2 * (corner.x - 600) - c.gammaEF * (corner.y - 300),
                    1e-9);
        EXPECT_NEAR(BoxCoords(1).y, 300 + (corner.y - 300) / 2, 1e-9);
        EXPECT_TRUE(dialog->isHidden()) << "Okay keeps the dialog for the next step";
        EXPECT_EQ(DefineGeneralShear::existing(), dialog);
        expectStepsAndRowsInStep();
        // Closing discards the dialog, so each case starts from empty fields.
        dialog->close();
    }
    EXPECT_TRUE(fake->messages.empty());
}

TEST_F(GeneralShearDialogTest, ChoosingAShearTypeShowsTheSameDeformationAndLeavesTheModelAlone) {
    DefineGeneralShear* dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), "Define General Shear");
    EXPECT_TRUE(dialog->RadioButton5()->isChecked());
    EXPECT_TRUE(dialog->TextField3()->text().isEmpty());
    enter(dialog, dialog->RadioButton5(), false, "1");
    const QByteArray before = modelSnapshot();

    // Strain 1 under pure-simple reads 0.25 under simple-pure, an angle of atan 0.25 ≈ 14.04°;
    // under effective it reads 0.5, atan 0.5 ≈ 26.57°.
    dialog->RadioButton6()->click();
    EXPECT_EQ(dialog->TextField2()->text(), "0.25");
    EXPECT_DOUBLE_EQ(leadingNumber(dialog->TextField1()->text()), 14.03624346793081);
    EXPECT_TRUE(dialog->SP);
    dialog->RadioButton7()->click();
    EXPECT_EQ(dialog->TextField2()->text(), "0.5");
    EXPECT_DOUBLE_EQ(leadingNumber(dialog->TextField1()->text()), 26.565051177086186);
    EXPECT_EQ(modelSnapshot(), before) << "only Okay writes the model";

    dialog->PushButton1()->click();
    EXPECT_DOUBLE_EQ(gam, 0.46209812037329684);

    // Shown again, the same entries apply the same step again.
    ASSERT_TRUE(App::instance()._ModelGeneralShear_Action());
    EXPECT_EQ(DefineGeneralShear::existing(), dialog);
    EXPECT_EQ(dialog->TextField3()->text(), "2");
    dialog->PushButton1()->click();
    EXPECT_DOUBLE_EQ(gam, 0.46209812037329684);
    EXPECT_EQ(nstep, 2);
}

TEST_F(GeneralShearDialogTest, StretchesThatWouldCollapseTheModelAreRefused) {
    struct Case {
        bool verticalRow;
        const char* stretch;
    };
    // Empty, zero, negative, non-numeric and 1e-300 stretches in the horizontal row, and zero and
    // negative ones in the vertical row, must all be refused.
    const Case refused[] = {{false, ""}, {false, "0"}, {false, "-1"},    {false, "abc"},
                            {true, "0"}, {true, "-2"}, {false, "1e-300"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.stretch);
        DefineGeneralShear* dialog = openDialog();
        if (c.verticalRow)
            dialog->RadioButton4()->click();
        retype(c.verticalRow ? dialog->TextField4() : dialog->TextField3(),
               QString::fromLatin1(c.stretch));
        const QByteArray before = modelSnapshot();
        fake->messages.clear();
        dialog->PushButton1()->click();
        EXPECT_EQ(fake->messages, std::vector<QString>{"Enter a number greater than zero."});
        EXPECT_EQ(modelSnapshot(), before);
        EXPECT_FALSE(dialog->isHidden());
        dialog->PushButton2()->click();
    }
}

// A stretch field that reads as no finite positive number has no reciprocal and converts no shear,
// and one so small that its reciprocal is beyond a double has no reciprocal to show: the other
// fields keep what they show, and none shows "Inf".
TEST_F(GeneralShearDialogTest, AStretchWithoutAFiniteReciprocalLeavesTheOtherFieldsAlone) {
    DefineGeneralShear* dialog = openDialog();
    // A 30 degree angle gives a shown strain, recorded so that later steps can check it is left as
    // it was.
    retype(dialog->TextField1(), QStringLiteral("30"));
    const QString strain = dialog->TextField2()->text();
    const std::vector<QLineEdit*> fields = {dialog->TextField1(), dialog->TextField2(),
                                            dialog->TextField3(), dialog->TextField4()};
    for (const char* stretch : {"0", "-2", "abc", ""}) {
        SCOPED_TRACE(stretch);
        dialog->RadioButton4()->click();
        retype(dialog->TextField4(), QString::fromLatin1(stretch));
        // A vertical stretch with no finite positive value gives no horizontal reciprocal.
        EXPECT_TRUE(dialog->TextField3()->text().isEmpty());
        dialog->RadioButton6()->click(); // "simple, pure" converts nothing without a stretch
        EXPECT_EQ(dialog->TextField1()->text(), "30");
        EXPECT_EQ(dialog->TextField2()->text(), strain);
        for (const QLineEdit* field : fields)
            EXPECT_FALSE(field->text().contains("Inf")) << field->objectName().toStdString();
        dialog->RadioButton5()->click();
    }
    // 1e-310 is positive, but its reciprocal is beyond a double.
    typeKeepingTheOthers(dialog->TextField4(), QStringLiteral("1e-310"), fields);
    // Corrected, the stretch converts again and the shear typed stays as it was read.
    retype(dialog->TextField4(), QStringLiteral("0.5"));
    EXPECT_EQ(dialog->TextField3()->text(), "2");
    dialog->PushButton1()->click();
    EXPECT_DOUBLE_EQ(dialog->gammaPS, 0.5773502691894103);
    EXPECT_DOUBLE_EQ(dialog->gammaEF, 0.2886751345947052);
    EXPECT_EQ(ex, 1);
}

// A number beyond a double typed in any field leaves the fields that follow it as they were, and
// so does choosing a shear type with one in a shear field: no field shows "NaN" or "Inf", and
// the number is never taken for a shear of 0. Okay refuses it.
TEST_F(GeneralShearDialogTest, ANumberBeyondADoubleLeavesTheOtherFieldsAsTheyWere) {
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        DefineGeneralShear* dialog = openDialog();
        enter(dialog, dialog->RadioButton5(), true, "30");
        QRadioButton* rows[] = {dialog->RadioButton1(), dialog->RadioButton2(),
                                dialog->RadioButton3(), dialog->RadioButton4()};
        const std::vector<QLineEdit*> fields = {dialog->TextField1(), dialog->TextField2(),
                                                dialog->TextField3(), dialog->TextField4()};
        rows[row - 1]->click();
        // The over-large number is typed into the field of the row under test.
        typeKeepingTheOthers(fields[row - 1], QStringLiteral("1e400"), fields);
        // Only the two shear rows are also checked by switching type, which must convert nothing
        // while the shear reads as no number.
        if (row <= 2) {
            const auto shears = [&] {
                return (fields[0]->text() + " | " + fields[1]->text()).toStdString();
            };
            const std::string shown = shears();
            for (QRadioButton* type : {dialog->RadioButton6(), dialog->RadioButton7()}) {
                type->click();
                EXPECT_EQ(shears(), shown);
            }
        }
        fake->messages.clear();
        dialog->PushButton1()->click();
        EXPECT_EQ(fake->messages, std::vector<QString>{"Enter a smaller number."});
        dialog->PushButton2()->click();
    }
}

TEST_F(GeneralShearDialogTest, NinetyDegreesIsRefused) {
    DefineGeneralShear* dialog = openDialog();
    retype(dialog->TextField3(), QStringLiteral("1.5"));
    retype(dialog->TextField1(), QStringLiteral("90"));
    EXPECT_EQ(dialog->TextField1()->text(), "0");
    dialog->TextField1()->setText(QStringLiteral("-270"));
    const QByteArray before = modelSnapshot();
    dialog->PushButton1()->click();
    // Two copies of the message are expected in total across the typed 90 and the Okay with -270.
    EXPECT_EQ(fake->messages,
              std::vector<QString>(
                  2, "90 degrees will give you infinite shear. Enter a different number."));
    EXPECT_EQ(modelSnapshot(), before);
}

} // namespace
