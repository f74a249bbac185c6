/*
 * Builds and runs the simple shear dialog. instance() makes one dialog when none is open and runs
 * Event_Open on it, which fills both fields from the model's current strain gam. The two radio
 * rows choose whether the angle field or the strain field is read, and every text change rewrites
 * the other field through shear_text. Okay passes the chosen field's number to checkSimpleShear.
 * An accepted step is taken and closes the dialog; a refused one shows its message and leaves the
 * dialog open.
 */
#include "dialogs/deformation/DefineSimpleShear.h"
#include "dialogs/deformation/TakeStep.h"
#include "platform/widgets/SingleInstance.h"

#include "dialogs/deformation/ShearText.h"
#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Module_Globals;
using namespace shear_text;

namespace {

// The one dialog that both instance() and existing() go through.
SingleInstance<DefineSimpleShear> single;

} // namespace

DefineSimpleShear* DefineSimpleShear::instance() {
    // Event_Open is the step run on a newly made dialog, so each new dialog starts from the
    // model's current shear.
    return single.instance([] { return new DefineSimpleShear(); }, &DefineSimpleShear::Event_Open);
}

DefineSimpleShear* DefineSimpleShear::existing() { return single.existing(); }

DefineSimpleShear::DefineSimpleShear()
    : SheetDialog(QStringLiteral("Define Simple Shear"), QSize(353, 216), Frame::Fixed) {
    Layout();
    CreateControls();
}

void DefineSimpleShear::Layout() { setObjectName(QStringLiteral("DefineSimpleShear")); }

void DefineSimpleShear::CreateControls() { _CreateControls0(); }

void DefineSimpleShear::_CreateControls0() {
    constexpr int L = AnchoredPanel::Left, T = AnchoredPanel::Top, R = AnchoredPanel::Right,
                  B = AnchoredPanel::Bottom;
    pushButton1_ =
        addButton("PushButton1", QStringLiteral("Okay"), QRect(253, 176, 80, 20), R | B, true);
    pushButton2_ =
        addButton("PushButton2", QStringLiteral("Cancel"), QRect(20, 176, 80, 20), L | B, false);
    label1_ = addLabel("Label1",
                       QStringLiteral("Define the simple shear deformation to apply to the "
                                      "objects. You can only apply a horizontal shear. Positive "
                                      "angular shear or shear strain is right lateral shear."),
                       QRect(20, 24, 313, 70), L | T | R);
    // The two radio buttons share one exclusive group, so checking one unchecks the other and one
    // row is always the input.
    auto* rows = new QButtonGroup(this);
    radioButton1_ =
        addRadio("RadioButton1", QStringLiteral("Angular shear:"), QRect(41, 107, 123, 20), rows);
    radioButton2_ =
        addRadio("RadioButton2", QStringLiteral("Shear strain:"), QRect(41, 139, 123, 20), rows);
    textField1_ = addField("TextField1", QRect(210, 106, 80, 22));
    textField2_ = addField("TextField2", QRect(210, 137, 80, 22));
    // The angle row starts chosen, matching the field that Event_Open focuses.
    radioButton1_->setChecked(true);

    wire(pushButton1_, &QPushButton::clicked, &DefineSimpleShear::PushButton1_Action);
    wire(pushButton2_, &QPushButton::clicked, &DefineSimpleShear::PushButton2_Action);
    wire(radioButton1_, &QRadioButton::clicked, &DefineSimpleShear::RadioButton1_Action);
    wire(radioButton2_, &QRadioButton::clicked, &DefineSimpleShear::RadioButton2_Action);
    wire(textField1_, &QLineEdit::textChanged, &DefineSimpleShear::TextField1_TextChange);
    wire(textField2_, &QLineEdit::textChanged, &DefineSimpleShear::TextField2_TextChange);
}

// Filling the angle field fires its text change while the angle row is chosen, which rewrites the
// strain field from the angle; the second line then shows gam exactly. For example, gam 1 shows 45
// in the angle field and 1 in the strain field.
void DefineSimpleShear::Event_Open() {
    setFieldText(TextField1(), angleText(gam));
    setFieldText(TextField2(), numberToText(gam));
    focusAll(TextField1());
}

void DefineSimpleShear::RadioButton1_Action() { focusIfChosen(RadioButton1(), TextField1()); }

void DefineSimpleShear::RadioButton2_Action() { focusIfChosen(RadioButton2(), TextField2()); }

// Both handlers pass RadioButton1 as the angle row. The chosen row decides which field is read,
// and the changed field tells keepShearFieldsInStep whether the 90 check applies.
void DefineSimpleShear::TextField1_TextChange() {
    keepShearFieldsInStep(RadioButton1(), TextField1(), TextField2(), TextField1());
}

// Typing into the strain field while the angle row is chosen makes it take back the value computed
// from the angle.
void DefineSimpleShear::TextField2_TextChange() {
    keepShearFieldsInStep(RadioButton1(), TextField1(), TextField2(), TextField2());
}

// Only the chosen row's field is read, and checkSimpleShear is told whether that number is an
// angle or a strain.
void DefineSimpleShear::PushButton1_Action() {
    const bool angle = RadioButton1()->isChecked();
    const StepCheck step =
        checkSimpleShear(angle, fieldNumber((angle ? TextField1() : TextField2())->text()));
    // instance() returns this open dialog here. A refused step keeps it open after its message.
    if (takeCheckedStep(step, StepKind::Simple))
        DefineSimpleShear::instance()->close();
}

// Closes without touching the model.
void DefineSimpleShear::PushButton2_Action() { DefineSimpleShear::instance()->close(); }
