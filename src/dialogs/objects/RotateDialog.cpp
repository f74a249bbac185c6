/*
 * Rotate Objects dialog: an angle field that opens at 0. rotationRefusal checks the angle and
 * rotateModel applies it. Beyond the plot redraw that MoveObjectsDialog does, nothing else is
 * refreshed.
 */
#include "dialogs/objects/RotateDialog.h"
#include "platform/widgets/SingleInstance.h"

#include "model/MoveObjects.h"

using namespace Module_Globals;

namespace {

SingleInstance<RotateDialog> single;

} // namespace

RotateDialog* RotateDialog::instance() {
    return single.instance([] { return new RotateDialog(); }, &RotateDialog::Event_Open);
}

RotateDialog* RotateDialog::existing() { return single.existing(); }

// The 70-pixel explanation is taller than Rescale's, so the field sits lower at (189, 99), with
// the label and check box at x 63.
RotateDialog::RotateDialog()
    : MoveObjectsDialog(
          {QStringLiteral("Rotate Objects"),
           QStringLiteral("Define the vertical axis rotation of all the objects in the model. "
                          "The rotation is about the center point of the model. Clockwise "
                          "positive looking at the screen."),
           70, QStringLiteral("Rotation angle ="), QStringLiteral("also rotate initial objects"),
           QStringLiteral("0")},
          QPoint(189, 99), 63) {
    setObjectName(QStringLiteral("RotateDialog"));
}

QString RotateDialog::refusal(double v, bool alsoUndeformed) const {
    return rotationRefusal(v, alsoUndeformed);
}

// The box state passes straight through. Unlike RescaleDialog::apply, no step-table refresh
// follows.
void RotateDialog::apply(double v, bool alsoUndeformed) { rotateModel(v, alsoUndeformed); }
