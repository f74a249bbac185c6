/*
 * Lays out and runs the shared move dialog. Subclasses give the texts and positions to the
 * constructor, and the check and the move through refusal and apply. Okay reads the field and asks
 * refusal. Only an empty answer leads to apply, a plot redraw and close.
 */
#include "dialogs/objects/MoveObjectsDialog.h"

#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Module_Globals;

MoveObjectsDialog::MoveObjectsDialog(const Texts& texts, QPoint field, int labelLeft)
    : SheetDialog(texts.title, QSize(353, 205), Frame::Fixed), texts_(texts) {
    constexpr int L = AnchoredPanel::Left, T = AnchoredPanel::Top, R = AnchoredPanel::Right,
                  B = AnchoredPanel::Bottom;
    pushButton1_ =
        addButton("PushButton1", QStringLiteral("Okay"), QRect(253, 165, 80, 20), R | B, true);
    pushButton2_ =
        addButton("PushButton2", QStringLiteral("Cancel"), QRect(20, 165, 80, 20), L | B, false);
    label1_ = addLabel("Label1", texts.explanation, QRect(20, 24, 313, texts.explanationHeight),
                       L | T | R);
    textField1_ = addField("TextField1", QRect(field, QSize(80, 22)));
    // The label sits one pixel below the field's top and the check box 33 pixels below it, both at
    // labelLeft. With Rescale's field at y 89, the label is at 90 and the box at 122.
    label2_ = addLabel("Label2", texts.fieldLabel, QRect(labelLeft, field.y() + 1, 114, 20));
    checkBox1_ =
        addCheckBox("CheckBox1", texts.checkBox, QRect(labelLeft, field.y() + 33, 186, 20));
    // The box is ticked only when the dialog is built; Event_Open leaves it alone.
    checkBox1_->setChecked(true);

    wire(pushButton1_, &QPushButton::clicked, &MoveObjectsDialog::PushButton1_Action);
    wire(pushButton2_, &QPushButton::clicked, &MoveObjectsDialog::PushButton2_Action);
}

void MoveObjectsDialog::Event_Open() {
    // Each opening resets the field to the subclass's starting value.
    TextField1()->setText(texts_.initialValue);
    focusAll(TextField1());
}

void MoveObjectsDialog::PushButton1_Action() {
    const double v = fieldNumber(TextField1()->text());
    const bool alsoUndeformed = CheckBox1()->isChecked();
    // The box state goes to the check too, so the rules can differ when undeformed objects move as
    // well.
    const QString refused = refusal(v, alsoUndeformed);
    if (!refused.isEmpty()) {
        services().showMessage(refused);
        return;
    }
    // Moving the objects adds no report to the Info log.
    apply(v, alsoUndeformed);
    Window1::instance()->Canvas1()->invalidate();
    // Reached only after apply. Any extra refresh, such as the step table's, is left to apply.
    close();
}
