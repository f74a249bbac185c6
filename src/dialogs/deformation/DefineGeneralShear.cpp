/*
 * Holds one increment of general shear while it is being entered, and keeps its linked fields in
 * step. The stretch rows link each other by reciprocal through linkStretches, the angle and strain
 * fields go through keepShearFieldsInStep, and the shear-type buttons run chooseShearType, which
 * moves the shown shear from the old type's reading to the new one's by way of CalcShears.
 * CalcShears stores the three readings and the stretches in the dialog's public members. Okay sets
 * the type flags from the buttons, checks the entries with checkGeneralShear and hands the step to
 * takeCheckedStep.
 */
#include "dialogs/deformation/DefineGeneralShear.h"
#include "dialogs/deformation/LinkedFields.h"
#include "dialogs/deformation/TakeStep.h"
#include "platform/widgets/SingleInstance.h"

#include "dialogs/deformation/ShearText.h"
#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using namespace Module_Globals;
using namespace shear_text;

namespace {

SingleInstance<DefineGeneralShear> single;

// Only a finite positive stretch has a reciprocal and converts a shear; from any other the
// fields that follow it keep what they show.
bool isStretch(double value) { return value > 0 && std::isfinite(value); }

} // namespace

DefineGeneralShear* DefineGeneralShear::instance() {
    return single.instance([] { return new DefineGeneralShear(); },
                           &DefineGeneralShear::Event_Open);
}

DefineGeneralShear* DefineGeneralShear::existing() { return single.existing(); }

DefineGeneralShear::DefineGeneralShear()
    : SheetDialog(QStringLiteral("Define General Shear"), QSize(353, 452), Frame::Fixed) {
    Layout();
    CreateControls();
}

void DefineGeneralShear::Layout() { setObjectName(QStringLiteral("DefineGeneralShear")); }

void DefineGeneralShear::CreateControls() { _CreateControls0(); }

