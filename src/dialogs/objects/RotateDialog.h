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
    std::optional<Module_Globals::PointMap> mapFor(double v) override;
    void alsoApply(double, bool) override {}

private:
    RotateDialog();
};
