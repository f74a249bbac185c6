#pragma once

#include "dialogs/objects/MoveObjectsDialog.h"

// Turns every marker about the model centre by an angle in degrees, clockwise on the screen for
// a positive angle.
class RotateDialog : public MoveObjectsDialog {
    Q_OBJECT
public:
    // The dialog, created when none is open; it opens with "0" selected and the box ticked.
    static RotateDialog* instance();
    // The open dialog, or nullptr.
    static RotateDialog* existing();

protected:
    QString refusal(double v, bool alsoUndeformed) const override;
    void apply(double v, bool alsoUndeformed) override;

private:
    RotateDialog();
};
