/*
 * Sets up an animation from two rows of steps and increment fields and three speed buttons, then
 * starts the main window's timer. instance() builds the dialog once through the file's single
 * holder, and Event_Open fills it from the model values pureShear, nFrames, ex and gam; Event_Open
 * also reads the speed back from the timer's current period. Okay reads the chosen row's two
 * fields, checks them with checkAnimation, hands the checked step to startAnimation, sets the
 * timer period from the speed buttons, then hides the dialog and starts the timer.
 */
#include "dialogs/deformation/AnimateDialog.h"
#include "platform/widgets/SingleInstance.h"

#include "dialogs/deformation/ShearText.h"
#include "mainwindow/Window1.h"
#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/Services.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Module_Globals;
using namespace shear_text;

namespace {

// Holds the one AnimateDialog; instance() and existing() both go through it, so later openings
// reuse the same widgets while the dialog is not discarded.
SingleInstance<AnimateDialog> single;

// The timer's period from the main window's creation until the first run with a speed.
constexpr int kStartPeriod = 100;

// Timer periods of the three speeds, in milliseconds.
constexpr int kSlowPeriod = 200;
constexpr int kMediumPeriod = 80;
constexpr int kFastPeriod = 30;

} // namespace

AnimateDialog* AnimateDialog::instance() {
    return single.instance([] { return new AnimateDialog(); }, &AnimateDialog::Event_Open);
}

AnimateDialog* AnimateDialog::existing() { return single.existing(); }

AnimateDialog::AnimateDialog()
    : SheetDialog(QStringLiteral("Animate Dialog"), QSize(396, 314), Frame::ResizableWithCloseBox) {
    Layout();
    CreateControls();
}

void AnimateDialog::Layout() { setObjectName(QStringLiteral("AnimateDialog")); }

void AnimateDialog::CreateControls() { _CreateControls0(); }

void AnimateDialog::_CreateControls0() {
    // Okay and Cancel are anchored to the bottom corners so they follow the panel's bottom edge;
    // every other control keeps the default left-top anchor.
    constexpr int L = AnchoredPanel::Left, R = AnchoredPanel::Right, B = AnchoredPanel::Bottom;
    pushButton1_ =
        addButton("PushButton1", QStringLiteral("Okay"), QRect(296, 274, 80, 20), R | B, true);
    pushButton2_ =
        addButton("PushButton2", QStringLiteral("Cancel"), QRect(20, 274, 80, 20), L | B, false);
    label5_ = addLabel("Label5",
                       QStringLiteral("Enter the animation scenario that you want, in either "
                                      "simple or pure shear. Click the mouse in the screen if you "
                                      "want to terminate the animation early."),
                       QRect(20, 17, 362, 51));

    groupBox1_ = addGroupBox("GroupBox1", QStringLiteral("Deformation"), QRect(20, 80, 356, 109));
    QFont bold = groupBox1_->font();
    bold.setBold(true);
    groupBox1_->setFont(bold);
    // The row group keeps Simple Shear and Pure Shear exclusive; no row is checked here, and
    // Event_Open checks one when the dialog is created.
    auto* kinds = new QButtonGroup(this);
    radioButton2_ =
        addRadio("RadioButton2", QStringLiteral("Pure Shear:"), QRect(28, 159, 109, 20), kinds);
    radioButton1_ =
        addRadio("RadioButton1", QStringLiteral("Simple Shear:"), QRect(28, 127, 114, 20), kinds);
    // Each row pairs a steps field with an increment field: TextField1 and TextField2 for simple
    // shear, TextField3 and TextField4 for pure shear. Event_Open and Okay both rely on this
    // pairing.
    textField3_ = addField("TextField3", QRect(142, 160, 80, 22));
    textField1_ = addField("TextField1", QRect(142, 126, 80, 22));
    label2_ = addLabel("Label2", QStringLiteral("# of Steps"), QRect(147, 100, 70, 20));
    label2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label3_ = addLabel("Label3", QStringLiteral("degrees"), QRect(317, 127, 51, 20), kLeftTop, 11);
    label4_ = addLabel("Label4", QStringLiteral("Hz. ext."), QRect(317, 160, 51, 20), kLeftTop, 11);
    for (QLabel* unit : {label3_, label4_})
        unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textField4_ = addField("TextField4", QRect(234, 159, 80, 22));
    label1_ = addLabel("Label1", QStringLiteral("Increment"), QRect(239, 100, 70, 20));
    label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    textField2_ = addField("TextField2", QRect(234, 125, 80, 22));

    groupBox2_ = addGroupBox("GroupBox2", QStringLiteral("Speed"), QRect(20, 201, 356, 61));
    auto* speeds = new QButtonGroup(this);
    radioButton3_ =
        addRadio("RadioButton3", QStringLiteral("slow"), QRect(49, 229, 72, 20), speeds);
    radioButton4_ =
        addRadio("RadioButton4", QStringLiteral("medium"), QRect(159, 229, 79, 20), speeds);
    radioButton5_ =
        addRadio("RadioButton5", QStringLiteral("fast"), QRect(287, 229, 52, 20), speeds);

    // Only the two row buttons get handlers, which move focus to their row's steps field; the
    // speed buttons have none and are read only by Okay.
    wire(pushButton1_, &QPushButton::clicked, &AnimateDialog::PushButton1_Action);
    wire(pushButton2_, &QPushButton::clicked, &AnimateDialog::PushButton2_Action);
    wire(radioButton2_, &QRadioButton::clicked, &AnimateDialog::RadioButton2_Action);
    wire(radioButton1_, &QRadioButton::clicked, &AnimateDialog::RadioButton1_Action);
}