void DefineGeneralShear::_CreateControls0() {
    constexpr int L = AnchoredPanel::Left, T = AnchoredPanel::Top, R = AnchoredPanel::Right,
                  B = AnchoredPanel::Bottom;
    pushButton1_ =
        addButton("PushButton1", QStringLiteral("Okay"), QRect(253, 412, 80, 20), R | B, true);
    pushButton2_ =
        addButton("PushButton2", QStringLiteral("Cancel"), QRect(20, 412, 80, 20), L | B, false);
    label1_ = addLabel("Label1",
                       QStringLiteral("Define the general shear deformation to apply to the "
                                      "objects. You can only apply a horizontal shear. Positive "
                                      "angular shear or shear strain is right lateral shear."),
                       QRect(20, 24, 313, 70), L | T | R);

    groupBox1_ = addGroupBox("GroupBox1", QStringLiteral("Simple Shear"), QRect(20, 212, 313, 188));
    QFont bold = groupBox1_->font();
    bold.setBold(true);
    groupBox1_->setFont(bold);
    // The two shear rows form one exclusive group. Angular shear starts chosen, so CalcShears
    // reads the angle field until the strain row is chosen.
    auto* shearRows = new QButtonGroup(this);
    textField2_ = addField("TextField2", QRect(221, 271, 80, 22));
    textField1_ = addField("TextField1", QRect(221, 240, 80, 22));
    radioButton2_ = addRadio("RadioButton2", QStringLiteral("Shear strain:"),
                             QRect(52, 273, 123, 20), shearRows);
    radioButton1_ = addRadio("RadioButton1", QStringLiteral("Angular shear:"),
                             QRect(52, 241, 123, 20), shearRows);
    radioButton1_->setChecked(true);

    groupBox3_ = addGroupBox("GroupBox3", QStringLiteral("Shear type"), QRect(20, 309, 313, 91));
    QFont italic = groupBox3_->font();
    italic.setItalic(true);
    groupBox3_->setFont(italic);
    groupBox3_->raise(); // drawn over the "Simple Shear" box that holds it
    // No type button is checked here; Event_Open checks the one that matches the flags PS, SP and
    // EF.
    auto* shearTypes = new QButtonGroup(this);
    radioButton5_ = addRadio("RadioButton5", QStringLiteral("pure, simple"),
                             QRect(52, 336, 100, 20), shearTypes);
    radioButton6_ = addRadio("RadioButton6", QStringLiteral("simple, pure"),
                             QRect(196, 336, 100, 20), shearTypes);
    radioButton7_ = addRadio("RadioButton7", QStringLiteral("effective shear strain"),
                             QRect(52, 368, 158, 20), shearTypes);

    groupBox2_ = addGroupBox("GroupBox2", QStringLiteral("Pure Shear"), QRect(20, 106, 313, 94));
    groupBox2_->setFont(bold);
    auto* stretchRows = new QButtonGroup(this);
    textField3_ = addField("TextField3", QRect(221, 135, 80, 22));
    radioButton3_ = addRadio("RadioButton3", QStringLiteral("Horizontal stretch:"),
                             QRect(52, 136, 157, 20), stretchRows);
    radioButton4_ = addRadio("RadioButton4", QStringLiteral("Vertical stretch:"),
                             QRect(52, 167, 157, 20), stretchRows);
    textField4_ = addField("TextField4", QRect(221, 166, 80, 22));
    // Horizontal stretch starts chosen, so linkStretches reads TextField3 and writes its
    // reciprocal into TextField4.
    radioButton3_->setChecked(true);

    wire(pushButton1_, &QPushButton::clicked, &DefineGeneralShear::PushButton1_Action);
    wire(pushButton2_, &QPushButton::clicked, &DefineGeneralShear::PushButton2_Action);
    wire(textField2_, &QLineEdit::textChanged, &DefineGeneralShear::TextField2_TextChange);
    wire(textField1_, &QLineEdit::textChanged, &DefineGeneralShear::TextField1_TextChange);
    wire(radioButton2_, &QRadioButton::clicked, &DefineGeneralShear::RadioButton2_Action);
    wire(radioButton1_, &QRadioButton::clicked, &DefineGeneralShear::RadioButton1_Action);
    wire(radioButton5_, &QRadioButton::clicked, &DefineGeneralShear::RadioButton5_Action);
    wire(radioButton6_, &QRadioButton::clicked, &DefineGeneralShear::RadioButton6_Action);
    wire(radioButton7_, &QRadioButton::clicked, &DefineGeneralShear::RadioButton7_Action);
    wire(textField3_, &QLineEdit::textChanged, &DefineGeneralShear::TextField3_TextChange);
    wire(radioButton3_, &QRadioButton::clicked, &DefineGeneralShear::RadioButton3_Action);
    wire(radioButton4_, &QRadioButton::clicked, &DefineGeneralShear::RadioButton4_Action);
    wire(textField4_, &QLineEdit::textChanged, &DefineGeneralShear::TextField4_TextChange);
}

// Only the shear fields and the type buttons come from the model. The stretch fields keep what
// they show, so CalcShears does nothing until a horizontal stretch is entered.
void DefineGeneralShear::Event_Open() {
    setFieldText(TextField1(), angleText(gam));
    setFieldText(TextField2(), numberToText(gam));
    focusAll(TextField3());
    RadioButton5()->setChecked(PS);
    RadioButton6()->setChecked(SP);
    RadioButton7()->setChecked(EF);
}

// changeEvent runs this on every activation, so returning to the dialog selects the horizontal
// stretch for retyping.
void DefineGeneralShear::Event_Activate() { focusAll(TextField3()); }

void DefineGeneralShear::changeEvent(QEvent* event) {
    SheetDialog::changeEvent(event);
    // The base handler always runs first. Only the change that makes this window active counts,
    // and the call is guarded because it does not come through wire.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([this] { Event_Activate(); });
}

void DefineGeneralShear::RadioButton1_Action() { focusIfChosen(RadioButton1(), TextField1()); }

void DefineGeneralShear::RadioButton2_Action() { focusIfChosen(RadioButton2(), TextField2()); }

void DefineGeneralShear::RadioButton3_Action() { focusIfChosen(RadioButton3(), TextField3()); }

void DefineGeneralShear::RadioButton4_Action() { focusIfChosen(RadioButton4(), TextField4()); }

// The chosen stretch row is the source whichever field changed, and its reciprocal goes to the
// other row: 2 gives 0.5, and 0.25 gives 4. A value that is not a stretch passes NaN instead.
void DefineGeneralShear::linkStretches() {
    const bool horizontal = RadioButton3()->isChecked();
    const double stretch = leadingNumber((horizontal ? TextField3() : TextField4())->text());
    const double reciprocal = isStretch(stretch) ? 1 / stretch : std::nan("");
    showLinkedValues({{horizontal ? TextField4() : TextField3(), reciprocal}});
}

