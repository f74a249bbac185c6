#include "app/App.h"
#include "dialogs/deformation/DefineSimpleShear.h"
#include "platform/core/NumberText.h"
#include "support/DeformationFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using namespace Module_Globals;

namespace {

using SimpleShearDialogTest = DeformationTest;

DefineSimpleShear* openDialog() {
    EXPECT_TRUE(App::instance()._ModelSimpleShear_Action());
    return DefineSimpleShear::existing();
}

TEST_F(SimpleShearDialogTest, TheEnteredRowDrivesTheOtherAndOkayStoresItsStrain) {
    struct Case {
        bool angleRow;
        const char* typed;
        double derived; // what the other field then reads
        double gamma;   // what Okay stores
    };
    const Case cases[] = {
        {true, "30", 0.5773502691894103, 0.5773502691894103},
        {true, "-30", -0.5773502691894103, -0.5773502691894103},
        {true, "45", 0.9999999999995152, 0.9999999999995152},
        {true, "135", -1.0000000000014542, -1.0000000000014542},
        {false, "0.5", 26.565051177086186, 0.5},
        {false, "1", 45.000000000013884, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DefineSimpleShear* dialog = openDialog();
        QLineEdit* entered = c.angleRow ? dialog->TextField1() : dialog->TextField2();
        QLineEdit* derived = c.angleRow ? dialog->TextField2() : dialog->TextField1();
        (c.angleRow ? dialog->RadioButton1() : dialog->RadioButton2())->click();
        retype(entered, QString::fromLatin1(c.typed));
        EXPECT_EQ(leadingNumber(derived->text()), c.derived);
        retype(derived, QStringLiteral("12"));
        EXPECT_EQ(leadingNumber(derived->text()), c.derived) << "the derived field follows";
        const std::int64_t before = nstep;
        dialog->PushButton1()->click();
        EXPECT_EQ(gam, c.gamma);
        EXPECT_EQ(nstep, before + 1);
        EXPECT_TRUE(SimpleShear);
        EXPECT_FALSE(pureShear || GeneralShear);
        EXPECT_EQ(DefineSimpleShear::existing(), nullptr);
        expectStepsAndRowsInStep();
    }
}

// A number too large for a double typed in one field shows in its partner as the shear it tends
// to (a right angle, to the program's degree constant), never as the 0 it once read as; an angle
// that large tends to no shear and leaves its partner as it was. No field shows "NaN" or "Inf",
// and Okay refuses the number itself.
TEST_F(SimpleShearDialogTest, ANumberTooLargeShowsItsLimitInThePartnerField) {
    const struct {
        bool angleRow;
        const char* typed;
        double partner; // NaN: the partner keeps what it showed
    } cases[] = {{false, "1e400", 90}, {false, "-1e400", -90}, {true, "1e400", std::nan("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DefineSimpleShear* dialog = openDialog();
        (c.angleRow ? dialog->RadioButton1() : dialog->RadioButton2())->click();
        typeKeepingTheOthers(c.angleRow ? dialog->TextField1() : dialog->TextField2(),
                             QString::fromLatin1(c.typed),
                             {dialog->TextField1(), dialog->TextField2()});
        const QString partner = (c.angleRow ? dialog->TextField2() : dialog->TextField1())->text();
        if (!std::isnan(c.partner)) {
            EXPECT_NEAR(leadingNumber(partner), c.partner, 1e-9) << partner.toStdString();
        }
        fake->messages.clear();
        dialog->PushButton1()->click();
        EXPECT_EQ(fake->messages, std::vector<QString>{"Enter a smaller number."});
        dialog->PushButton2()->click();
    }
}

TEST_F(SimpleShearDialogTest, OpensWithTheModelsShear) {
    gam = 0.5;
    DefineSimpleShear* dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), "Define Simple Shear");
    EXPECT_TRUE(dialog->RadioButton1()->isChecked());
    EXPECT_EQ(leadingNumber(dialog->TextField1()->text()), 26.565051177086186);
    EXPECT_EQ(dialog->TextField1()->selectedText(), dialog->TextField1()->text());
}

TEST_F(SimpleShearDialogTest, NinetyDegreesIsCaughtAsTypedAndAtOkay) {
    DefineSimpleShear* dialog = openDialog();
    retype(dialog->TextField1(), QStringLiteral("90"));
    EXPECT_EQ(
        fake->messages,
        std::vector<QString>{"90 degrees will give you infinite shear. Enter a different number."});
    EXPECT_EQ(dialog->TextField1()->text(), "0");
    EXPECT_EQ(dialog->TextField2()->text(), "0");

    // Other texts of an odd multiple of 90 degrees get past the typing check but not Okay.
    for (const char* text : {"90.0", "-90", "270", " 90"}) {
        SCOPED_TRACE(text);
        dialog->TextField1()->setText(QString::fromLatin1(text));
        fake->messages.clear();
        const QByteArray before = modelSnapshot();
        dialog->PushButton1()->click();
        EXPECT_EQ(fake->messages,
                  std::vector<QString>{
                      "90 degrees will give you infinite shear. Enter a different number."});
        EXPECT_EQ(modelSnapshot(), before);
        EXPECT_EQ(DefineSimpleShear::existing(), dialog);
    }
}

TEST_F(SimpleShearDialogTest, AShearThatWouldOverflowTheModelIsRefused) {
    DefineSimpleShear* dialog = openDialog();
    dialog->RadioButton2()->click();
    retype(dialog->TextField2(), QStringLiteral("1e300"));
    const QByteArray before = modelSnapshot();
    dialog->PushButton1()->click();
    EXPECT_EQ(fake->messages, std::vector<QString>{"Enter a smaller number."});
    EXPECT_EQ(modelSnapshot(), before);
}

} // namespace