void AnimateDialog::Event_Open() {
    // The model's pureShear flag picks the row, and only that row's fields are filled, so the
    // other row keeps whatever it showed before.
    if (pureShear) {
        RadioButton2()->setChecked(true);
        TextField3()->setText(QString::number(nFrames));
        setFieldText(TextField4(), numberToText(ex));
        focusAll(TextField3());
    } else {
        RadioButton1()->setChecked(true);
        TextField1()->setText(QString::number(nFrames));
        // The simple-shear increment is shown as an angle through angleText, while the pure-shear
        // one is shown as a plain number.
        setFieldText(TextField2(), angleText(gam));
        focusAll(TextField1());
    }
    // The speed of the last run, when one was chosen; medium before the first.
    switch (Window1::instance()->Timer1()->interval()) {
    case kSlowPeriod:
        RadioButton3()->setChecked(true);
        break;
    case kStartPeriod:
    case kMediumPeriod:
        RadioButton4()->setChecked(true);
        break;
    case kFastPeriod:
        RadioButton5()->setChecked(true);
        break;
    // Any other period leaves the speed buttons as they were.
    default:
        break;
    }
}

void AnimateDialog::RadioButton1_Action() { focusIfChosen(RadioButton1(), TextField1()); }

void AnimateDialog::RadioButton2_Action() { focusIfChosen(RadioButton2(), TextField3()); }

void AnimateDialog::PushButton1_Action() {
    // The simple row is used only when RadioButton1 is on; otherwise the pure-shear fields are
    // read, even when neither row is checked.
    const bool simple = RadioButton1()->isChecked();
    const double frames = fieldNumber((simple ? TextField1() : TextField3())->text());
    const double increment = fieldNumber((simple ? TextField2() : TextField4())->text());
    const StepCheck step = checkAnimation(simple, frames, increment);
    // A refusal shows its message and leaves the dialog open, with its entries and the timer
    // untouched.
    if (!step.refusal.isEmpty()) {
        services().showMessage(step.refusal);
        return;
    }
    startAnimation(step, simple);

    QTimer* timer = Window1::instance()->Timer1();
    // With no speed button on, the timer keeps its current period, which is kStartPeriod before
    // any run.
    if (RadioButton3()->isChecked())
        timer->setInterval(kSlowPeriod);
    else if (RadioButton4()->isChecked())
        timer->setInterval(kMediumPeriod);
    else if (RadioButton5()->isChecked())
        timer->setInterval(kFastPeriod);
    hide();
    timer->start();
}

// Hiding does not touch the timer, so an animation that is already running goes on.
void AnimateDialog::PushButton2_Action() { hide(); }