void DefineGeneralShear::TextField1_TextChange() {
    // Both shear fields pass the angle row's button, the two fields and the field that changed, so
    // one routine serves an edit in either field.
    keepShearFieldsInStep(RadioButton1(), TextField1(), TextField2(), TextField1());
}

void DefineGeneralShear::TextField2_TextChange() {
    keepShearFieldsInStep(RadioButton1(), TextField1(), TextField2(), TextField2());
}

void DefineGeneralShear::CalcShears() {
    // An empty horizontal stretch leaves the readings and sx, sy as they were last computed.
    if (TextField3()->text().isEmpty())
        return;
    // A number beyond a double reads as infinite, never as 0, so no conversion shows it as a
    // shear of 0.
    const double g = RadioButton1()->isChecked()
                         ? strainFromAngle(fieldNumber(TextField1()->text()))
                         : fieldNumber(TextField2()->text());
    // g is the strain field's value, or the angle converted by strainFromAngle when the angle row
    // is chosen. Only g, sx and the type in force enter generalShears.
    sx = fieldNumber(TextField3()->text());
    sy = fieldNumber(TextField4()->text());
    const GeneralShears shears = generalShears(g, sx, shearType());
    gammaPS = shears.ps;
    gammaSP = shears.sp;
    gammaEF = shears.ef;
}

ShearType DefineGeneralShear::shearType() const {
    // With no flag set, the type falls back to Effective.
    return PS ? ShearType::PureFirst : SP ? ShearType::SimpleFirst : ShearType::Effective;
}

bool& DefineGeneralShear::typeFlag(const QRadioButton* button) {
    // Any button other than radioButton5_ or radioButton6_ maps to EF.
    return button == radioButton5_ ? PS : button == radioButton6_ ? SP : EF;
}

void DefineGeneralShear::chooseShearType(QRadioButton* button) {
    // Without a stretch to convert with (an empty field reads as 0), the type in force and the
    // fields stay as they are; only the button shows the choice.
    if (!isStretch(leadingNumber(TextField3()->text())))
        return;
    // The first CalcShears reads the shown shear under the old type. Switching flags then shows
    // that shear's reading under the new type, and the second CalcShears recomputes the readings
    // from the new text under the new type. For example, going from pure-first to simple-first
    // puts gammaSP from the first pass into the strain field, and into the angle field as an
    // angle.
    CalcShears();
    if (button->isChecked()) {
        // Clicking the type already in force stops after the first pass, leaving the fields and
        // the focus alone.
        if (typeFlag(button))
            return;
        PS = SP = EF = false;
        typeFlag(button) = true;
        // A shear beyond a double has no reading to show: both fields keep what they show.
        const double reading = PS ? gammaPS : SP ? gammaSP : gammaEF;
        showLinkedValues({{TextField2(), reading}, {TextField1(), angleFromStrain(reading)}});
    }
    CalcShears();
    // Focus returns to the chosen shear row's field, so the converted value can be retyped at
    // once.
    focusAll(RadioButton1()->isChecked() ? TextField1() : TextField2());
}

void DefineGeneralShear::PushButton1_Action() {
    // The shear is read as the type the buttons show, whether or not it was in force yet.
    PS = RadioButton5()->isChecked();
    SP = RadioButton6()->isChecked();
    EF = RadioButton7()->isChecked();
    // If no type button is on, all three flags end false and shearType() gives Effective.
    // CalcShears then refreshes the readings and sx, sy before the check.
    CalcShears();
    const bool angle = RadioButton1()->isChecked();
    // The check gets whether a horizontal stretch was entered, which shear row is chosen, that
    // row's value, both stretches and the type.
    const StepCheck step = checkGeneralShear(
        !TextField3()->text().isEmpty(), angle,
        fieldNumber((angle ? TextField1() : TextField2())->text()),
        fieldNumber(TextField3()->text()), fieldNumber(TextField4()->text()), shearType());
    // The dialog hides only when takeCheckedStep returns true; otherwise it stays open with its
    // entries.
    if (takeCheckedStep(step, StepKind::General))
        hide();
}

// Cancel closes rather than hides, so it goes through closeEvent; Escape reaches it through
// cancel().
void DefineGeneralShear::PushButton2_Action() { DefineGeneralShear::instance()->close(); }
