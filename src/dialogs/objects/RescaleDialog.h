#pragma once

#include "dialogs/objects/MoveObjectsDialog.h"

// Enlarges or shrinks every marker about the model centre by a percentage. The circle's radius
// always follows; with the box ticked the undeformed objects and the stored reference lengths
// follow too, so later extensions are measured against the rescaled model.
class RescaleDialog : public MoveObjectsDialog {
    Q_OBJECT
public:
    // The dialog, created when none is open; it opens with "100" selected and the box ticked.
    static RescaleDialog* instance();
    // The open dialog, or nullptr.
    static RescaleDialog* existing();

    QLabel* Label3() const { return label3_; }

protected:
    QString refusal(double v, bool alsoUndeformed) const override;
    void apply(double v, bool alsoUndeformed) override;

private:
    RescaleDialog();

    QLabel* label3_ = nullptr;
};
